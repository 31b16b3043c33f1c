#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWebEngineDownloadRequest;
class QWebEngineLoadingInfo;

namespace lumora {

class PageSchemeHandler;

// The browser view of both programs: a web view with the operations the windows use on
// their pages. Local files are shown through the page scheme, so pages of the program
// folder get their code page and file names are matched without regard to letter case.
// Operations that ask the page for a value wait for it on a local event loop (window
// events keep running) for at most waitMs, and give nothing when no answer came.
class WebView : public QWebEngineView {
    Q_OBJECT
  public:
    static constexpr int waitMs = 3000;
    static constexpr int loadWaitMs = 15000;

    // Ready states of the view, as the windows compare them.
    enum ReadyState { Uninitialized = 0, Loading = 1, Complete = 4 };

    // Asks for the printer set-up; true to print. Default: the printer dialog.
    using PrintDialog = std::function<bool(QPrinter& printer)>;
    // Asks where to save a download, given the suggested path; empty to cancel.
    // Default: the save-file dialog.
    using SaveDialog = std::function<QString(const QString& suggestedPath)>;
    // Tells the reader that something failed (title, text). Default: a warning box.
    using FailureNotice = std::function<void(const QString& title, const QString& text)>;

    // Declares the page scheme; call in main() before the application object exists.
    static void registerScheme();

    // programFolder: the folder whose files the pages may show; empty means the
    // executable's folder. All views of a program share one program folder.
    explicit WebView(QWidget* parent = nullptr);
    explicit WebView(const QString& programFolder, QWidget* parent = nullptr);
    ~WebView() override;

    QString programFolder() const;

    // How a page's first frame is laid out. VisibleFirst: paragraphs off the
    // screen wait until that frame is drawn (a long page is on the screen
    // sooner); anything asked of the page lays the whole page out first.
    enum class Layout { Whole, VisibleFirst };

    // Shows a local file (absolute path, "\" or "/" separators, optionally with a
    // leading "file:") or a web address. Returns at once; see waitForLoad.
    void navigate(const QString& target, Layout layout = Layout::Whole);
    void refresh();
    // Lets window events run until the page being loaded is complete; false on timeout.
    bool waitForLoad(int timeoutMs = loadWaitMs);
    // Also waits for the loaded page's first frame on the screen.
    bool waitUntilShown(int timeoutMs = loadWaitMs);
    ReadyState readyState() const { return readyState_; }
    // document.readyState ("loading", "interactive", "complete"); empty without an answer.
    QString documentReadyState();
    // The local path or web address of the document shown, as navigate takes it.
    QString address() const;

    // The markup inside the document's first element (head and body) in the fixed form
    // (see documentscripts.h); empty without an answer.
    QString documentHtml();
    // Replaces the whole document by markup (open, write, close). The page's address
    // stays, so relative paths still resolve; no new load is reported.
    bool replaceDocument(const QString& markup);

    // The element with this name (else id): its vertical offset from the top of the
    // document in pixels, which is what setScrollTop takes; nothing when there is none.
    std::optional<int> elementOffsetTop(const QString& name);
    // Gives the element the focus; false when there is none.
    bool focusElement(const QString& name);
    std::optional<int> scrollTop();
    bool setScrollTop(int pixels);
    // Scrolls one line (40 pixels) down.
    bool scrollLineDown();
    // Copies the page's selection to the clipboard.
    void copySelection();
    // Asks for a printer and prints the page; printFinished(bool) reports the end.
    void printPage();
    // Writes the page as shown, highlights included, into a PDF file;
    // pdfSaved(path, ok) reports the end. One write at a time.
    void savePdf(const QString& path);
    // Asks where through the PDF dialog and saves there; a failed write is
    // told through the failure notice.
    void savePdfAs();

    // Night reading: the pages shown now and later in light text on a dark
    // background, through a style sheet the view adds to each document (the
    // page files and documentHtml stay as they are). Switched without a reload.
    void setNightMode(bool on);
    bool nightMode() const { return nightMode_; }

    void setPrintDialog(PrintDialog dialog) { printDialog_ = std::move(dialog); }
    void setSaveDialog(SaveDialog dialog) { saveDialog_ = std::move(dialog); }
    void setPdfDialog(SaveDialog dialog) { pdfDialog_ = std::move(dialog); }
    void setFailureNotice(FailureNotice notice) { failureNotice_ = std::move(notice); }

    // Runs a script in the page and gives its value; nothing without an answer.
    std::optional<QVariant> evaluate(const QString& script, int timeoutMs = waitMs);

  Q_SIGNALS:
    // The view, or anything inside it, got the keyboard focus.
    void focusReceived();
    void readyStateChanged(lumora::WebView::ReadyState state);
    // A download offered by navigate ended; ok when the whole file was saved to path.
    void downloadFinished(const QString& path, bool ok);
    void pdfSaved(const QString& path, bool ok);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // A page being loaded is laid out and drawn once, when it is complete,
    // instead of after every piece of it that arrives: with large pages
    // that repeated work costs more than the loading itself.
    void hideWhileLoading();
    void showAfterLoad();
    QUrl urlFor(const QString& target) const;
    std::optional<QVariant> run(const QString& script, quint32 world, int timeoutMs);
    // The same without laying the whole page out first.
    std::optional<QVariant> ask(const QString& script, quint32 world, int timeoutMs);
    void addScript(const QString& name, QWebEngineScript::InjectionPoint at, const QString& source);
    std::optional<int> number(const QString& script);
    void setReadyState(ReadyState state);
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    // The scripts and connections every page of the view has.
    void setUpPage();
    void replaceEndedPage();
    void onDownloadRequested(QWebEngineDownloadRequest* download);
    void onFocusChanged(QWidget* old, QWidget* now);

    QPointer<PageSchemeHandler> scheme_;
    ReadyState readyState_ = Uninitialized;
    bool awaitingStart_ = false;
    bool hiddenForLoad_ = false;       // the page is not drawn until the load ends
    bool wholeLayoutPending_ = false;  // the page may still be laid out in part
    bool nightMode_ = false;
    PrintDialog printDialog_;
    SaveDialog saveDialog_;
    SaveDialog pdfDialog_;
    FailureNotice failureNotice_;
    bool pdfPending_ = false;
    bool pdfNoticeWanted_ = false;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace lumora
