#include "webview/webview.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInterceptor>

#include "webview/documentscripts.h"
#include "webview/pageschemehandler.h"

using namespace Qt::StringLiterals;

namespace lumora {

namespace {

// A line of the page, as the arrow key scrolls it.
constexpr int lineStep = 40;

// The engine lets local content, which the page scheme's pages are, load
// file: addresses. Here a page of the scheme reaches local files only
// through the scheme, which keeps it to the program folder; the view's own
// navigation (no initiator) still shows any local file.
class FileAccessGuard : public QWebEngineUrlRequestInterceptor {
  public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (info.requestUrl().isLocalFile() &&
            info.initiator().scheme() == QString::fromLatin1(PageSchemeHandler::schemeName()))
            info.block(true);
    }
};

}  // namespace

void WebView::registerScheme() {
    PageSchemeHandler::registerScheme();
}

WebView::WebView(QWidget* parent) : WebView(QString(), parent) {}

WebView::WebView(const QString& programFolder, QWidget* parent) : QWebEngineView(parent) {
    const QString folder =
        programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    scheme_ = PageSchemeHandler::install(page()->profile(), folder);

    printDialog_ = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    saveDialog_ = [this](const QString& suggestedPath) {
        return QFileDialog::getSaveFileName(this, u"Dosyayı Kaydet"_s, suggestedPath);
    };
    pdfDialog_ = [this](const QString& suggestedPath) {
        return QFileDialog::getSaveFileName(this, u"PDF olarak kaydet"_s, suggestedPath,
                                            u"PDF Dosyaları (*.pdf)"_s);
    };
    failureNotice_ = [this](const QString& title, const QString& text) {
        QMessageBox::warning(this, title, text);
    };

    setUpPage();
    connect(page()->profile(), &QWebEngineProfile::downloadRequested, this,
            &WebView::onDownloadRequested);
    connect(qApp, &QApplication::focusChanged, this, &WebView::onFocusChanged);
    connect(this, &QWebEngineView::printRequested, this, &WebView::printPage);
    connect(this, &QWebEngineView::printFinished, this, [this] {
        // The engine may still hold the printer while it emits; let go of it afterwards.
        QTimer::singleShot(0, this, [this] { printer_.reset(); });
    });
}

void WebView::setUpPage() {
    page()->setUrlRequestInterceptor(new FileAccessGuard(page()));
    // An adopted style sheet for the hit markers, so that the document's
    // markup, which the text-size restyle reads back, stays as written.
    addScript(u"lumora-markers"_s, QWebEngineScript::DocumentCreation,
              documentscripts::markerStyleScript());
    // The page file keeps one address while the windows write new pages into it,
    // and the engine takes a load of the address shown as a reload, which would
    // put the new page where the old one was scrolled. A new page opens at its top.
    addScript(u"lumora-top"_s, QWebEngineScript::DocumentCreation,
              u"history.scrollRestoration = 'manual';"_s);
    addScript(u"lumora-first-frame"_s, QWebEngineScript::DocumentCreation,
              documentscripts::firstFrameScript());
    if (nightMode_)
        addScript(u"lumora-night"_s, QWebEngineScript::DocumentCreation,
                  documentscripts::nightStyleScript(true));

    connect(page(), &QWebEnginePage::loadingChanged, this, &WebView::onLoadingChanged);
    connect(page(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status != QWebEnginePage::NormalTerminationStatus)
                    QTimer::singleShot(0, this, &WebView::replaceEndedPage);
            });
    connect(page(), &QWebEnginePage::pdfPrintingFinished, this,
            [this](const QString& path, bool ok) {
                pdfPending_ = false;
                if (!ok && std::exchange(pdfNoticeWanted_, false) && failureNotice_)
                    failureNotice_(u"Yazma Hatası"_s,
                                   u"PDF dosyası yazılamadı:\n"_s + QDir::toNativeSeparators(path));
                pdfNoticeWanted_ = false;
                emit pdfSaved(path, ok);
            });
}

void WebView::replaceEndedPage() {
    // The page went with the engine's process that drew it (a page too large
    // for its memory, or the process killed). A new page in its place gets
    // the view's scripts afresh (the engine's next process does not always
    // get those of the old page) and says in Turkish what happened; a window
    // waiting for a load gets that page.
    // The view deletes the page it made or was given as its child.
    setPage(new QWebEnginePage(page()->profile(), this));
    setUpPage();
    wholeLayoutPending_ = false;
    hideWhileLoading();
    awaitingStart_ = true;
    setReadyState(Loading);
    setHtml(documentscripts::rendererEndedPage());
}

void WebView::addScript(const QString& name, QWebEngineScript::InjectionPoint at,
                        const QString& source) {
    // The program's own scripts run in a world of their own, on the top frame.
    QWebEngineScript script;
    script.setName(name);
    script.setInjectionPoint(at);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(source);
    page()->scripts().insert(script);
}

void WebView::setNightMode(bool on) {
    if (nightMode_ == on) return;
    nightMode_ = on;
    // Documents created from now on get the sheet as they are made; the one
    // on view gets it, or loses it, at once.
    const QString name = u"lumora-night"_s;
    for (const QWebEngineScript& script : page()->scripts().find(name))
        page()->scripts().remove(script);
    if (on)
        addScript(name, QWebEngineScript::DocumentCreation,
                  documentscripts::nightStyleScript(true));
    page()->runJavaScript(documentscripts::nightStyleScript(on),
                          QWebEngineScript::ApplicationWorld);
}

WebView::~WebView() {
    // The base destructor gives the focus away; this object must no longer hear of it.
    disconnect(qApp, &QApplication::focusChanged, this, &WebView::onFocusChanged);
}

QString WebView::programFolder() const {
    return scheme_ ? scheme_->files().programFolder() : QString();
}

QUrl WebView::urlFor(const QString& target) const {
    const QString text = target.trimmed();
    QString path;
    if (text.startsWith("file:"_L1, Qt::CaseInsensitive)) {
        const QUrl url(text);
        path = text.startsWith("file:///"_L1, Qt::CaseInsensitive) && url.isLocalFile()
                   ? url.toLocalFile()
                   : text.mid(5);
    } else {
        // "about:blank" has a scheme and is returned as it stands; a plain path has none and goes
        // on.
        const QUrl url(text);
        // A scheme of one letter is a drive, not an address.
        if (url.scheme().size() > 1 && !text.startsWith(u'/') && !text.startsWith(u'\\'))
            return url;
        path = text;
    }
    path.replace(u'\\', u'/');
    while (path.startsWith("//"_L1)) path.remove(0, 1);
    // A relative path is taken from the current directory of the process.
    path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Files in the program folder go through the scheme, where letter case is ignored; others are
    // loaded as ordinary files.
    if (scheme_ && scheme_->files().contains(path)) return PageSchemeHandler::urlForPath(path);
    return QUrl::fromLocalFile(path);
}

void WebView::navigate(const QString& target, Layout layout) {
    QUrl url = urlFor(target);
    // The mode rides on the address, so that it holds for this very load
    // (a change of the view's scripts may reach the engine after it).
    const bool visibleFirst =
        layout == Layout::VisibleFirst && !PageSchemeHandler::pathForUrl(url).isEmpty();
    if (visibleFirst) url.setQuery(documentscripts::visibleFirstQuery());
    wholeLayoutPending_ = visibleFirst;
    hideWhileLoading();
    awaitingStart_ = true;
    setReadyState(Loading);
    load(url);
}

void WebView::refresh() {
    if (url().isEmpty()) return;
    wholeLayoutPending_ = url().query().contains(documentscripts::visibleFirstQuery());
    hideWhileLoading();
    awaitingStart_ = true;
    setReadyState(Loading);
    reload();
}

void WebView::setReadyState(ReadyState state) {
    if (readyState_ == state) return;
    readyState_ = state;
    emit readyStateChanged(state);
}

void WebView::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    // The end of a load that was under way when navigate was called is not the end of
    // the new one: only an end after the new load's start completes the view.
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        awaitingStart_ = false;
        setReadyState(Loading);
    } else if (!awaitingStart_) {
        showAfterLoad();
        setReadyState(Complete);
    }
}

void WebView::hideWhileLoading() {
    hiddenForLoad_ = true;
    page()->setVisible(false);
}

void WebView::showEvent(QShowEvent* event) {
    QWebEngineView::showEvent(event);
    // Shown while its page loads: it is drawn when the load ends.
    if (hiddenForLoad_) page()->setVisible(false);
}

void WebView::showAfterLoad() {
    if (!hiddenForLoad_) return;
    hiddenForLoad_ = false;
    page()->setVisible(isVisible());
}

// True means the view is complete, not that the page loaded well. A time-out leaves the state at
// Loading and gives false.
bool WebView::waitForLoad(int timeoutMs) {
    if (readyState_ != Loading) return readyState_ == Complete;
    // The view may be deleted by an event handled in the loop. The destroyed signal then ends the
    // wait, and self keeps the last line from touching a dead object.
    QPointer<WebView> self(this);
    QEventLoop loop;
    connect(this, &WebView::readyStateChanged, &loop, [&loop](ReadyState state) {
        if (state != Loading) loop.quit();
    });
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return self && self->readyState_ == Complete;
}

bool WebView::waitUntilShown(int timeoutMs) {
    QElapsedTimer since;
    since.start();
    if (!waitForLoad(timeoutMs)) return false;
    QPointer<WebView> self(this);
    // Asked of the page as it is: a question through run() would lay the
    // whole page out first.
    while (self && since.elapsed() < timeoutMs) {
        const int left = int(std::max<qint64>(1, timeoutMs - since.elapsed()));
        const auto shown =
            ask(u"window.lumoraShown === true"_s, QWebEngineScript::ApplicationWorld, left);
        if (!self || !shown) return false;
        if (shown->toBool()) return true;
        QEventLoop pause;
        QTimer::singleShot(2, &pause, &QEventLoop::quit);
        pause.exec();
    }
    return false;
}

QString WebView::documentReadyState() {
    const auto value = evaluate(u"document.readyState"_s);
    return value ? value->toString() : QString();
}

// Gives a plain path for program pages and local files, and the full address for the rest.
QString WebView::address() const {
    const QUrl current = url();
    const QString path = PageSchemeHandler::pathForUrl(current);
    if (!path.isEmpty()) return path;
    if (current.isLocalFile()) return current.toLocalFile();
    return current.toString();
}

std::optional<QVariant> WebView::run(const QString& script, quint32 world, int timeoutMs) {
    // What a window asks of the page depends on the whole page's layout.
    if (wholeLayoutPending_) {
        wholeLayoutPending_ = false;
        page()->runJavaScript(documentscripts::wholeLayoutCall(),
                              QWebEngineScript::ApplicationWorld);
    }
    return ask(script, world, timeoutMs);
}

std::optional<QVariant> WebView::ask(const QString& script, quint32 world, int timeoutMs) {
    // Shared with the callback, which may come after the wait has given up.
    struct Wait {
        std::optional<QVariant> value;
        QEventLoop loop;
        bool active = true;
    };
    auto wait = std::make_shared<Wait>();
    page()->runJavaScript(script, world, [wait](const QVariant& value) {
        if (!wait->active) return;
        wait->value = value;
        wait->loop.quit();
    });
    if (!wait->value) {
        QTimer::singleShot(timeoutMs, &wait->loop, &QEventLoop::quit);
        wait->loop.exec();
    }
    wait->active = false;
    return wait->value;
}

std::optional<QVariant> WebView::evaluate(const QString& script, int timeoutMs) {
    return run(script, QWebEngineScript::ApplicationWorld, timeoutMs);
}

// Gives nothing on a time-out, a null result or a value that is no number. Fractions are rounded,
// 12.6 to 13.
std::optional<int> WebView::number(const QString& script) {
    const auto value = evaluate(script);
    if (!value || !value->isValid() || value->isNull()) return std::nullopt;
    bool ok = false;
    const double number = value->toDouble(&ok);
    if (!ok) return std::nullopt;
    return qRound(number);
}

QString WebView::documentHtml() {
    const auto value = evaluate(documentscripts::serializeDocument());
    return value ? value->toString() : QString();
}

bool WebView::replaceDocument(const QString& markup) {
    // In the page's own world, so that scripts of the new markup run as they would on load.
    const auto value = run(u"document.open(); document.write("_s +
                               documentscripts::literal(markup) + u"); document.close(); true"_s,
                           QWebEngineScript::MainWorld, waitMs);
    if (!value || !value->toBool()) return false;
    run(documentscripts::markerStyleScript(), QWebEngineScript::ApplicationWorld,
        waitMs);  // a new document
    if (nightMode_)
        run(documentscripts::nightStyleScript(true), QWebEngineScript::ApplicationWorld, waitMs);
    return true;
}

std::optional<int> WebView::elementOffsetTop(const QString& name) {
    return number(documentscripts::withElement(
        name, u"return "_s + documentscripts::offsetTopFunction() + u"(e);"_s));
}

bool WebView::focusElement(const QString& name) {
    // A marker left out of the layout cannot take the focus; the view shows
    // where it stands as the focus would.
    const auto value = evaluate(documentscripts::withElement(
        name,
        u"if (e.getClientRects().length === 0) {"
        u" var top = "_s +
            documentscripts::offsetTopFunction() +
            u"(e) - window.pageYOffset;"
            u" if (top < 0 || top >= window.innerHeight)"
            u"  document.scrollingElement.scrollTop += top - Math.floor(window.innerHeight / 2);"
            u" return true; }"
            u" e.focus(); return true;"_s));
    return value && value->toBool();
}

std::optional<int> WebView::scrollTop() {
    return number(
        u"(function () { var s = document.scrollingElement;"
        u" return s ? s.scrollTop : null; })()"_s);
}

bool WebView::setScrollTop(int pixels) {
    // The browser limits the value to the scrollable range, so true does not promise that exact
    // position.
    const auto value = evaluate(
        u"(function (v) { var s = document.scrollingElement;"
        u" if (!s) return false; s.scrollTop = v; return true; })("_s +
        QString::number(pixels) + u')');
    return value && value->toBool();
}

bool WebView::scrollLineDown() {
    const auto value = evaluate(
        u"(function () { var s = document.scrollingElement;"
        u" if (!s) return false; s.scrollTop += "_s +
        QString::number(lineStep) + u"; return true; })()"_s);
    return value && value->toBool();
}

void WebView::copySelection() {
    triggerPageAction(QWebEnginePage::Copy);
}

// Printing goes on after print returns, so the printer is kept in printer_ until printFinished. It
// is stored only once the dialog is accepted, so a cancelled dialog does not block the next print.
void WebView::printPage() {
    if (printer_) return;  // one print at a time
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!printDialog_ || !printDialog_(*printer)) return;
    printer_ = std::move(printer);
    print(printer_.get());
}

void WebView::savePdf(const QString& path) {
    if (pdfPending_) return;
    pdfPending_ = true;
    page()->printToPdf(path);
}

void WebView::savePdfAs() {
    if (pdfPending_ || !pdfDialog_) return;
    // The page's title names the file; a page without one has its address there.
    QString name = title() == url().toString() ? QString() : title().trimmed();
    name.replace(QRegularExpression(u"[\\\\/:*?\"<>|]"_s), u" "_s);
    if (name.isEmpty()) name = u"Sayfa"_s;
    QString path = pdfDialog_(QDir(QDir::homePath()).filePath(name + u".pdf"_s));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += u".pdf"_s;
    pdfNoticeWanted_ = true;
    savePdf(path);
}

void WebView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->addSeparator();
    menu->addAction(u"Yazdır..."_s, this, &WebView::printPage);
    menu->addAction(u"PDF olarak kaydet..."_s, this, &WebView::savePdfAs);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void WebView::onDownloadRequested(QWebEngineDownloadRequest* download) {
    // Skips downloads of other pages and those already accepted or cancelled elsewhere.
    if (download->page() != page() ||
        download->state() != QWebEngineDownloadRequest::DownloadRequested)
        return;
    const QString suggested =
        QDir(download->downloadDirectory()).filePath(download->downloadFileName());
    const QString chosen = saveDialog_ ? saveDialog_(suggested) : QString();
    if (chosen.isEmpty()) {
        download->cancel();
        return;
    }
    const QFileInfo target(chosen);
    // Folder and name can be changed only before accept, which is why accept comes last.
    // Connecting before it means the finish cannot be missed.
    download->setDownloadDirectory(target.absolutePath());
    download->setDownloadFileName(target.fileName());
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, download] {
        // A download that was cancelled or broke off is finished too; the second argument of the
        // signal tells it from a completed one.
        if (!download->isFinished()) return;
        emit downloadFinished(
            QDir(download->downloadDirectory()).filePath(download->downloadFileName()),
            download->state() == QWebEngineDownloadRequest::DownloadCompleted);
    });
    download->accept();
}

void WebView::onFocusChanged(QWidget* old, QWidget* now) {
    const auto inside = [this](QWidget* widget) {
        return widget && (widget == this || isAncestorOf(widget));
    };
    // Focus moving between the view and its inner widgets is not reported. A null old widget
    // counts as outside, so coming back from another application is.
    if (inside(now) && !inside(old)) emit focusReceived();
}

}  // namespace lumora
