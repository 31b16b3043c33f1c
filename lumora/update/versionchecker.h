#pragma once

#include "update/updatesettings.h"
#include "update/versiondocument.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace lumora::update {

// Asks the maker's download server, once per run, whether a newer version
// exists. A timer drives the checks: the first tick starts one; a check that
// cannot get the version document is tried again after the retry delay, and
// after one that gets it the timer stays off for the rest of the run. The
// fetch runs in the background with a time limit, so nothing waits on it.
// Without a server address no check runs and nothing goes on the network.
class VersionChecker : public QObject {
    Q_OBJECT

  public:
    static constexpr int kFirstDelayMs = 7500;
    static constexpr int kRetryDelayMs = 55000;
    static constexpr int kFetchLimitMs = 30000;
    static constexpr qint64 kMaxDocumentBytes = 64 * 1024;
    static constexpr int kMaxRedirects = 5;

    static QString ownVersion();
    static QString versionPath();
    static QString installerPath();

    // timer: the tick that drives the checks (the main window's tmrVersion),
    // made here with the first delay when not given. network: made here when
    // not given. Neither is taken over.
    explicit VersionChecker(UpdateSettings settings, QTimer* timer = nullptr,
                            QNetworkAccessManager* network = nullptr, QObject* parent = nullptr);
    ~VersionChecker() override;

    // A usable server address is set.
    bool isEnabled() const { return versionUrl().isValid(); }
    QUrl versionUrl() const;
    QUrl installerUrl() const;

    int retryDelay() const { return retryDelay_; }
    void setRetryDelay(int ms) { retryDelay_ = ms; }
    int fetchLimit() const { return fetchLimit_; }
    void setFetchLimit(int ms) { fetchLimit_ = ms; }

    // Starts the timer at its interval; false, timer left off, without a server.
    bool start();
    // Starts one check now; false when none starts (no server, or one is
    // running). checkFinished tells how it ended.
    bool GetXMLCheckVers();

    bool isChecking() const { return reply_ != nullptr; }
    // The delay of the next scheduled check, or 0 when none is scheduled.
    int scheduledDelay() const;
    // The server's version as text, after a check that got the document.
    QString serverVersion() const { return serverVersion_; }

  signals:
    // obtained: the version document was fetched and read (newer or not).
    void checkFinished(bool obtained);
    // The server announces a newer version: the message box's title and text
    // (information icon), and the installer's address for the home view.
    void newerVersionFound(const QString& title, const QString& message, const QUrl& installer);

  private:
    void tick();
    void fetch(const QUrl& url);
    void abortFetch(bool* reason);
    void fetchFinished();

    UpdateSettings settings_;
    QPointer<QTimer> timer_;
    QNetworkAccessManager* network_;
    QNetworkReply* reply_ = nullptr;
    QTimer deadline_;
    int retryDelay_ = kRetryDelayMs;
    int fetchLimit_ = kFetchLimitMs;
    bool timedOut_ = false;
    bool tooLarge_ = false;
    bool refused_ = false;  // a redirect to another scheme, or one too many
    int redirects_ = 0;     // followed so far in this check
    QString serverVersion_;
};

}  // namespace lumora::update
