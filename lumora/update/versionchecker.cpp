/*
 * Runs a version check as a chain of timer ticks, network requests and one closing step. A tick or
 * a direct call enters GetXMLCheckVers, which resets the flags and lets fetch send a request whose
 * end reaches fetchFinished. There an accepted redirect goes back to fetch, while any other result
 * settles the timer and is reported by signals. A set reply_ marks a running check and keeps a
 * second one from starting.
 */
#include "update/versionchecker.h"

#include "version/lumoraversion.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Qt::StringLiterals;

namespace lumora::update {

QString VersionChecker::ownVersion() {
    return QStringLiteral(LUMORA_FULL_VERSION);
}

QString VersionChecker::versionPath() {
    return u"/download/prog/lumoraversion.xml"_s;
}

QString VersionChecker::installerPath() {
    return u"/download/prog/lumora.exe"_s;
}

VersionChecker::VersionChecker(UpdateSettings settings, QTimer* timer,
                               QNetworkAccessManager* network, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), timer_(timer), network_(network) {
    if (!timer_) {
        timer_ = new QTimer(this);
        timer_->setInterval(kFirstDelayMs);
    }
    if (!network_) network_ = new QNetworkAccessManager(this);
    connect(timer_, &QTimer::timeout, this, &VersionChecker::tick);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { abortFetch(&timedOut_); });
}

VersionChecker::~VersionChecker() {
    // Disconnecting comes first because abort emits finished, which would otherwise call
    // fetchFinished on an object being destroyed.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

QUrl VersionChecker::versionUrl() const {
    return settings_.serverFile(versionPath());
}

QUrl VersionChecker::installerUrl() const {
    return settings_.serverFile(installerPath());
}

bool VersionChecker::start() {
    if (!timer_) return false;
    if (!isEnabled()) {
        timer_->stop();
        timer_->setInterval(0);
        return false;
    }
    timer_->start();
    return true;
}

int VersionChecker::scheduledDelay() const {
    // This is the full interval, not the time left of it.
    return timer_ && timer_->isActive() ? timer_->interval() : 0;
}

void VersionChecker::tick() {
    // The timer rests while a check runs; its end decides what comes next.
    timer_->stop();
    if (!isEnabled())
        timer_->setInterval(0);
    else if (!isChecking())
        GetXMLCheckVers();
}

bool VersionChecker::GetXMLCheckVers() {
    if (!isEnabled() || isChecking()) return false;
    // A check started directly also silences the timer, so no tick falls into the fetch.
    if (timer_) timer_->stop();
    timedOut_ = tooLarge_ = refused_ = false;

    redirects_ = 0;
    fetch(versionUrl());
    deadline_.start(fetchLimit_);
    return true;
}

void VersionChecker::fetch(const QUrl& url) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // Redirects are followed here, one request each, so each is checked
    // and counted (fetchFinished).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    reply_ = network_->get(request);
    connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // The announced total is tested too, so a reply that declares its size can be stopped
        // before its body has arrived. An unknown total is -1 and passes.
        if (received > kMaxDocumentBytes || total > kMaxDocumentBytes) abortFetch(&tooLarge_);
    });
    connect(reply_, &QNetworkReply::finished, this, &VersionChecker::fetchFinished);
}

void VersionChecker::abortFetch(bool* reason) {
    if (!reply_ || reply_->isFinished()) return;
    *reason = true;
    // The flag has to be set before this call: abort emits finished, and fetchFinished reads the
    // flag to tell a cut-off reply from a complete one.
    reply_->abort();
}

void VersionChecker::fetchFinished() {
    QNetworkReply* reply = reply_;
    // Cleared before anything else, so that fetch can store the next request here and a receiver
    // of the signals below can start a new check.
    reply_ = nullptr;
    if (!reply) return;
    reply->deleteLater();

    // A redirect is followed only within the first address's scheme, and
    // only a few times; the time limit covers the whole chain.
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (!timedOut_ && !tooLarge_ && reply->error() == QNetworkReply::NoError && target.isValid()) {
        // A relative target such as "/new.xml" is completed from the address that sent it.
        const QUrl next = reply->url().resolved(target);
        // The count rises only when the scheme matches. With a limit of 5, the fifth redirect is
        // followed and the sixth ends the check as refused.
        if (next.scheme().compare(versionUrl().scheme(), Qt::CaseInsensitive) == 0 &&
            ++redirects_ <= kMaxRedirects) {
            fetch(next);
            return;
        }
        refused_ = true;
    }
    deadline_.stop();

    std::optional<VersionParts> parts;
    if (!timedOut_ && !tooLarge_ && !refused_ && reply->error() == QNetworkReply::NoError) {
        // One byte more than the limit is asked for, so a body of 65537 bytes or more is
        // recognised as too long and not parsed in part.
        const QByteArray body = reply->read(kMaxDocumentBytes + 1);
        if (body.size() <= kMaxDocumentBytes) parts = VersionDocument::parse(body);
    }

    const bool obtained = parts.has_value();
    if (obtained) serverVersion_ = VersionDocument::toText(*parts);
    if (timer_ && obtained) {
        timer_->stop();
        timer_->setInterval(0);
    } else if (timer_) {
        // Failures of every kind end here, a refused redirect and malformed XML included, and lead
        // to another try.
        timer_->setInterval(retryDelay_);
        timer_->start();
    }

    // The timer is settled before this signal, since a receiver may hold the call for long, for
    // instance with a message box; checkFinished follows once it returns.
    if (obtained && VersionDocument::isNewer(*parts, VersionDocument::fromText(ownVersion()))) {
        emit newerVersionFound(u"Yeni Versiyon"_s,
                               u"Lumora programının yeni versiyonunu \r\n"_s +
                                   settings_.siteText() + u" adresinden yükleyebilirsiniz."_s,
                               installerUrl());
    }
    emit checkFinished(obtained);
}

}  // namespace lumora::update
