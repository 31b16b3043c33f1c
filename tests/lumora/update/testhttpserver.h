#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

// A tiny HTTP server on the loopback interface for the update tests. Each
// request gets the answer routed to its path, else the next queued answer
// (the last one repeats); a silent answer never replies and keeps the
// connection open.
class TestHttpServer : public QObject {
    Q_OBJECT

  public:
    struct Answer {
        Answer(int status = 200, QByteArray body = {}, bool silent = false, bool withLength = true)
            : status(status), body(std::move(body)), silent(silent), withLength(withLength) {}
        int status = 200;
        QByteArray body;
        bool silent = false;
        bool withLength = true;
        QByteArray location;  // sent as the Location header when set
    };

    explicit TestHttpServer(QObject* parent = nullptr);
    bool listen();
    QString address() const;

    void setAnswers(QList<Answer> answers) { answers_ = std::move(answers); }
    void setRoute(const QString& path, const Answer& answer) { routes_.insert(path, answer); }
    QStringList paths() const { return paths_; }

  private:
    void serve(QTcpSocket* socket);

    QTcpServer server_;
    QList<Answer> answers_;
    QHash<QString, Answer> routes_;
    QStringList paths_;
};
