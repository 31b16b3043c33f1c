/*
 * Runs the browser window: it fills the books tree from the library, switches between the books,
 * search and bookmark tabs, and turns a chosen topic into a page shown in the content window.
 * Mouse clicks, Enter, reopenSelectedNode, openTopic and the bookmarks all end in
 * tvw_Kitaplar_NodeClick, so a topic is opened in one place. Panels, tool buttons and the open
 * topic belong to the main window, and tab changes, node clicks and closing keep them in step.
 * Sizes are worked out in twips and converted to pixels through the main window.
 */
#include "browser/frm_arama.h"

#include "browser/aramalayout.h"
#include "browser/bookmarkstab.h"
#include "browser/searchtab.h"
#include "browser/treeitems.h"
#include "db/failuretext.h"
#include "library/bookstree.h"
#include "mainwindow/frm_icerik.h"
#include "mainwindow/frmgiris.h"
#include "mainwindow/kitaplarmdi.h"
#include "mainwindow/statuspanels.h"
#include "pages/pagepaths.h"
#include "pages/topicinputs.h"
#include "pages/topicpagewriter.h"
#include "webview/webview.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace lumora {

namespace {
// The design size is in twips and is converted at the end of the constructor.
constexpr int kDesignWidth = 4710;
constexpr int kDesignHeight = 7770;

QTreeWidget* makeTree(QWidget* parent, const QString& name) {
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(name);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setIconSize(QSize(20, 20));
    tree->setUniformRowHeights(true);
    tree->setSortingEnabled(false);
    // Without a stretched last section the column is as wide as its longest visible text, so long
    // titles can be scrolled to instead of being cut.
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    return tree;
}
// What the search's state shows on the status bar's panels 2 and 3.
struct RunPanels {
    bool resultList = false;
    bool hitCountShown = false;
};

// Without a session both flags are false, which hides both panels.
RunPanels runPanels(search::SearchSession* session) {
    if (!session) return {};
    return {session->state().resultList, session->state().hitCountShown};
}

// A closed window shows no result of its search again.
void forgetRun(search::SearchSession* session) {
    // tabChanged reads these flags when the search tab is shown again, so clearing them keeps
    // panels 2 and 3 hidden until a search sets them.
    if (!session) return;
    session->state().resultList = false;
    session->state().hitCountShown = false;
    session->state().hitTotal = 0;
}
}  // namespace

frm_Arama::frm_Arama(KitaplarMDI& mainWindow, QWidget* parent)
    : BrowserWindow(parent), mdi(mainWindow) {
    setObjectName(u"frm_Arama"_s);
    setWindowTitle(u"Arama Penceresi"_s);
    QFont f(u"Arial"_s, 9);
    f.setBold(true);
    setFont(f);

    tb_Arama = new QTabWidget(this);
    tb_Arama->setObjectName(u"tb_Arama"_s);
    auto* booksPage = new QWidget;
    auto* searchPage = new QWidget;
    // The order of the addTab calls fixes the numbers 0, 1 and 2 that showTab, tabChanged and
    // layoutPage compare with.
    tb_Arama->addTab(booksPage, u"&Kitaplar"_s);
    tb_Arama->addTab(searchPage, u"A&rama"_s);
    auto* marksPage = new QWidget;
    tb_Arama->addTab(marksPage, u"Yer İ&mleri"_s);

    tvw_Kitaplar = makeTree(booksPage, u"tvw_Kitaplar"_s);
    tvw_Kitaplar_Bul = makeTree(searchPage, u"tvw_Kitaplar_Bul"_s);
    pnl_Arama = new QWidget(searchPage);
    pnl_Arama->setObjectName(u"pnl_Arama"_s);
    Label1 = new QLabel(u"Aranacak Kelime(ler):"_s, pnl_Arama);
    Label1->setObjectName(u"Label1"_s);
    Label1->move(0, 0);
    txt_Bul = new QLineEdit(pnl_Arama);
    txt_Bul->setObjectName(u"txt_Bul"_s);
    // The filter hears these pages being resized and places their controls again. The bookmarks
    // page has its own layout and needs no filter.
    for (QWidget* page : {booksPage, searchPage}) page->installEventFilter(this);
    searchTab = new SearchTab(*this);
    bookmarksTab = new BookmarksTab(*this, marksPage);
    connect(&mdi, &KitaplarMDI::bookmarkRequested, bookmarksTab, &BookmarksTab::markOpenTopic);

    // Connected only now because adding the first tab already changes the current index, which
    // would call tabChanged before the controls exist.
    connect(tb_Arama, &QTabWidget::currentChanged, this, &frm_Arama::tabChanged);
    connect(tvw_Kitaplar, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { tvw_Kitaplar_NodeClick(item); });
    tvw_Kitaplar->installEventFilter(this);  // Enter opens the selected node
    // Only a node with the closed picture gets the open one, and the reverse on collapsing; nodes
    // with other pictures keep theirs.
    connect(tvw_Kitaplar, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* item) {
        if (TreeItems::image(item) == u"Lumoraap") TreeItems::setImage(item, u"Ac");
    });
    connect(tvw_Kitaplar, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) {
        if (TreeItems::image(item) == u"Ac") TreeItems::setImage(item, u"Lumoraap");
    });
    resize(mdi.toPixels(kDesignWidth), mdi.toPixels(kDesignHeight));
}

search::SearchSession* frm_Arama::searchSession() const {
    return searchTab ? searchTab->session() : nullptr;
}

// Null while the window is not inside an MDI subwindow, so callers have to check the result.
QMdiSubWindow* frm_Arama::frame() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void frm_Arama::load() {
    if (frmGiris* s = mdi.splash()) {
        s->setLabel1(u"Program bilgileri yükleniyor."_s);
        // repaint() draws at once instead of waiting for the event loop, so the text is visible
        // before the tree is read.
        s->Label2->repaint();
    }
    mdi.setBrowserChecked(true);
    mdi.setWindowState(mdi.windowState() | Qt::WindowMaximized);
    // A main width of 15000 twips gives the frame 6000; its height is kept.
    if (QMdiSubWindow* f = frame())
        f->setGeometry(0, 0, mdi.toPixels(ui::aramaWidthAtLoad(mdi.mainWidthTwips())), f->height());
    layoutControls();
    // The window starts without the search controls; tabChanged shows them when the search tab is
    // chosen.
    txt_Bul->hide();
    Label1->hide();
    buildTree();
}

void frm_Arama::buildTree() {
    if (!mdi.connection()) return;
    library::TreeProgress progress;
    if (mdi.splash()) {
        progress.book = [this](const QString& kitap) {
            // The splash is looked up again on each call, as it may be gone by the time a book or
            // topic is reported.
            if (frmGiris* s = mdi.splash())
                s->setLabel1(u"Kitap Adı: "_s + kitap + u" kitabı yükleniyor."_s);
        };
        progress.topic = [this](const QString& konu) {
            if (frmGiris* s = mdi.splash()) s->setLabel2(u"Konu: "_s + konu + u" yüklendi."_s);
        };
    }
    const library::BooksTree tree = library::buildBooksTree(*mdi.connection(), progress);

    // Items are made first and handed to the tree in one go.
    std::vector<QTreeWidgetItem*> items;
    items.reserve(tree.nodes.size());
    QList<QTreeWidgetItem*> top;
    // n.parent is an index into the same list, negative for a top node. A parent must come before
    // its children, because items is still being filled: parents -1, 0, 1 give a chain three
    // levels deep. Until addTopLevelItems takes the top nodes, nothing owns the items.
    for (const library::TreeNode& n : tree.nodes) {
        QTreeWidgetItem* item = TreeItems::make(n.key, n.text, n.image, n.tag);
        items.push_back(item);
        if (n.parent < 0)
            top.append(item);
        else
            items[size_t(n.parent)]->addChild(item);
    }
    tvw_Kitaplar->addTopLevelItems(top);

    if (!tree.complete) {
        // The library could not be read to its end: say why and that the
        // list is not whole, and go on with what was read rather than leave
        // the splash up for good.
        mdi.messenger().show(mdi.splash(), QMessageBox::Critical, u"Okuma Hatası"_s,
                             tree.error ? tree.error->message
                                        : u"Kitaplar okunurken hata oluştu. Kitap listesi eksik "
                                          "kaldı."_s);
    }
    // During start-up the windows appear only now, when the tree is filled and a read error has
    // been told over the splash. Without a splash their visibility is left alone.
    if (mdi.splash()) {
        mdi.closeSplash();
        mdi.show();
        if (QMdiSubWindow* f = frame()) f->show();
        show();
    }
}

// --- tabs ---

int frm_Arama::currentTab() const {
    return tb_Arama->currentIndex();
}

void frm_Arama::showTab(int tab) {
    // Visibility is set here as well as in tabChanged, because setCurrentIndex gives no signal
    // when the tab is already the current one.
    tvw_Kitaplar_Bul->setVisible(tab == 1);
    txt_Bul->setVisible(tab == 1);
    tvw_Kitaplar->setVisible(tab == 0);
    tb_Arama->setCurrentIndex(tab);
}

void frm_Arama::tabChanged(int tab) {
    if (tab == 1) {
        mdi.setChooserVisible(true);
        for (QWidget* w : {static_cast<QWidget*>(txt_Bul), static_cast<QWidget*>(tvw_Kitaplar_Bul),
                           static_cast<QWidget*>(Label1)})
            w->show();
        tvw_Kitaplar->hide();
        // While mdi.yardim is set, the focus is not pulled into the search box.
        if (!mdi.yardim) txt_Bul->setFocus();
        // The other tabs hide panels 2 and 3, so their state is taken from the search session
        // again on return.
        const RunPanels panels = runPanels(searchSession());
        mdi.setPanelText(1, u"Arama Penceresi - Arama"_s);
        mdi.setPanelVisible(2, panels.resultList);
        mdi.setPanelVisible(3, panels.hitCountShown);
    } else if (tab == 2) {
        mdi.setChooserVisible(false);
        for (QWidget* w : {static_cast<QWidget*>(txt_Bul), static_cast<QWidget*>(Label1)})
            w->hide();
        mdi.setPanelVisible(2, false);
        mdi.setPanelVisible(3, false);
        mdi.setPanelText(1, u"Arama Penceresi - Yer İmleri"_s);
        // The list is read again on each visit, so marks whose topics have gone since are greyed.
        bookmarksTab->refresh();
    } else {
        mdi.setChooserVisible(false);
        for (QWidget* w : {static_cast<QWidget*>(txt_Bul), static_cast<QWidget*>(Label1)})
            w->hide();
        tvw_Kitaplar->show();
        mdi.setPanelVisible(2, false);
        mdi.setPanelVisible(3, false);
        mdi.setPanelText(1, u"Arama Penceresi - Kitaplar"_s);
        mdi.setToolEnabled(u"Up", false);
        mdi.setToolEnabled(u"Down", false);
    }
    // Sent last, so receivers find the controls and panels already switched.
    emit tabSwitched(tab);
}

// --- opening a node ---

void frm_Arama::reopenSelectedNode() {
    const QList<QTreeWidgetItem*> selected = tvw_Kitaplar->selectedItems();
    if (!selected.isEmpty()) tvw_Kitaplar_NodeClick(selected.first());
}

// Searches for a childless node at least three levels deep whose parent's text and own tag both
// match, and opens the first one. True means that a node was found and clicked, not that its page
// could be written.
bool frm_Arama::openTopic(const QString& bookLabel, const QString& nodeTag) {
    for (QTreeWidgetItemIterator it(tvw_Kitaplar); *it; ++it) {
        QTreeWidgetItem* node = *it;
        QTreeWidgetItem* parent = node->parent();
        if (!parent || !parent->parent() || node->childCount() > 0 ||
            parent->text(0) != bookLabel || TreeItems::tag(node) != nodeTag)
            continue;
        // Selecting the node first matters: a first author still selected would make the click
        // below show the home page.
        tvw_Kitaplar->setCurrentItem(node);
        tvw_Kitaplar->scrollToItem(node);
        tvw_Kitaplar_NodeClick(node);
        return true;
    }
    return false;
}

void frm_Arama::tvw_Kitaplar_NodeClick(QTreeWidgetItem* Node) {
    if (!Node) return;
    // The previous topic is dropped before anything else, so the main window names no open topic
    // if the new one cannot be read or written.
    mdi.clearOpenTopic();
    mdi.hidePageCommands();
    mdi.setFontSize(16);

    // Authors, books, and any click while the first author is selected: the home page.
    QTreeWidgetItem* parent = Node->parent();
    // This looks at the tree's selection, not at Node, so callers that open a node themselves must
    // select it first.
    const bool firstSelected =
        tvw_Kitaplar->topLevelItemCount() > 0 && tvw_Kitaplar->topLevelItem(0)->isSelected();
    // A node with no parent, or one whose parent's key starts with T, leads to the home page;
    // anything else is taken as a topic whose parent is its book.
    if (firstSelected || !parent ||
        (TreeItems::key(parent).startsWith(u'T') && parent->childCount() > 0)) {
        frm_Icerik* c = mdi.loadContentWindow();
        c->showTopicView(false);
        c->wb_Icerik2->show();
        // With no open topic, the bookmark command asks the reader to open one first.
        bookmarksTab->setOpenTopic(std::nullopt);
        return;
    }

    mdi.setToolEnabled(u"New", true);
    // Only the unopened picture is replaced, so opening the node again changes nothing.
    if (TreeItems::image(Node) == u"Acik") TreeItems::setImage(Node, u"Incele");
    frm_Icerik* c = mdi.loadContentWindow();
    c->showTopicView(true);

    if (mdi.connection()) {
        // The page's sources take a read that fails for a missing row: a
        // damaged library must not pass for a topic without text.
        const db::ReadFailureWatch reads(*mdi.connection());
        // The watch above has to exist before the first read and live until failure() is asked, so
        // it covers both the inputs and the writing of the page.
        const pages::TopicPageInputs inputs =
            pages::topicInputsFromTree(*mdi.connection(), parent->text(0), TreeItems::tag(Node));
        const Result<bool> written =
            pages::WriteTopicPage(*mdi.connection(), mdi.programFolder(), inputs);
        // Asked before the write result, because a page may be written without error although one
        // of its rows could not be read. Such a page is not shown.
        if (const auto unread = reads.failure()) {
            mdi.messenger().show(this, QMessageBox::Critical, u"Okuma Hatası"_s,
                                 db::withSentence(unread->message, u"Konu gösterilemiyor."_s));
        } else if (!written) {
            mdi.messenger().show(this, QMessageBox::Critical, u"Yazma Hatası"_s,
                                 written.error().message);
        } else if (written.value()) {
            // The title and the open topic are set only when a page was really written, so a
            // bookmark made from here belongs to the page being shown.
            c->setWindowTitle(u"İçerik Penceresi - "_s + Node->text(0));
            bookmarksTab->setOpenTopic(
                BookmarksTab::OpenTopic{parent->text(0), TreeItems::tag(Node), Node->text(0)});
            mdi.setOpenTopic(parent->text(0), TreeItems::tag(Node));
            // The path depends only on the program folder, so topics share one page file and it
            // must be fully written before this call. navigate returns at once; code that wants to
            // scroll has to wait for the page.
            c->wb_Icerik->navigate(pages::pageFilePath(mdi.programFolder()),
                                   WebView::Layout::VisibleFirst);
        }
    }
    mdi.showPageCommands();
}

// --- layout ---

void frm_Arama::layoutControls() {
    QMdiSubWindow* f = frame();
    const QSize outer = f ? f->size() : size();
    const ui::TwipRect tab = ui::tabRect(mdi.toTwips(outer.width()), mdi.toTwips(outer.height()));
    QRect px = mdi.toPixels(tab);
    // tabRect works from the outer frame, so the result is cut to the room inside this window.
    // Very small windows give negative sizes, such as 400 - 600 = -200 twips in height, which
    // become 0.
    px.setWidth(std::max(0, std::min(px.width(), width() - px.left())));
    px.setHeight(std::max(0, std::min(px.height(), height() - px.top())));
    tb_Arama->setGeometry(px);
    // The pages are placed directly too, since the event filter acts only when a page's own size
    // changes.
    for (int i = 0; i < tb_Arama->count(); ++i) layoutPage(tb_Arama->widget(i));
}

// Places a page's controls from tab-control coordinates, kept inside the page.
void frm_Arama::layoutPage(QWidget* page) {
    const int tabW = mdi.toTwips(tb_Arama->width());
    const int tabH = mdi.toTwips(tb_Arama->height());
    // The rectangles are relative to the tab control, but the controls are children of the page,
    // which starts below the tab bar. With the page at y 25, a top of 30 becomes 5.
    const QPoint offset = page->mapTo(tb_Arama, QPoint());
    auto place = [&](QWidget* w, const ui::TwipRect& r) {
        QRect px = mdi.toPixels(r).translated(-offset);
        px.setLeft(std::max(0, px.left()));
        px.setTop(std::max(0, px.top()));
        // QRect's right and bottom edges are inclusive, so a page 300 pixels wide ends at 299.
        px.setRight(std::min(px.right(), page->width() - 1));
        px.setBottom(std::min(px.bottom(), page->height() - 1));
        w->setGeometry(px);
    };
    if (page == tb_Arama->widget(0)) {
        place(tvw_Kitaplar, ui::booksTreeRect(tabW, tabH));
    } else if (page == tb_Arama->widget(1)) {
        // Worked out afresh on each call, because placing the panel can change searchPanelNeed_
        // through setSearchPanelNeed.
        const auto rects = [&] {
            return ui::searchTabRects(tabW, tabH, mdi.toTwips(searchPanelNeed_));
        };
        place(pnl_Arama, rects().panel);
        // The panel's controls may need another height at its new width.
        place(pnl_Arama, rects().panel);
        place(tvw_Kitaplar_Bul, rects().results);
    }
}

void frm_Arama::setSearchPanelNeed(int px) {
    // An unchanged need stops here. Without this test, placing the panel and reporting its need
    // could call each other without end.
    if (px == searchPanelNeed_) return;
    searchPanelNeed_ = px;
    layoutPage(tb_Arama->widget(1));
}

bool frm_Arama::eventFilter(QObject* watched, QEvent* event) {
    // Enter, also the keypad's, opens the selected node as a click does,
    // so the books can be read without a mouse.
    if (watched == tvw_Kitaplar && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QTreeWidgetItem* item = tvw_Kitaplar->currentItem();
            // The current item can be unselected, for instance after clearSelection; Enter then
            // opens nothing but is still consumed.
            if (item && item->isSelected()) tvw_Kitaplar_NodeClick(item);
            return true;
        }
    }
    if (event->type() == QEvent::Resize) {
        // The books tree has this filter too but is not a tab page, so indexOf gives -1 and its
        // own resizing starts no layout.
        if (auto* page = qobject_cast<QWidget*>(watched); page && tb_Arama->indexOf(page) >= 0) {
            layoutPage(page);
        }
    }
    return BrowserWindow::eventFilter(watched, event);
}

void frm_Arama::resizeEvent(QResizeEvent* event) {
    BrowserWindow::resizeEvent(event);
    frameResized();
}

void frm_Arama::frameResized() {
    QMdiSubWindow* f = frame();
    // Without a frame, with a minimized one, or when called again from the resizing below, only
    // the controls are placed.
    if (!f || f->isMinimized() || resizing_) {
        layoutControls();
        return;
    }
    // setGeometry and resize on the frame resize this window too, which leads back here through
    // resizeEvent. The flag ends that loop and is cleared only after the last resize.
    resizing_ = true;
    const int childH = mdi.toPixels(ui::childHeight(mdi.mainHeightTwips()));
    if (mdi.isVisible()) f->setGeometry(0, 0, f->width(), childH);
    layoutControls();
    QMdiSubWindow* content = mdi.contentFrame();
    // The content window is fitted beside this one only when the frame really took the wanted
    // height and the content window is in its normal state, so a minimized or maximized one is
    // left as it is.
    if (mdi.isVisible() && f->height() == childH && mdi.contentChecked() && content &&
        !content->isMinimized() && !content->isMaximized()) {
        const int w =
            mdi.toPixels(ui::contentWidthBeside(mdi.mainWidthTwips(), mdi.toTwips(f->width())));
        content->setGeometry(f->width(), content->y(), w, f->height());
    }
    if (mdi.isVisible()) f->resize(f->width(), childH);
    resizing_ = false;
}

// --- closing ---

void frm_Arama::closeEvent(QCloseEvent* event) {
    // The window cannot be closed while a search is running; the request is dropped and nothing is
    // reset.
    if (searchRunning) {
        event->ignore();
        return;
    }
    if (QMdiSubWindow* f = frame()) f->move(1, f->y());
    mdi.setChooserVisible(false);
    mdi.setPanelVisible(2, false);
    mdi.setPanelVisible(3, false);
    // The session can outlive the closing, so its result flags are cleared along with the panels
    // hidden above.
    forgetRun(searchSession());
    mdi.setBrowserChecked(false);
    event->accept();
}

}  // namespace lumora
