/*
 * A small HTTP server on the loopback address that gives prepared answers and records the
 * requested paths. Incoming bytes are gathered per socket until a blank line ends the request
 * head, then answered in order. Unfinished input is kept as a property of the socket until more
 * arrives.
 */
#include "testhttpserver.h"

#include <QTcpSocket>

using namespace Qt::StringLiterals;

TestHttpServer::TestHttpServer(QObject* parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

bool TestHttpServer::listen() {
    // No port is given, so the system picks a free one; address() is useful only after this
    // succeeds.
    return server_.listen(QHostAddress::LocalHost);
}

QString TestHttpServer::address() const {
    return u"http://127.0.0.1:"_s + QString::number(server_.serverPort());
}

void TestHttpServer::serve(QTcpSocket* socket) {
    // A connection stays open for further requests, as a web server keeps
    // it; only an answer without a length ends it, to mark where it ends.
    QByteArray pending = socket->property("request").toByteArray() + socket->readAll();
    qsizetype end;
    while (!socket->property("silent").toBool() && (end = pending.indexOf("\r\n\r\n")) >= 0) {
        const QByteArray request = pending.left(end);
        pending.remove(0, end + 4);
        paths_ << QString::fromLatin1(request.split(' ').value(1));

        // A route for the path wins; otherwise the request's overall number picks the answer, and
        // the last answer repeats. With two answers, a third request gets the second. Routed
        // requests advance the number too.
        const Answer answer = routes_.value(
            paths_.last(), answers_.value(paths_.size() - 1, answers_.value(answers_.size() - 1)));
        if (answer.silent) {
            // Kept on the socket so that later data gets no reply either, while the connection
            // stays open.
            socket->setProperty("silent", true);
            break;
        }
        QByteArray reply =
            "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\nContent-Type: text/xml\r\n";
        if (!answer.location.isEmpty()) reply += "Location: " + answer.location + "\r\n";
        if (answer.withLength)
            reply += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        else
            reply += "Connection: close\r\n";
        reply += "\r\n" + answer.body;
        socket->write(reply);
        if (!answer.withLength) {
            socket->disconnectFromHost();
            break;
        }
    }
    socket->setProperty("request", pending);
}
