#pragma once

#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

#include "webview/pagefiles.h"

class QWebEngineProfile;

namespace lumora {

// Serves the files of the program folder to the browser views under the URL scheme
// "lumora". An address is "lumora://local" followed by the file's absolute path, so a
// page's relative picture paths and absolute file-system paths inside the program
// folder both lead to the same file.
class PageSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
  public:
    static const QByteArray& schemeName();

    // Declares the scheme to the browser engine; must run before the application object exists.
    static void registerScheme();

    // The handler of a profile, installed on first use; it then serves programFolder.
    static PageSchemeHandler* install(QWebEngineProfile* profile, const QString& programFolder);

    static QUrl urlForPath(const QString& absolutePath);
    // The absolute path an address of this scheme names; empty for other addresses.
    static QString pathForUrl(const QUrl& url);

    explicit PageSchemeHandler(const QString& programFolder, QObject* parent = nullptr);

    const PageFiles& files() const { return files_; }
    void setProgramFolder(const QString& programFolder) { files_ = PageFiles(programFolder); }

    void requestStarted(QWebEngineUrlRequestJob* job) override;

  private:
    PageFiles files_;
};

}  // namespace lumora
