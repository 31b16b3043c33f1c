/*
 * Connects the page scheme to the files on disk: urlForPath() and pathForUrl() convert between
 * paths and addresses, and requestStarted() answers each request through PageFiles. The scheme has
 * to be registered before install() puts a handler on a profile.
 */
#include "webview/pageschemehandler.h"

#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

using namespace Qt::StringLiterals;

namespace lumora {

const QByteArray& PageSchemeHandler::schemeName() {
    static const QByteArray name = QByteArrayLiteral("lumora");
    return name;
}

void PageSchemeHandler::registerScheme() {
    // An unknown scheme comes back with an empty name, so this is true only once it is registered,
    // and a repeated call does nothing.
    if (QWebEngineUrlScheme::schemeByName(schemeName()).name() == schemeName()) return;
    QWebEngineUrlScheme scheme(schemeName());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Local: web pages cannot reach into the program folder through it.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

PageSchemeHandler* PageSchemeHandler::install(QWebEngineProfile* profile,
                                              const QString& programFolder) {
    // The handler is a child of its profile, which is how a later call finds it. Views on one
    // profile therefore share it, and the folder given last holds for all of them.
    auto* handler = profile->findChild<PageSchemeHandler*>(QString(), Qt::FindDirectChildrenOnly);
    if (handler) {
        handler->setProgramFolder(programFolder);
    } else {
        handler = new PageSchemeHandler(programFolder, profile);
        profile->installUrlSchemeHandler(schemeName(), handler);
    }
    return handler;
}

QUrl PageSchemeHandler::urlForPath(const QString& absolutePath) {
    QUrl url;
    url.setScheme(QString::fromLatin1(schemeName()));
    url.setHost(u"local"_s);
    // The path is taken as plain text, so a "#" or "%" in a file name is encoded rather than read
    // as part of the address syntax.
    url.setPath(absolutePath, QUrl::DecodedMode);
    return url;
}

QString PageSchemeHandler::pathForUrl(const QUrl& url) {
    if (url.scheme() != QLatin1String(schemeName())) return {};
    // The query is left out, so an address asking for the visible part first names the same file.
    return url.path(QUrl::FullyDecoded);
}

PageSchemeHandler::PageSchemeHandler(const QString& programFolder, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), files_(programFolder) {}

void PageSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    const QString requested = pathForUrl(job->requestUrl());
    // An address of another scheme gives an empty path and is denied here too. Outside the folder
    // means denied; inside it but without a matching file means not found.
    if (!files_.contains(requested)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const auto path = files_.resolve(requested);
    if (!path) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto* file = new QFile(*path, job);  // the job owns it and outlives the transfer
    if (!file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    // The type follows the name found on disk. The engine reads the file after this function has
    // returned, so it cannot be a local object.
    job->reply(PageFiles::contentType(*path), file);
}

}  // namespace lumora
