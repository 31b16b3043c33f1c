/*
 * Runs the main window: it builds the menus, toolbar and status bar, holds the browser and content
 * windows in an MDI area and keeps extra windows in a slot list. After construction load must run;
 * it opens the library, brings back saved settings and places, and makes the browser window before
 * the content window, whose place depends on it. Menu items and toolbar buttons lead into the same
 * commands. Closing asks the guard, saves the state, closes the browser window and ends in unload,
 * which does its work once.
 */
#include "mainwindow/kitaplarmdi.h"

#include "library/librarydb.h"
#include "mainwindow/bookchooser.h"
#include "mainwindow/frm_icerik.h"
#include "mainwindow/frm_icerikn.h"
#include "mainwindow/frmgiris.h"
#include "mainwindow/mainmenus.h"
#include "mainwindow/maintoolbar.h"
#include "mainwindow/statuspanels.h"
#include "pages/programfolderaccess.h"
#include "pageview/pagefontsize.h"
#include "registry/installfolderrecord.h"
#include "registry/nightmodesetting.h"
#include "registry/readerstate.h"
#include "registry/reg_api.h"
#include "ui/icons.h"
#include "ui/lumoralogo.h"
#include "ui/twips.h"
#include "ui/windowplacement.h"
#include "webview/webview.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace lumora {

namespace {
constexpr int kVersionFirstMs = 7500;
// The longest paintNow waits; a window not exposed by then is repainted all the same.
constexpr int kExposeWaitMs = 300;

// saveState writes window places under these names, and load and restorePlaces read them back.
// With a changed name, places saved before are no longer found.
const QString kMainPlace = u"KitaplarMDI"_s;
const QString kBrowserPlace = u"frm_Arama"_s;

}  // namespace

QString KitaplarMDI::mainTitle() {
    return u"Nurdemli`nin Lumora"_s;
}

// Sets up the frame only. The library, the browser window and the content window come with load,
// so con_, browser_ and content_ must not be counted on before it.
KitaplarMDI::KitaplarMDI(const QString& programFolder, BrowserFactory browserFactory,
                         QWidget* parent)
    : QMainWindow(parent), folder_(programFolder), browserFactory_(std::move(browserFactory)) {
    setObjectName(u"KitaplarMDI"_s);
    setWindowTitle(mainTitle());
    setWindowIcon(LumoraLogo::icon());
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(u"MDIClient"_s);
    mdiArea_->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &KitaplarMDI::subWindowActivated);

    Toolbar1_ = new MainToolbar(this);
    addToolBar(Qt::TopToolBarArea, Toolbar1_);
    connect(Toolbar1_, &MainToolbar::buttonClicked, this, &KitaplarMDI::toolbarClicked);

    StatusBar1_ = new StatusPanels(this);
    setStatusBar(StatusBar1_);
    StatusBar1_->setSimpleText(mainTitle());

    tmrVersion_ = new QTimer(this);
    tmrVersion_->setObjectName(u"tmrVersion"_s);
    tmrVersion_->setInterval(kVersionFirstMs);
    connect(tmrVersion_, &QTimer::timeout, this, &KitaplarMDI::versionTick);

    menus_ = MainMenus::build(*menuBar());
    connectMenus();
    newWindowFactory_ = [](KitaplarMDI& m) { return new frm_IcerikN(m); };
}

KitaplarMDI::~KitaplarMDI() {
    // Deleted outright here, while closeSplash leaves the deletion to the event loop through
    // deleteLater.
    if (splash_) delete splash_.data();
    if (!unloaded_) unload();
}

void KitaplarMDI::connectMenus() {
    const MainMenus& m = menus_;
    connect(m.mnu_Arama, &QAction::triggered, this, &KitaplarMDI::toggleArama);
    connect(m.mnu_Icerik, &QAction::triggered, this, &KitaplarMDI::toggleIcerik);
    connect(m.mnu_NewWindow, &QAction::triggered, this, &KitaplarMDI::OpenNewWindow);
    connect(m.mnu_not, &QAction::triggered, this, [this] { toolbarClicked(u"not"_s); });
    connect(m.mnu_YerImi, &QAction::triggered, this, &KitaplarMDI::bookmarkRequested);
    connect(m.mnu_GeceModu, &QAction::triggered, this, [this](bool on) {
        // Only the reader's own click is written to the registry. setNightMode itself does not
        // write, so load can call it with the value just read; its setChecked does not emit
        // triggered, so it does not come back here.
        setNightMode(on);
        reg::writeNightMode(registry(), on);
    });
    connect(m.mnu_cik, &QAction::triggered, this, &QWidget::close);
    connect(m.mnu_sayfaYazdir, &QAction::triggered, this, &KitaplarMDI::printPage);
    connect(m.mnu_pdf, &QAction::triggered, this, &KitaplarMDI::savePageAsPdf);
    // toggled also fires when code sets the check mark, unlike triggered. Comparing with the
    // stored value first avoids writing what is already there.
    connect(m.mnu_devam, &QAction::toggled, this, [this](bool on) {
        reg::ReaderState state(registry());
        if (state.resume() != on) state.setResume(on);
    });
    connect(m.mnu_Kopyala, &QAction::triggered, this, &KitaplarMDI::copyCommand);
    connect(m.mnu_Yapistir, &QAction::triggered, this, &KitaplarMDI::pasteCommand);
    connect(m.mnu_yBuyult, &QAction::triggered, this, [this] { textSizeItem(+2); });
    connect(m.mnu_yNormal, &QAction::triggered, this, [this] { textSizeItem(0); });
    connect(m.mnu_YKucult, &QAction::triggered, this, [this] { textSizeItem(-2); });
    connect(m.mnu_Yardimm, &QAction::triggered, this, [this] {
        emit helpRequested();
        QCoreApplication::processEvents();
    });
    connect(m.mnu_Hakkinda, &QAction::triggered, this, &KitaplarMDI::aboutRequested);
    connect(m.mnu_Konu, &QAction::triggered, this, [this] { emit orderRequested(u"Konu"_s); });
    connect(m.mnu_Kitap, &QAction::triggered, this, [this] { emit orderRequested(u"Kitap"_s); });
    connect(m.mnu_Oran, &QAction::triggered, this, [this] { emit orderRequested(u"Oran"_s); });
}

// A registry_ that is already set is used as it is. Otherwise the window makes its own on the
// first call and keeps it in ownRegistry_, so the returned reference stays valid between calls.
reg::reg_api& KitaplarMDI::registry() {
    if (!registry_) {
        ownRegistry_ = std::make_unique<reg::reg_api>();
        registry_ = ownRegistry_.get();
    }
    return *registry_;
}

QAction* KitaplarMDI::toolAction(QStringView key) const {
    return Toolbar1_->action(key);
}

// Returns false only when the library cannot be opened; the window is then already unloaded. The
// order of the steps matters: the connection comes before the book chooser that reads from it, and
// both child windows come before the saved topic is opened in them.
bool KitaplarMDI::load() {
    setFontSize(12);
    FntSize = 10;
    FirstRestoreDone = false;
    tmrVersion_->start();

    auto opened = library::openLibrary(folder_);
    if (!opened) {
        messenger_.show(nullptr, QMessageBox::Critical, u"Okuma Hatası"_s, opened.error().message);
        unload();
        return false;
    }
    con_ = *opened;

    fillBookChooser();
    setNightMode(reg::readNightMode(registry()));
    for (const char16_t* key : {u"New", u"Up", u"Down"}) toolAction(key)->setEnabled(false);

    // The callback runs inside Form_Load, after the splash window's loaded flag is set and before
    // it is shown.
    splash_ = new frmGiris([this] { reg::recordInstallFolder(registry(), folder_); });
    splash_->Form_Load();

    if (QScreen* s = screen()) resize(s->availableGeometry().size());
    {
        // The stored value is only being shown here, so the toggled handler that would write it
        // back is kept quiet.
        const QSignalBlocker quiet(menus_.mnu_devam);
        menus_.mnu_devam->setChecked(reg::ReaderState(registry()).resume());
    }
    const auto mainPlace = reg::ReaderState(registry()).windowPlace(kMainPlace);
    // The reader's own place instead of the first-start size: the place it
    // had, or the one it comes back to from the maximized window.
    if (mainPlace) {
        // Set before setGeometry, because the resize runs mainResized, which on a visible window
        // would otherwise put the first-restore size in place of the saved one.
        FirstRestoreDone = true;
        setGeometry(
            ui::placeOnScreens(mainPlace->geometry, mainPlace->screen, ui::currentScreenAreas()));
    }

    loadBrowserWindow();
    // Applied a second time after the browser window has loaded, with the maximized flag cleared,
    // so that the window ends at its saved place even if it was maximized or resized in between.
    if (mainPlace && !mainPlace->maximized) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
        setGeometry(
            ui::placeOnScreens(mainPlace->geometry, mainPlace->screen, ui::currentScreenAreas()));
    }
    paintNow();
    frm_Icerik* content = loadContentWindow();
    layoutContentViews();
    content->show();
    // Making and showing the content window may have taken the focus, so it is given back to the
    // browser window, which is also made the active one.
    if (browserFrame_) browserFrame_->widget()->setFocus();
    if (browserFrame_) mdiArea_->setActiveSubWindow(browserFrame_);

    // The content window starts on the home page, where the page commands have no use.
    hidePageCommands();
    restorePlaces();
    // Left to the end, because it needs the browser window to open the topic and the content
    // window to show it.
    if (resumeOn()) restoreTopic();
    // Pages are shown through a file and notes kept in one: say once when
    // the folder will not take them.
    if (const auto problem = pages::programFolderWriteProblem(folder_))
        messenger_.show(this, QMessageBox::Warning, u"Yazma Hatası"_s, *problem);
    return true;
}

// The browser engine starts with the content window's views and takes a while:
// let the reader see the window with its tree first.
void KitaplarMDI::paintNow() {
    // A hidden window does not get exposed, so waiting would only use up the time limit.
    if (!isVisible()) return;
    QElapsedTimer waited;
    waited.start();
    // Events are handled in slices of at most 10 ms until the window system has exposed the
    // window. Input is left out, so the reader cannot start a command in the middle of load.
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < kExposeWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    repaint();
}

void KitaplarMDI::fillBookChooser() {
    const ui::ChooserEntries chooser = ui::bookChooserEntries(*con_);
    Toolbar1_->cmb_Kitaplar->clear();
    for (const ui::ChooserEntry& e : chooser.entries)
        Toolbar1_->cmb_Kitaplar->addItem(e.text, e.value);
    // The first entry is not counted: with 5 entries in the box this is 4.
    BookListCount = Toolbar1_->cmb_Kitaplar->count() - 1;
    Toolbar1_->cmb_Kitaplar->setCurrentIndex(0);
}

// Gives the splash window only while it is loaded, so callers get nullptr both before Form_Load
// and after Form_Unload.
frmGiris* KitaplarMDI::splash() const {
    return splash_ && splash_->frmGirisYuk ? splash_.data() : nullptr;
}

void KitaplarMDI::closeSplash() {
    if (!splash_) return;
    splash_->Form_Unload();
    splash_->deleteLater();
    // Emptied at once although the deletion is deferred, so a second call finds nothing to close.
    splash_ = nullptr;
}

// Returns the window there is, makes one if there is none, and gives nullptr without a factory.
// Callers must test the result before they use browserFrame_.
BrowserWindow* KitaplarMDI::loadBrowserWindow() {
    if (browser_) return browser_;
    if (!browserFactory_) return nullptr;
    browser_ = browserFactory_(*this);
    browserFrame_ = mdiArea_->addSubWindow(
        browser_, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    browserFrame_->setAttribute(Qt::WA_DeleteOnClose);
    browserFrame_->setWindowIcon(Icons::icon(u"tlbtn_Kitap"));
    // Kept hidden here; toggleArama and toolbarClicked show the frame themselves after this call.
    browserFrame_->hide();
    // Runs after browser_ and browserFrame_ are both set, so anything it calls back in this window
    // finds them.
    browser_->load();
    return browser_;
}

frm_Icerik* KitaplarMDI::loadContentWindow() {
    // A content window that exists is only shown again, with its page and place unchanged.
    if (content_) {
        contentFrame_->show();
        return content_;
    }
    content_ = new frm_Icerik(folder_);
    applyNightMode(content_);
    contentFrame_ = mdiArea_->addSubWindow(content_);
    // Closing the frame deletes it together with the views inside, so the content window is built
    // anew after a close and starts on the home page.
    contentFrame_->setAttribute(Qt::WA_DeleteOnClose);
    contentFrame_->setWindowIcon(Icons::icon(u"tlbtn_Icerik"));
    // Lets eventFilter follow the frame's resizes and its closing, whichever way it is closed.
    contentFrame_->installEventFilter(this);
    // The navigator is tied to the new topic view and forgets the old positions, so Up and Down do
    // nothing until the page has been measured.
    nav_.bind(content_->wb_Icerik, toolAction(u"Up"), toolAction(u"Down"));
    for (WebView* view : {content_->wb_Icerik, content_->wb_Icerik2}) {
        view->setFailureNotice([this](const QString& title, const QString& text) {
            messenger_.show(this, QMessageBox::Warning, title, text);
        });
    }
    connect(content_, &frm_Icerik::topicViewFocused, this,
            [this] { setCommandStates(ui::CommandEvent::ContentViewFocus); });
    connect(content_, &frm_Icerik::popupRequested, this,
            [this](const QPoint& pos) { popupTextSizeMenu(pos); });

    // Load: beside the browser window, on the home page.
    menus_.mnu_Icerik->setChecked(true);
    ui::TwipRect browser;
    bool browserMinimized = false;
    if (browserFrame_) {
        browser = toTwips(browserFrame_->geometry());
        browserMinimized = browserFrame_->isMinimized();
    }
    contentFrame_->setGeometry(toPixels(
        ui::contentAtLoad(mainWidthTwips(), mainHeightTwips(), browser, browserMinimized)));
    content_->navigateHome();
    contentFrame_->show();
    // The views are placed by hand, not by a Qt layout, so this is needed after the frame has its
    // size.
    layoutContentViews();
    return content_;
}

void KitaplarMDI::unloadContentWindow() {
    if (contentFrame_) contentFrame_->close();
}

void KitaplarMDI::layoutContentViews() {
    if (!content_ || !contentFrame_) return;
    // The outer size of the frame is passed on, borders included; layoutViews then trims the views
    // to the room inside.
    const ui::TwipRect frame = toTwips(contentFrame_->geometry());
    content_->layoutViews(frame.width, frame.height);
}

// --- measures ---

int KitaplarMDI::toPixels(int twips) const {
    return ui::twipsToPixels(twips, logicalDpiX());
}

int KitaplarMDI::toTwips(int pixels) const {
    return ui::pixelsToTwips(pixels, logicalDpiX());
}

QRect KitaplarMDI::toPixels(const ui::TwipRect& r) const {
    return QRect(toPixels(r.left), toPixels(r.top), toPixels(r.width), toPixels(r.height));
}

ui::TwipRect KitaplarMDI::toTwips(const QRect& r) const {
    return {toTwips(r.left()), toTwips(r.top()), toTwips(r.width()), toTwips(r.height())};
}

int KitaplarMDI::mainWidthTwips() const {
    return toTwips(width());
}

// Taken from the MDI area's viewport, so menu, toolbar and status bar are already left out. The
// added offset is part of the measure the layout rules expect.
int KitaplarMDI::mainHeightTwips() const {
    return toTwips(mdiArea_->viewport()->height()) + ui::kChildHeightOffset;
}

// --- resizing ---

void KitaplarMDI::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    mainResized();
}

void KitaplarMDI::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) mainResized();
}

// Runs for size changes and for window state changes. It applies the first-restore size once, fits
// the browser frame to the new size and sets the width of the toolbar's placeholder.
void KitaplarMDI::mainResized() {
    if (isVisible() && windowState() == Qt::WindowNoState && !FirstRestoreDone) {
        // Set before resize, which comes back into this method; with the flag still false the
        // restore would start again.
        FirstRestoreDone = true;
        if (QScreen* s = screen()) {
            const QRect sg = s->geometry();
            const ui::RestoreSize r = ui::firstRestore(toTwips(sg.width()), toTwips(sg.height()));
            resize(toPixels(r.width), toPixels(r.height));
            // Only the left edge is moved; the top stays where the window system put it.
            move(toPixels(r.left), y());
        }
    }
    // A minimized or maximized browser frame is left alone, since setting its geometry would work
    // against that state.
    if (isVisible() && browserFrame_ && !browserFrame_->isMinimized() &&
        !browserFrame_->isMaximized()) {
        QRect g = browserFrame_->geometry();
        g.setWidth(toPixels(ui::browserWidth(mainWidthTwips(), isMaximized())));
        if (!isMinimized()) g.setHeight(toPixels(ui::childHeight(mainHeightTwips())));
        browserFrame_->setGeometry(g);
    }
    Toolbar1_->setBoslukWidth(ui::boslukWidthPage(mainWidthTwips()));
}

void KitaplarMDI::contentResized() {
    if (!contentFrame_) return;
    // mainHeightTwips adds the offset to the viewport height, so this last test means that the
    // viewport has some height. Without it a collapsed main window would squeeze the frame.
    if (!contentFrame_->isMaximized() && !contentFrame_->isMinimized() &&
        mainHeightTwips() > ui::kChildHeightOffset) {
        const int h = toPixels(ui::childHeight(mainHeightTwips()));
        // The resize sends another Resize event through eventFilter. On that second pass the
        // height already matches, so it goes straight on to placing the views. The width stays as
        // the reader set it.
        if (contentFrame_->height() != h) contentFrame_->resize(contentFrame_->width(), h);
    }
    layoutContentViews();
}

bool KitaplarMDI::eventFilter(QObject* watched, QEvent* event) {
    if (watched == contentFrame_) {
        if (event->type() == QEvent::Resize) contentResized();
        // Keeps the menu mark right when the reader closes the frame with its own button and not
        // through the menu.
        if (event->type() == QEvent::Close) menus_.mnu_Icerik->setChecked(false);
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- window toggles ---

void KitaplarMDI::toggleArama() {
    // The action has already flipped its check mark: act on the state before.
    const bool wasChecked = !menus_.mnu_Arama->isChecked();
    if (wasChecked) {
        // Hidden, not closed: the frame has WA_DeleteOnClose, so closing it would delete the
        // browser window and lose its state.
        if (browserFrame_) browserFrame_->hide();
        StatusBar1_->setSimpleText(mainTitle());
        menus_.mnu_Arama->setChecked(false);
    } else {
        if (BrowserWindow* b = loadBrowserWindow()) {
            browserFrame_->show();
            b->show();
            b->showTab(0);
        }
        StatusBar1_->setSimpleText(u"Arama Penceresi"_s);
        menus_.mnu_Arama->setChecked(true);
    }
}

void KitaplarMDI::toggleIcerik() {
    const bool wasChecked = !menus_.mnu_Icerik->isChecked();
    if (wasChecked) {
        // Unlike the browser window, the content window is really closed, and switching it on
        // again builds a new one.
        unloadContentWindow();
        StatusBar1_->setSimpleText(mainTitle());
        menus_.mnu_Icerik->setChecked(false);
    } else {
        loadContentWindow();
        StatusBar1_->setSimpleText(u"İçerik Penceresi"_s);
        menus_.mnu_Icerik->setChecked(true);
    }
}

// --- commands ---

void KitaplarMDI::hidePageCommands() {
    // Each key here must be on the toolbar, since the action is used directly; setToolVisible is
    // the variant that passes over an unknown key.
    for (const char16_t* key : {u"New", u"Up", u"Down", u"buyult", u"kucult", u"Sep1", u"Sep2",
                                u"Sep3", u"Sep4", u"bosluk"})
        toolAction(key)->setVisible(false);
    toolAction(u"Up")->setEnabled(false);
    toolAction(u"Down")->setEnabled(false);
    toolAction(u"New")->setEnabled(false);
    Toolbar1_->setBoslukWidth(ui::boslukWidthHome(mainWidthTwips()));
}

void KitaplarMDI::showPageCommands() {
    for (const char16_t* key : {u"buyult", u"kucult", u"Sep1", u"Sep2", u"Sep3", u"Sep4", u"bosluk",
                                u"New", u"Up", u"Down"})
        toolAction(key)->setVisible(true);
    // Up and Down are made visible but keep their enabled state, which the hit navigation sets
    // from its steps.
    toolAction(u"New")->setEnabled(true);
    Toolbar1_->setBoslukWidth(ui::boslukWidthPage(mainWidthTwips()));
}

// An empty member in the returned states means that the event leaves that command as it is. Paste
// depends on the clipboard, so its text is read afresh on each call.
void KitaplarMDI::setCommandStates(ui::CommandEvent event) {
    const QString clip = QGuiApplication::clipboard()->text();
    const ui::CommandStates s = ui::commandStates(event, !clip.isEmpty());
    auto apply = [](QAction* a, const std::optional<bool>& on) {
        if (a && on) a->setEnabled(*on);
    };
    apply(toolAction(u"copy"), s.copy);
    apply(toolAction(u"paste"), s.paste);
    apply(menus_.mnu_Kopyala, s.mnuKopyala);
    apply(menus_.mnu_Yapistir, s.mnuYapistir);
    apply(toolAction(u"cut"), s.cut);
    apply(toolAction(u"print"), s.print);
    apply(menus_.mnu_kes, s.mnuKes);
    // The separator, the page print item and the PDF item appear and disappear as one group.
    if (s.sep2Visible) {
        menus_.sep2->setVisible(*s.sep2Visible);
        menus_.mnu_sayfaYazdir->setVisible(*s.sep2Visible);
        menus_.mnu_pdf->setVisible(*s.sep2Visible);
    }
    if (s.mnuYazdirVisible) menus_.mnu_yazdir->setVisible(*s.mnuYazdirVisible);
    if (s.panel1) StatusBar1_->setPanelText(1, *s.panel1);
}

void KitaplarMDI::subWindowActivated(QMdiSubWindow* window) {
    // Qt sends a null window when no subwindow is active any more; the command states then stay as
    // they were.
    if (!window) return;
    if (window == browserFrame_) setCommandStates(ui::CommandEvent::BrowserActivated);
    if (window == contentFrame_) setCommandStates(ui::CommandEvent::ContentActivated);
}

// Takes a button's key, from the main toolbar and also from the notes menu item and the extra
// windows, which pass on "not". A key that matches no branch does nothing.
void KitaplarMDI::toolbarClicked(const QString& key) {
    if (key == u"tlbtn_Kitap" || key == u"tlbtn_Arama") {
        const int tab = key == u"tlbtn_Kitap" ? 0 : 1;
        // A minimized window is brought back; otherwise it is made if needed and shown. The tab is
        // chosen afterwards in both cases.
        if (browserFrame_ && browserFrame_->isMinimized()) {
            browserFrame_->showNormal();
        } else if (loadBrowserWindow()) {
            browserFrame_->show();
            browser_->show();
        }
        if (browser_) browser_->showTab(tab);
        StatusBar1_->setSimpleText(tab == 0 ? u"Arama Penceresi - Kitaplar"_s
                                            : u"Arama Penceresi - Arama"_s);
    } else if (key == u"tlbtn_Icerik") {
        if (contentFrame_ && contentFrame_->isMinimized())
            contentFrame_->showNormal();
        else
            loadContentWindow();
        StatusBar1_->setSimpleText(u"İçerik Penceresi"_s);
    } else if (key == u"copy") {
        copyCommand();
    } else if (key == u"paste") {
        pasteCommand();
    } else if (key == u"not") {
        emit notebookRequested();
    } else if (key == u"buyult") {
        ChangePageFontSize(+1);
    } else if (key == u"kucult") {
        ChangePageFontSize(-1);
    } else if (key == u"New") {
        OpenNewWindow();
    } else if (key == u"Up") {
        UpperPos();
    } else if (key == u"Down") {
        DownerPos();
    }
}

void KitaplarMDI::copyCommand() {
    frm_Icerik* c = loadContentWindow();
    // A content window made just now shows the home page with its topic view hidden, so there is
    // nothing to copy from it.
    if (!c || !c->topicViewShown()) return;
    // The frame is activated and the view focused before the copy, so the command goes to a view
    // that holds the focus.
    mdiArea_->setActiveSubWindow(contentFrame_);
    c->wb_Icerik->setFocus();
    c->wb_Icerik->copySelection();
}

void KitaplarMDI::pasteCommand() {
    // This is the signal the notes button gives. Directly connected receivers have finished with
    // it before the paste request is sent.
    emit notebookRequested();
    emit notebookPasteRequested();
}

void KitaplarMDI::ChangePageFontSize(int delta) {
    // Without a content window only the number changes; it is not written to the registry here.
    if (!content_) {
        FontSize_ += delta;
        return;
    }
    // Only a true result leads on: the markers have moved with the text and are measured again,
    // and the size is stored for the next start.
    if (pages::ChangePageFontSize(*content_->wb_Icerik, FontSize_, delta, true)) {
        ReOrderPos();
        reg::ReaderState(registry()).setFontSize(FontSize_);
    }
}

// --- the state the next start goes back to ---

void KitaplarMDI::setOpenTopic(const QString& bookLabel, const QString& nodeTag) {
    // Held in memory until saveState writes it. An empty tag there means that no topic is open.
    openBook_ = bookLabel;
    openTag_ = nodeTag;
}

void KitaplarMDI::clearOpenTopic() {
    openBook_.clear();
    openTag_.clear();
}

bool KitaplarMDI::resumeOn() const {
    // The check mark itself is the setting while the program runs; load fills it from the
    // registry.
    return menus_.mnu_devam->isChecked();
}

// The browser window where the reader left it, inside the main window's area.
void KitaplarMDI::restorePlaces() {
    if (!browserFrame_) return;
    const auto saved = reg::ReaderState(registry()).windowPlace(kBrowserPlace);
    if (!saved) return;
    // The browser frame's geometry counts from the MDI area's corner, so the area is handed over
    // as the only screen, from (0, 0) and without a name.
    const QRect area(QPoint(0, 0), mdiArea_->viewport()->size());
    browserFrame_->setGeometry(ui::placeOnScreens(saved->geometry, QString(), {{QString(), area}}));
}

// The topic the reader was reading, at the text size and the place left.
void KitaplarMDI::restoreTopic() {
    reg::ReaderState state(registry());
    const auto topic = state.openTopic();
    // Stops when no topic was saved, there is no browser window, or the browser window does not
    // open the topic.
    if (!topic || !browser_ || !browser_->openTopic(topic->bookLabel, topic->nodeTag)) return;
    if (!content_ || !content_->topicViewShown()) return;
    // The waits below let events run, and the content window may be closed and deleted meanwhile,
    // so it is tested again after them.
    const QPointer<frm_Icerik> content = content_;
    if (!content->wb_Icerik->waitUntilShown() || !content) return;
    // The change is passed as a difference: with FontSize_ at 12 and 16 stored, the delta is +4.
    if (const auto size = state.fontSize(); size && *size != FontSize_) {
        if (pages::ChangePageFontSize(*content->wb_Icerik, FontSize_, *size - FontSize_, true))
            ReOrderPos();
    }
    if (topic->scrollTop > 0 && content) {
        // The place is set once the page is laid out at the view's final
        // width: set earlier, the engine keeps it on the text that was there
        // and the reader comes back somewhere else when the windows settle.
        WebView* view = content->wb_Icerik;
        QElapsedTimer since;
        since.start();
        // Ends when the page reports the view's width, when it gives no answer, when the window is
        // gone or when the time is up. If the window still exists, the scroll position is set in
        // any of these cases.
        while (content && since.elapsed() < WebView::waitMs) {
            QCoreApplication::processEvents();
            const auto width = view->evaluate(u"window.innerWidth"_s);
            if (!content || !width || width->toInt() == view->width()) break;
            // A short local event loop gives the page 10 ms to lay itself out before it is asked
            // again, without keeping the processor busy.
            QEventLoop pause;
            QTimer::singleShot(10, &pause, &QEventLoop::quit);
            pause.exec();
        }
        if (content) view->setScrollTop(topic->scrollTop);
    }
}

void KitaplarMDI::saveState() {
    reg::ReaderState state(registry());
    const QScreen* s = screen();
    // Kept once the reader had it as a window of its own: before that the
    // next start is the first one again.
    const QRect main = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    if (FirstRestoreDone && main.isValid())
        state.setWindowPlace(kMainPlace, {main, s ? s->name() : QString(), isMaximized()});
    // A hidden, minimized or maximized browser frame has no place worth keeping, so what was saved
    // earlier stays.
    if (browserFrame_ && browserFrame_->isVisible() && !browserFrame_->isMinimized() &&
        !browserFrame_->isMaximized())
        state.setWindowPlace(kBrowserPlace, {browserFrame_->geometry(), QString(), false});

    // Stays empty when resuming is off, no topic is open, the topic view is hidden or the view
    // gives no position. The stored topic is then cleared, so the next start does not go back to
    // an old one.
    std::optional<int> scroll;
    if (resumeOn() && !openTag_.isEmpty() && content_ && content_->topicViewShown())
        scroll = content_->wb_Icerik->scrollTop();
    if (scroll)
        state.setOpenTopic({openBook_, openTag_, *scroll});
    else
        state.clearOpenTopic();
}

void KitaplarMDI::printPage() {
    if (WebView* view = pageOnView()) view->printPage();
}

void KitaplarMDI::savePageAsPdf() {
    if (WebView* view = pageOnView()) view->savePdfAs();
}

// The content window's view that is on the screen: the topic view over the
// home view.
WebView* KitaplarMDI::pageOnView() const {
    // Printing and saving as PDF do nothing without a content window.
    if (!content_) return nullptr;
    return content_->topicViewShown() ? content_->wb_Icerik : content_->wb_Icerik2;
}

void KitaplarMDI::textSizeItem(int change) {
    // A change of 0 means back to 10; otherwise it is added, so two steps up from 10 give 14.
    // FntSize is separate from FontSize_, which ChangePageFontSize changes.
    FntSize = change == 0 ? 10 : FntSize + change;
    // The new size shows at once only if tab 0 is in front; on another tab just the number
    // changes.
    if (browser_ && browser_->currentTab() == 0) browser_->reopenSelectedNode();
}

// --- toolbar and status bar ---

void KitaplarMDI::setToolVisible(QStringView key, bool visible) {
    if (QAction* a = toolAction(key)) a->setVisible(visible);
}

void KitaplarMDI::setToolEnabled(QStringView key, bool enabled) {
    if (QAction* a = toolAction(key)) a->setEnabled(enabled);
}

void KitaplarMDI::setBoslukWidth(int twips) {
    Toolbar1_->setBoslukWidth(twips);
}

void KitaplarMDI::setChooserVisible(bool visible) {
    Toolbar1_->lbl_toolkitap->setVisible(visible);
    Toolbar1_->cmb_Kitaplar->setVisible(visible);
}

int KitaplarMDI::chooserValue() const {
    // With nothing selected the data is empty and this gives 0.
    return Toolbar1_->cmb_Kitaplar->currentData().toInt();
}

void KitaplarMDI::setPanelText(int panel, const QString& text) {
    StatusBar1_->setPanelText(panel, text);
}

void KitaplarMDI::setPanelVisible(int panel, bool visible) {
    StatusBar1_->setPanelVisible(panel, visible);
}

void KitaplarMDI::setBrowserChecked(bool checked) {
    // setChecked does not emit triggered, so this moves the mark without running toggleArama.
    menus_.mnu_Arama->setChecked(checked);
}

bool KitaplarMDI::contentChecked() const {
    return menus_.mnu_Icerik->isChecked();
}

void KitaplarMDI::popupTextSizeMenu(const QPoint& globalPos) {
    menus_.mnu_yazi->popup(globalPos);
}

// --- progress ---

void KitaplarMDI::showProgress(bool visible) {
    Toolbar1_->showProgress(visible, mainWidthTwips());
}

void KitaplarMDI::setProgressLabel(const QString& text) {
    Toolbar1_->lbl_tool->setText(text);
    // Painted directly, because long work may not return to the event loop for a while.
    Toolbar1_->lbl_tool->repaint();
}

QString KitaplarMDI::progressLabel() const {
    return Toolbar1_->lbl_tool->text();
}

void KitaplarMDI::setProgress(int value, int maximum) {
    QProgressBar* bar = Toolbar1_->prg_gosterge;
    // The range is set before the value, since QProgressBar ignores a value outside its range. A
    // value above the maximum widens the range: 5 of 3 is shown as 5 of 5.
    bar->setRange(0, std::max(maximum, value));
    bar->setValue(value);
    bar->repaint();
}

void KitaplarMDI::stepProgress(bool draw) {
    QProgressBar* bar = Toolbar1_->prg_gosterge;
    // Further steps at the maximum change nothing. With draw false the value moves without a
    // forced repaint, which spares time when steps come in quick succession.
    bar->setValue(std::min(bar->maximum(), bar->value() + 1));
    if (draw) bar->repaint();
}

int KitaplarMDI::progressValue() const {
    return Toolbar1_->prg_gosterge->value();
}

int KitaplarMDI::progressMaximum() const {
    return Toolbar1_->prg_gosterge->maximum();
}

void KitaplarMDI::beginBusy(const QString& label) {
    setCursor(Qt::WaitCursor);
    Toolbar1_->lbl_tool->setText(label);
    showProgress(true);
    // The maximum of the last run is kept but is at least 1, because QProgressBar shows a range of
    // 0 to 0 as a moving busy bar.
    setProgress(1, std::max(1, progressMaximum()));
    Toolbar1_->lbl_tool->repaint();
}

void KitaplarMDI::endBusy() {
    // Back to 1, or to 0 if the maximum is 0, so the value stays inside the range.
    Toolbar1_->prg_gosterge->setValue(std::min(1, progressMaximum()));
    showProgress(false);
    Toolbar1_->lbl_tool->setText(u"Araştırılıyor..."_s);
    unsetCursor();
}

// No check is made here: the update notice drives its checks through this
// timer, whose first tick ends this one's part.
void KitaplarMDI::versionTick() {
    tmrVersion_->stop();
}

// --- extra windows ---

void KitaplarMDI::OpenNewWindow() {
    // An extra window copies the topic page, so without one on view there is nothing to open.
    if (!content_ || !content_->topicViewShown() || !newWindowFactory_) return;
    // The count only goes up here, and ReleaseNewWindow does not lower it, so a closed window's
    // slot is not filled again. Slot 0 is not a valid window number for ResizeNewForm and
    // ReleaseNewWindow.
    ++NewWindowCount;
    while (NewWindows.size() <= NewWindowCount) NewWindows.append(nullptr);
    NewWindow* w = newWindowFactory_(*this);
    if (!w) return;
    // Stored before makeFrom, because making the window resizes it, and its resizes come back
    // through ResizeNewForm, which looks the window up by slot.
    NewWindows[NewWindowCount] = w;
    applyNightMode(w);
    w->makeFrom(NewWindowCount);
}

void KitaplarMDI::ResizeNewForm(int nNewID) {
    // Numbers outside the list are passed over, and so is a slot that has been emptied.
    if (nNewID <= 0 || nNewID >= NewWindows.size()) return;
    if (NewWindow* w = NewWindows.at(nNewID); w && !w->isMinimized()) w->layoutViews();
}

void KitaplarMDI::ReleaseNewWindow(int nNewID) {
    // Empties the slot only; the window sees to its own deletion.
    if (nNewID > 0 && nNewID < NewWindows.size()) NewWindows[nNewID] = nullptr;
}

// --- unload ---

void KitaplarMDI::closeEvent(QCloseEvent* event) {
    // The guard is asked before anything is saved or closed, so a refusal leaves the program as it
    // was.
    if (!unloaded_ && unloadGuard_ && !unloadGuard_()) {
        event->ignore();
        return;
    }
    // Kept before the browser window closes with the program.
    if (!unloaded_) saveState();
    // A search runs inside the event loop and the browser window refuses to
    // close until it ends: so does the program, which would otherwise take
    // the connection from under the run and leave it searching unseen.
    if (!unloaded_ && browserFrame_ && !browserFrame_->close()) {
        event->ignore();
        return;
    }
    unload();
    event->accept();
}

void KitaplarMDI::setNightMode(bool on) {
    // Kept in nightMode_ as well, so that windows made later get the same mode from
    // applyNightMode.
    nightMode_ = on;
    menus_.mnu_GeceModu->setChecked(on);
    applyNightMode(content_);
    for (const QPointer<NewWindow>& window : NewWindows) applyNightMode(window);
}

void KitaplarMDI::applyNightMode(QWidget* window) const {
    if (!window) return;
    // Finds the views by type, so the topic and home views of a window are both covered.
    for (WebView* view : window->findChildren<WebView*>()) view->setNightMode(nightMode_);
}

void KitaplarMDI::unload() {
    if (unloaded_) return;
    // Set before anything is closed. A closeEvent raised by close below then skips the guard and
    // the saving, and its call back into unload returns at once; extra windows see the program as
    // ended through isUnloaded.
    unloaded_ = true;
    tmrVersion_->stop();
    closeSplash();
    // Closing a window empties its slot and removes the window once its own
    // work has ended (it may be waiting for its page right now).
    for (int i = 1; i < NewWindows.size(); ++i) {
        // The slot is emptied before the window is closed, so when the window calls
        // ReleaseNewWindow from its closeEvent it finds the slot already null.
        const QPointer<NewWindow> window = std::exchange(NewWindows[i], nullptr);
        if (window) window->close();
    }
    // Empty when load failed to open the library, as no connection was made then.
    if (con_) con_->close();
    con_.reset();
    if (isVisible()) close();
    emit unloadedSignal();
}

}  // namespace lumora
