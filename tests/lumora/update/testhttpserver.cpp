/*
 * Answers HTTP requests on the loopback interface from a prepared list, so a test decides every
 * reply in advance. The request bytes and the answered mark live as properties on the socket,
 * because a request may arrive in several pieces. The recorded paths also count the requests and
 * so select the answer.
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
    return server_.listen(QHostAddress::LocalHost);
}

QString TestHttpServer::address() const {
    return u"http://127.0.0.1:"_s + QString::number(server_.serverPort());
}

void TestHttpServer::serve(QTcpSocket* socket) {
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
    socket->setProperty("answered", true);
    paths_ << QString::fromLatin1(request.split(' ').value(1));

    // The path was just added, so size minus one is this request's index. With two answers, the
    // third request has index 2 and falls back to answer 1.
    const Answer answer = answers_.value(paths_.size() - 1, answers_.value(answers_.size() - 1));
    if (answer.silent) return;
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) +
                       " X\r\nContent-Type: text/xml\r\nConnection: close\r\n";
    if (!answer.location.isEmpty()) reply += "Location: " + answer.location + "\r\n";
    if (answer.withLength)
        reply += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    reply += "\r\n" + answer.body;
    socket->write(reply);
    socket->disconnectFromHost();
}
