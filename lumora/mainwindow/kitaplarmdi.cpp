#include "kitaplarmdi.h"

#include "bookchooser.h"
#include "frm_icerik.h"
#include "frm_icerikn.h"
#include "frmgiris.h"
#include "icons.h"
#include "installfolderrecord.h"
#include "librarydb.h"
#include "maintoolbar.h"
#include "pagefontsize.h"
#include "programfolderaccess.h"
#include "reg_api.h"
#include "statuspanels.h"
#include "twips.h"
#include "webview.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <utility>

using namespace Qt::StringLiterals;

namespace lumora {

namespace {
constexpr int kVersionFirstMs = 7500;
constexpr int kVersionRetryMs = 55000;
constexpr int kExposeWaitMs = 300;

QAction* item(QMenu* menu, const QString& name, const QString& caption,
              const QKeySequence& shortcut = {}) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    return a;
}

QAction* separator(QMenu* menu, const QString& name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    return a;
}
}  // namespace

QString KitaplarMDI::mainTitle() {
    return u"Nurdemli`nin Lumora"_s;
}

KitaplarMDI::KitaplarMDI(const QString& programFolder, BrowserFactory browserFactory,
                         QWidget* parent)
    : QMainWindow(parent), folder_(programFolder), browserFactory_(std::move(browserFactory)) {
    setObjectName(u"KitaplarMDI"_s);
    setWindowTitle(mainTitle());
    setWindowIcon(Icons::icon(u"logo"));
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(u"MDIClient"_s);
    mdiArea->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdiArea);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &KitaplarMDI::subWindowActivated);

    Toolbar1 = new MainToolbar(this);
    addToolBar(Qt::TopToolBarArea, Toolbar1);
    lbl_toolkitap = Toolbar1->lbl_toolkitap;
    cmb_Kitaplar = Toolbar1->cmb_Kitaplar;
    lbl_tool = Toolbar1->lbl_tool;
    prg_gosterge = Toolbar1->prg_gosterge;
    connect(Toolbar1, &MainToolbar::buttonClicked, this, &KitaplarMDI::toolbarClicked);

    StatusBar1 = new StatusPanels(this);
    setStatusBar(StatusBar1);
    StatusBar1->setSimpleText(mainTitle());

    tmrVersion = new QTimer(this);
    tmrVersion->setObjectName(u"tmrVersion"_s);
    tmrVersion->setInterval(kVersionFirstMs);
    connect(tmrVersion, &QTimer::timeout, this, &KitaplarMDI::versionTick);

    buildMenus();
    newWindowFactory = [](KitaplarMDI& m) { return new frm_IcerikN(m); };
}

KitaplarMDI::~KitaplarMDI() {
    if (splash_) delete splash_.data();
    if (!unloaded_) unload();
}

void KitaplarMDI::buildMenus() {
    QMenuBar* bar = menuBar();
    mnu_AnaMenu = bar->addMenu(u"&Ana Menü"_s);
    mnu_AnaMenu->setObjectName(u"mnu_AnaMenu"_s);
    mnu_Arama = item(mnu_AnaMenu, u"mnu_Arama"_s, u"&Arama Penceresi"_s, QKeySequence(u"Ctrl+A"_s));
    mnu_Icerik =
        item(mnu_AnaMenu, u"mnu_Icerik"_s, u"&İçerik Penceresi"_s, QKeySequence(u"Ctrl+I"_s));
    for (QAction* a : {mnu_Arama, mnu_Icerik}) a->setCheckable(true);
    sep1 = separator(mnu_AnaMenu, u"sep1"_s);
    mnu_NewWindow =
        item(mnu_AnaMenu, u"mnu_NewWindow"_s, u"Yeni P&encerede Aç"_s, QKeySequence(u"Ctrl+E"_s));
    mnu_not = item(mnu_AnaMenu, u"mnu_not"_s, u"&Not Defteri"_s, QKeySequence(u"Ctrl+N"_s));
    sep2 = separator(mnu_AnaMenu, u"sep2"_s);
    sep2->setVisible(false);
    mnu_yazdir = item(mnu_AnaMenu, u"mnu_yazdir"_s, u"&Yazdır..."_s, QKeySequence(u"Ctrl+Y"_s));
    mnu_yazdir->setVisible(false);
    sep3 = separator(mnu_AnaMenu, u"sep3"_s);
    mnu_cik = item(mnu_AnaMenu, u"mnu_cik"_s, u"&Çıkış"_s);

    mnu_Duzen = bar->addMenu(u"&Düzen"_s);
    mnu_Duzen->setObjectName(u"mnu_Duzen"_s);
    mnu_kes = item(mnu_Duzen, u"mnu_kes"_s, u"Ke&s"_s, QKeySequence(u"Ctrl+X"_s));
    mnu_kes->setVisible(false);
    mnu_Kopyala = item(mnu_Duzen, u"mnu_Kopyala"_s, u"&Kopyala"_s, QKeySequence(u"Ctrl+C"_s));
    mnu_Yapistir = item(mnu_Duzen, u"mnu_Yapistir"_s, u"&Yapıştır"_s, QKeySequence(u"Ctrl+V"_s));

    // Never shown: result orders, reached by the search's own popup if at all.
    mnu_listele = bar->addMenu(QString());
    mnu_listele->setObjectName(u"mnu_listele"_s);
    mnu_Konu = item(mnu_listele, u"mnu_Konu"_s, u"Konu Başlığına Göre Sırala"_s);
    mnu_Kitap = item(mnu_listele, u"mnu_Kitap"_s, u"Kitap Adına Göre Sırala"_s);
    mnu_Oran = item(mnu_listele, u"mnu_Oran"_s, u"Orana Göre Sırala"_s);
    mnu_Oran->setVisible(false);
    mnu_listele->menuAction()->setVisible(false);
    mnu_listele->menuAction()->setEnabled(false);

    // Shown only as the content windows' popup.
    mnu_yazi = bar->addMenu(QString());
    mnu_yazi->setObjectName(u"mnu_yazi"_s);
    mnu_yBuyult = item(mnu_yazi, u"mnu_yBuyult"_s, u"Yazı Boyutunu Büyült"_s);
    mnu_yNormal = item(mnu_yazi, u"mnu_yNormal"_s, u"Normal Yazı Boyutu"_s);
    mnu_YKucult = item(mnu_yazi, u"mnu_YKucult"_s, u"Yazı Boyutunu Küçült"_s);
    mnu_yazi->menuAction()->setVisible(false);

    mnu_Yardim = bar->addMenu(u"&Yardım"_s);
    mnu_Yardim->setObjectName(u"mnu_Yardim"_s);
    mnu_Yardimm = item(mnu_Yardim, u"mnu_Yardimm"_s, u"&Yardım"_s);
    sep4 = separator(mnu_Yardim, u"sep4"_s);
    mnu_Hakkinda = item(mnu_Yardim, u"mnu_Hakkinda"_s, u"&Hakkında"_s);

    connect(mnu_Arama, &QAction::triggered, this, &KitaplarMDI::toggleArama);
    connect(mnu_Icerik, &QAction::triggered, this, &KitaplarMDI::toggleIcerik);
    connect(mnu_NewWindow, &QAction::triggered, this, &KitaplarMDI::OpenNewWindow);
    connect(mnu_not, &QAction::triggered, this, [this] { toolbarClicked(u"not"_s); });
    connect(mnu_cik, &QAction::triggered, this, &QWidget::close);
    connect(mnu_Kopyala, &QAction::triggered, this, &KitaplarMDI::copyCommand);
    connect(mnu_Yapistir, &QAction::triggered, this, &KitaplarMDI::pasteCommand);
    connect(mnu_yBuyult, &QAction::triggered, this, [this] { textSizeItem(+2); });
    connect(mnu_yNormal, &QAction::triggered, this, [this] { textSizeItem(0); });
    connect(mnu_YKucult, &QAction::triggered, this, [this] { textSizeItem(-2); });
    connect(mnu_Yardimm, &QAction::triggered, this, [this] {
        if (showHelp) showHelp();
        QCoreApplication::processEvents();
    });
    connect(mnu_Hakkinda, &QAction::triggered, this, [this] {
        if (showAbout) showAbout();
    });
}

reg::reg_api& KitaplarMDI::registry() {
    if (!registry_) {
        ownRegistry_ = std::make_unique<reg::reg_api>();
        registry_ = ownRegistry_.get();
    }
    return *registry_;
}

QAction* KitaplarMDI::toolAction(QStringView key) const {
    return Toolbar1->action(key);
}

bool KitaplarMDI::load() {
    setFontSize(12);
    FntSize = 10;
    FirstRestoreDone = false;
    tmrVersion->start();

    auto opened = library::openLibrary(folder_);
    if (!opened) {
        messenger_.show(nullptr, QMessageBox::Critical, u"Okuma Hatası"_s, opened.error().message);
        unload();
        return false;
    }
    con = *opened;

    fillBookChooser();
    for (const char16_t* key : {u"New", u"Up", u"Down"}) toolAction(key)->setEnabled(false);

    splash_ = new frmGiris([this] { reg::recordInstallFolder(registry(), folder_); });
    splash_->Form_Load();

    if (QScreen* s = screen()) resize(s->availableGeometry().size());

    loadBrowserWindow();
    paintNow();
    frm_Icerik* content = loadContentWindow();
    layoutContentViews();
    content->show();
    if (browserFrame_) browserFrame_->widget()->setFocus();
    if (browserFrame_) mdiArea->setActiveSubWindow(browserFrame_);

    hidePageCommands();
    // Pages are shown through a file and notes kept in one: say once when
    // the folder will not take them.
    if (const auto problem = pages::programFolderWriteProblem(folder_))
        messenger_.show(this, QMessageBox::Warning, u"Yazma Hatası"_s, *problem);
    return true;
}

// The browser engine starts with the content window's views and takes a while:
// let the reader see the window with its tree first.
void KitaplarMDI::paintNow() {
    if (!isVisible()) return;
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < kExposeWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    repaint();
}

void KitaplarMDI::fillBookChooser() {
    const ui::ChooserEntries chooser = ui::bookChooserEntries(*con);
    cmb_Kitaplar->clear();
    for (const ui::ChooserEntry& e : chooser.entries) cmb_Kitaplar->addItem(e.text, e.value);
    BookListCount = cmb_Kitaplar->count() - 1;
    cmb_Kitaplar->setCurrentIndex(0);
}

frmGiris* KitaplarMDI::splash() const {
    return splash_ && splash_->frmGirisYuk ? splash_.data() : nullptr;
}

void KitaplarMDI::closeSplash() {
    if (!splash_) return;
    splash_->Form_Unload();
    splash_->deleteLater();
    splash_ = nullptr;
}

BrowserWindow* KitaplarMDI::loadBrowserWindow() {
    if (browser_) return browser_;
    if (!browserFactory_) return nullptr;
    browser_ = browserFactory_(*this);
    browserFrame_ = mdiArea->addSubWindow(
        browser_, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    browserFrame_->setAttribute(Qt::WA_DeleteOnClose);
    browserFrame_->setWindowIcon(Icons::icon(u"tlbtn_Kitap"));
    browserFrame_->hide();
    browser_->load();
    return browser_;
}

frm_Icerik* KitaplarMDI::loadContentWindow() {
    if (content_) {
        contentFrame_->show();
        return content_;
    }
    content_ = new frm_Icerik(folder_);
    contentFrame_ = mdiArea->addSubWindow(content_);
    contentFrame_->setAttribute(Qt::WA_DeleteOnClose);
    contentFrame_->setWindowIcon(Icons::icon(u"tlbtn_Icerik"));
    contentFrame_->installEventFilter(this);
    nav_.bind(content_->wb_Icerik, toolAction(u"Up"), toolAction(u"Down"));
    connect(content_, &frm_Icerik::topicViewFocused, this,
            [this] { setCommandStates(ui::CommandEvent::ContentViewFocus); });
    connect(content_, &frm_Icerik::popupRequested, this,
            [this](const QPoint& pos) { mnu_yazi->popup(pos); });

    // Load: beside the browser window, on the home page.
    mnu_Icerik->setChecked(true);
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
    layoutContentViews();
    return content_;
}

void KitaplarMDI::unloadContentWindow() {
    if (contentFrame_) contentFrame_->close();
}

void KitaplarMDI::layoutContentViews() {
    if (!content_ || !contentFrame_) return;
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

int KitaplarMDI::mainHeightTwips() const {
    return toTwips(mdiArea->viewport()->height()) + ui::kChildHeightOffset;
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

void KitaplarMDI::mainResized() {
    if (isVisible() && windowState() == Qt::WindowNoState && !FirstRestoreDone) {
        FirstRestoreDone = true;
        if (QScreen* s = screen()) {
            const QRect sg = s->geometry();
            const ui::RestoreSize r = ui::firstRestore(toTwips(sg.width()), toTwips(sg.height()));
            resize(toPixels(r.width), toPixels(r.height));
            move(toPixels(r.left), y());
        }
    }
    if (isVisible() && browserFrame_ && !browserFrame_->isMinimized() &&
        !browserFrame_->isMaximized()) {
        QRect g = browserFrame_->geometry();
        g.setWidth(toPixels(ui::browserWidth(mainWidthTwips(), isMaximized())));
        if (!isMinimized()) g.setHeight(toPixels(ui::childHeight(mainHeightTwips())));
        browserFrame_->setGeometry(g);
    }
    Toolbar1->setBoslukWidth(ui::boslukWidthPage(mainWidthTwips()));
}

void KitaplarMDI::contentResized() {
    if (!contentFrame_) return;
    if (!contentFrame_->isMaximized() && !contentFrame_->isMinimized() &&
        mainHeightTwips() > ui::kChildHeightOffset) {
        const int h = toPixels(ui::childHeight(mainHeightTwips()));
        if (contentFrame_->height() != h) contentFrame_->resize(contentFrame_->width(), h);
    }
    layoutContentViews();
}

bool KitaplarMDI::eventFilter(QObject* watched, QEvent* event) {
    if (watched == contentFrame_) {
        if (event->type() == QEvent::Resize) contentResized();
        if (event->type() == QEvent::Close) mnu_Icerik->setChecked(false);
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- window toggles ---

void KitaplarMDI::toggleArama() {
    // The action has already flipped its check mark: act on the state before.
    const bool wasChecked = !mnu_Arama->isChecked();
    if (wasChecked) {
        if (browserFrame_) browserFrame_->hide();
        StatusBar1->setSimpleText(mainTitle());
        mnu_Arama->setChecked(false);
    } else {
        if (BrowserWindow* b = loadBrowserWindow()) {
            browserFrame_->show();
            b->show();
            b->showTab(0);
        }
        StatusBar1->setSimpleText(u"Arama Penceresi"_s);
        mnu_Arama->setChecked(true);
    }
}

void KitaplarMDI::toggleIcerik() {
    const bool wasChecked = !mnu_Icerik->isChecked();
    if (wasChecked) {
        unloadContentWindow();
        StatusBar1->setSimpleText(mainTitle());
        mnu_Icerik->setChecked(false);
    } else {
        loadContentWindow();
        StatusBar1->setSimpleText(u"İçerik Penceresi"_s);
        mnu_Icerik->setChecked(true);
    }
}

// --- commands ---

void KitaplarMDI::hidePageCommands() {
    for (const char16_t* key : {u"New", u"Up", u"Down", u"buyult", u"kucult", u"Sep1", u"Sep2",
                                u"Sep3", u"Sep4", u"bosluk"})
        toolAction(key)->setVisible(false);
    toolAction(u"Up")->setEnabled(false);
    toolAction(u"Down")->setEnabled(false);
    toolAction(u"New")->setEnabled(false);
    Toolbar1->setBoslukWidth(ui::boslukWidthHome(mainWidthTwips()));
}

void KitaplarMDI::showPageCommands() {
    for (const char16_t* key : {u"buyult", u"kucult", u"Sep1", u"Sep2", u"Sep3", u"Sep4", u"bosluk",
                                u"New", u"Up", u"Down"})
        toolAction(key)->setVisible(true);
    toolAction(u"New")->setEnabled(true);
    Toolbar1->setBoslukWidth(ui::boslukWidthPage(mainWidthTwips()));
}

void KitaplarMDI::setCommandStates(ui::CommandEvent event) {
    const QString clip = QGuiApplication::clipboard()->text();
    const ui::CommandStates s = ui::commandStates(event, !clip.isEmpty());
    auto apply = [](QAction* a, const std::optional<bool>& on) {
        if (a && on) a->setEnabled(*on);
    };
    apply(toolAction(u"copy"), s.copy);
    apply(toolAction(u"paste"), s.paste);
    apply(mnu_Kopyala, s.mnuKopyala);
    apply(mnu_Yapistir, s.mnuYapistir);
    apply(toolAction(u"cut"), s.cut);
    apply(toolAction(u"print"), s.print);
    apply(mnu_kes, s.mnuKes);
    if (s.sep2Visible) sep2->setVisible(*s.sep2Visible);
    if (s.mnuYazdirVisible) mnu_yazdir->setVisible(*s.mnuYazdirVisible);
    if (s.panel1) StatusBar1->setPanelText(1, *s.panel1);
}

void KitaplarMDI::subWindowActivated(QMdiSubWindow* window) {
    if (!window) return;
    if (window == browserFrame_) setCommandStates(ui::CommandEvent::BrowserActivated);
    if (window == contentFrame_) setCommandStates(ui::CommandEvent::ContentActivated);
}

void KitaplarMDI::toolbarClicked(const QString& key) {
    if (key == u"tlbtn_Kitap" || key == u"tlbtn_Arama") {
        const int tab = key == u"tlbtn_Kitap" ? 0 : 1;
        if (browserFrame_ && browserFrame_->isMinimized()) {
            browserFrame_->showNormal();
        } else if (loadBrowserWindow()) {
            browserFrame_->show();
            browser_->show();
        }
        if (browser_) browser_->showTab(tab);
        StatusBar1->setSimpleText(tab == 0 ? u"Arama Penceresi - Kitaplar"_s
                                           : u"Arama Penceresi - Arama"_s);
    } else if (key == u"tlbtn_Icerik") {
        if (contentFrame_ && contentFrame_->isMinimized())
            contentFrame_->showNormal();
        else
            loadContentWindow();
        StatusBar1->setSimpleText(u"İçerik Penceresi"_s);
    } else if (key == u"copy") {
        copyCommand();
    } else if (key == u"paste") {
        pasteCommand();
    } else if (key == u"not") {
        if (showNotebook) showNotebook();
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
    if (!c || !c->topicViewShown()) return;
    mdiArea->setActiveSubWindow(contentFrame_);
    c->wb_Icerik->setFocus();
    c->wb_Icerik->copySelection();
}

void KitaplarMDI::pasteCommand() {
    if (showNotebook) showNotebook();
    if (pasteIntoNotebook) pasteIntoNotebook();
}

void KitaplarMDI::ChangePageFontSize(int delta) {
    if (!content_) {
        FontSize_ += delta;
        return;
    }
    if (pages::ChangePageFontSize(*content_->wb_Icerik, FontSize_, delta, true)) ReOrderPos();
}

void KitaplarMDI::textSizeItem(int change) {
    FntSize = change == 0 ? 10 : FntSize + change;
    if (browser_ && browser_->currentTab() == 0) browser_->reopenSelectedNode();
}

void KitaplarMDI::showProgress(bool visible) {
    Toolbar1->showProgress(visible, mainWidthTwips());
}

void KitaplarMDI::versionTick() {
    if (!GetXMLCheckVers) {
        tmrVersion->stop();
        return;
    }
    if (GetXMLCheckVers())
        tmrVersion->stop();
    else
        tmrVersion->setInterval(kVersionRetryMs);
}

// --- extra windows ---

void KitaplarMDI::OpenNewWindow() {
    if (!content_ || !content_->topicViewShown() || !newWindowFactory) return;
    ++NewWindowCount;
    while (NewWindows.size() <= NewWindowCount) NewWindows.append(nullptr);
    NewWindow* w = newWindowFactory(*this);
    if (!w) return;
    NewWindows[NewWindowCount] = w;
    w->makeFrom(NewWindowCount);
}

void KitaplarMDI::ResizeNewForm(int nNewID) {
    if (nNewID <= 0 || nNewID >= NewWindows.size()) return;
    if (NewWindow* w = NewWindows.at(nNewID); w && !w->isMinimized()) w->layoutViews();
}

void KitaplarMDI::ReleaseNewWindow(int nNewID) {
    if (nNewID > 0 && nNewID < NewWindows.size()) NewWindows[nNewID] = nullptr;
}

// --- unload ---

void KitaplarMDI::closeEvent(QCloseEvent* event) {
    if (!unloaded_ && beforeUnload && !beforeUnload()) {
        event->ignore();
        return;
    }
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

void KitaplarMDI::unload() {
    if (unloaded_) return;
    unloaded_ = true;
    tmrVersion->stop();
    closeSplash();
    // Closing a window empties its slot and removes the window once its own
    // work has ended (it may be waiting for its page right now).
    for (int i = 1; i < NewWindows.size(); ++i) {
        const QPointer<NewWindow> window = std::exchange(NewWindows[i], nullptr);
        if (window) window->close();
    }
    if (con) con->close();
    con.reset();
    if (isVisible()) close();
    emit unloadedSignal();
}

}  // namespace lumora
