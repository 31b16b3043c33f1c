/*
 * Exercises the browser window with its book tree, and what a choice there does to the content
 * window, toolbar, status bar and page file. Each test starts from a new main window and picks
 * nodes by key, mostly through one helper that selects a node before passing the click on. Two
 * helpers then check the states such a click can lead to: the home page or an open topic. Pages
 * load in the background, so their content is read after waiting for the load. Searches are not
 * run here; their state is set by hand where a test needs it.
 */
#include "browser/treeitems.h"
#include "mainwindow/frm_icerik.h"
#include "mainwindow/maintoolbar.h"
#include "mainwindow/statuspanels.h"
#include "pages/pagepaths.h"
#include "search/searchsession.h"
#include "support/mainparts.h"
#include "support/windowfixture.h"
#include "webview/webview.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWebEnginePage>

using namespace Qt::StringLiterals;
using namespace lumora;
using lumora::testwindows::MainFixture;

namespace {

// Searches level by level: nodes are taken from the front and their children added at the back.
// Returns null when no node has the key.
QTreeWidgetItem* findKey(QTreeWidget* tree, const QString& key) {
    QList<QTreeWidgetItem*> stack;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) stack.append(tree->topLevelItem(i));
    while (!stack.isEmpty()) {
        QTreeWidgetItem* item = stack.takeFirst();
        if (TreeItems::key(item) == key) return item;
        for (int i = 0; i < item->childCount(); ++i) stack.append(item->child(i));
    }
    return nullptr;
}

// Gives an empty string when the file cannot be opened, so a search for the topic's text then
// fails. The sentence the tests look for is plain ASCII, so reading the file as Latin-1 does not
// alter it.
QString pageFileText(const QString& folder) {
    QFile file(pages::pageFilePath(folder));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll());
}

}  // namespace

class TestFrmArama : public QObject {
    Q_OBJECT

    std::unique_ptr<MainFixture> f_;
    // The window is asked for each time instead of being kept, because it can be closed and built
    // again during a test.
    frm_Arama* arama() { return f_->arama(); }
    KitaplarMDI& mdi() { return *f_->mdi; }

    // A click as the reader makes it: the node becomes the selected one.
    void click(const QString& key) {
        // The order matters: the click handler also looks at the selected node, as the test with
        // the first author selected shows. A failed check leaves this helper but not the calling
        // test.
        QTreeWidgetItem* item = findKey(arama()->tvw_Kitaplar, key);
        QVERIFY2(item, qPrintable(key));
        arama()->tvw_Kitaplar->setCurrentItem(item);
        arama()->tvw_Kitaplar_NodeClick(item);
    }

    // The state after an author or book was chosen: no topic view, the topic buttons hidden and
    // the text size back at 16. Tests set another size first to see the reset.
    void verifyHomeState() {
        QVERIFY(!mdi().contentWindow()->topicViewShown());
        for (const char16_t* key : {u"New", u"Up", u"Down", u"buyult", u"kucult", u"Sep1", u"Sep2",
                                    u"Sep3", u"Sep4", u"bosluk"})
            QVERIFY2(!testing::parts(mdi()).toolAction(key)->isVisible(),
                     qPrintable(QString::fromUtf16(key)));
        QVERIFY(!testing::parts(mdi()).toolAction(u"New")->isEnabled());
        // The width follows the main window's, so the expected value is worked out from it. In the
        // topic state 4600 is taken off instead of 3910, which leaves the space 690 twips
        // narrower.
        QCOMPARE(testing::parts(mdi()).Toolbar1->boslukWidth(), mdi().mainWidthTwips() - 3910);
        QCOMPARE(mdi().fontSize(), 16);
    }

    // The state after a topic was opened: the same ten entries are visible, but of the three
    // checked here New alone is enabled. Up and Down are shown greyed.
    void verifyTopicToolbar() {
        for (const char16_t* key : {u"New", u"Up", u"Down", u"buyult", u"kucult", u"Sep1", u"Sep2",
                                    u"Sep3", u"Sep4", u"bosluk"})
            QVERIFY2(testing::parts(mdi()).toolAction(key)->isVisible(),
                     qPrintable(QString::fromUtf16(key)));
        QVERIFY(testing::parts(mdi()).toolAction(u"New")->isEnabled());
        QVERIFY(!testing::parts(mdi()).toolAction(u"Up")->isEnabled());
        QVERIFY(!testing::parts(mdi()).toolAction(u"Down")->isEnabled());
        QCOMPARE(testing::parts(mdi()).Toolbar1->boslukWidth(), mdi().mainWidthTwips() - 4600);
    }

  private Q_SLOTS:
    void init() {
        // A new fixture for each test, so images, sizes and captions changed by one test do not
        // reach the next.
        f_ = std::make_unique<MainFixture>();
        QVERIFY(f_->mdi->load());
        QVERIFY(arama());
    }
    void cleanup() { f_.reset(); }

    void treeKeysTextsImagesAndTags() {
        struct Node {
            QString key, parent, text, image, tag;
        };
        // The letter of a key tells the level, T for an author, P for a book and C for a topic.
        // The numbers run on through the whole tree, so the first topic of book P3 is C4. An empty
        // parent means a top-level node, and an empty tag means the node is not a topic.
        const Node want[] = {
            {u"T0"_s, {}, u"Nurdemli"_s, u"nd"_s, {}},
            {u"P1"_s, u"T0"_s, u"Risale "_s, u"Lumoraap"_s, {}},
            {u"C1"_s, u"P1"_s, u"Birinci Konu "_s, u"Acik"_s, u"101"_s},
            {u"C2"_s, u"P1"_s, u"İkinci Konu "_s, u"Acik"_s, u"102"_s},
            {u"P2"_s, u"T0"_s, u"Gizli Kitap "_s, u"Lumoraap"_s, {}},  // book 35 is listed
            {u"C3"_s, u"P2"_s, u"Gizli Konu "_s, u"Acik"_s, u"351"_s},
            {u"T1"_s, {}, u"istanbul ılık"_s, u"Lumoraap"_s, {}},
            {u"P3"_s, u"T1"_s, u"Allah'ın İsimleri "_s, u"Lumoraap"_s, {}},
            {u"C4"_s, u"P3"_s, u"Esma "_s, u"Acik"_s, u"131"_s},
            {u"C5"_s, u"P3"_s, u"Metinsiz "_s, u"Acik"_s, u"132"_s},
            {u"P4"_s, u"T1"_s, u"Kur'an (Kuran Sırası) "_s, u"Lumoraap"_s, {}},
            {u"C6"_s, u"P4"_s, u"Fatiha "_s, u"Acik"_s, u"121"_s},
            {u"T2"_s, {}, u"Başka Yazar"_s, u"Lumoraap"_s, {}},
        };
        QTreeWidget* tree = arama()->tvw_Kitaplar;
        QCOMPARE(tree->topLevelItemCount(), 3);
        int count = 0;
        // Counting first catches extra nodes, which the loop over the table would not notice.
        // Three authors, four books and six topics make 13.
        for (QTreeWidgetItemIterator it(tree); *it; ++it) ++count;
        QCOMPARE(count, int(std::size(want)));
        for (const Node& n : want) {
            QTreeWidgetItem* item = findKey(tree, n.key);
            QVERIFY2(item, qPrintable(n.key));
            // An author has no parent item; its key is expected to come out empty, as in the
            // table.
            QCOMPARE(TreeItems::key(item->parent()), n.parent);
            QCOMPARE(item->text(0), n.text);
            QCOMPARE(TreeItems::image(item), n.image);
            QCOMPARE(TreeItems::tag(item), n.tag);
            // The image name is kept apart from the icon, so the icon is checked as well.
            QVERIFY(!item->icon(0).isNull());
        }
    }

    // Expanding switches by image, not by kind: authors after the first open like books.
    void expandAndCollapseImages() {
        QTreeWidget* tree = arama()->tvw_Kitaplar;
        const struct {
            // The first author keeps its own image when open. T1 starts as Lumoraap, becomes Ac
            // when expanded and must be Lumoraap again after collapsing; the book P1 does the
            // same.
            QString key, expanded;
        } cases[] = {{u"T0"_s, u"nd"_s}, {u"T1"_s, u"Ac"_s}, {u"P1"_s, u"Ac"_s}};
        for (const auto& c : cases) {
            QTreeWidgetItem* item = findKey(tree, c.key);
            const QString closed = TreeItems::image(item);
            tree->expandItem(item);
            QCOMPARE(TreeItems::image(item), c.expanded);
            tree->collapseItem(item);
            QCOMPARE(TreeItems::image(item), closed);
        }
    }

    void topicClickWritesAndShowsThePage() {
        // Kept to show that the caption really changes with the click.
        const QString caption = mdi().contentWindow()->windowTitle();
        click(u"C1"_s);
        frm_Icerik* c = mdi().contentWindow();
        QVERIFY(c->topicViewShown());
        QCOMPARE(c->windowTitle(), u"İçerik Penceresi - Birinci Konu "_s);
        QVERIFY(caption != c->windowTitle());
        // Opening a topic changes its image from Acik to Incele.
        QCOMPARE(TreeItems::image(findKey(arama()->tvw_Kitaplar, u"C1"_s)), u"Incele"_s);
        QCOMPARE(mdi().fontSize(), 16);
        verifyTopicToolbar();
        // The text is looked for in the page file first and then in the loaded document, so a
        // failure tells whether the writing or the showing went wrong.
        QVERIFY(pageFileText(f_->folder).contains(u"Birinci konunun metni."_s));
        QVERIFY(c->wb_Icerik->waitForLoad());
        QVERIFY(c->wb_Icerik->documentHtml().contains(u"Birinci konunun metni."_s));

        // Again: rebuilt, the image stays "Incele".
        click(u"C1"_s);
        QCOMPARE(TreeItems::image(findKey(arama()->tvw_Kitaplar, u"C1"_s)), u"Incele"_s);
        QVERIFY(c->wb_Icerik->waitForLoad());
    }

    // Enter and the keypad's Enter open the selected node as a click does.
    void enterOpensTheSelectedNode_data() {
        // The columns hold plain integers, which are cast back to the Qt types when the key is
        // sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // The keypad's Enter has its own key code and comes with the keypad modifier, so both are
        // sent.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void enterOpensTheSelectedNode() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QTreeWidget* tree = arama()->tvw_Kitaplar;
        // The node is selected without a click, so it must be the key press that opens the topic.
        tree->setCurrentItem(findKey(tree, u"C2"_s));
        QTest::keyClick(tree, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        frm_Icerik* c = mdi().contentWindow();
        QVERIFY(c->topicViewShown());
        QCOMPARE(c->windowTitle(), u"İçerik Penceresi - İkinci Konu "_s);
        QCOMPARE(TreeItems::image(findKey(tree, u"C2"_s)), u"Incele"_s);
        verifyTopicToolbar();
        QVERIFY(c->wb_Icerik->waitForLoad());
        QVERIFY(c->wb_Icerik->documentHtml().contains(u"İkinci konunun metni."_s));

        // On a book it shows the home page, as a click does.
        tree->setCurrentItem(findKey(tree, u"P1"_s));
        QTest::keyClick(tree, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        verifyHomeState();
    }

    void topicsOfBook35AndOfAnApostropheBookOpen() {
        const struct {
            // C3 belongs to book 35 and C4 to the book with an apostrophe in its name; neither may
            // keep a topic from opening.
            QString key, caption, text;
        } cases[] = {
            {u"C3"_s, u"İçerik Penceresi - Gizli Konu "_s, u"Gizli kitabın konusu."_s},
            {u"C4"_s, u"İçerik Penceresi - Esma "_s, u"Esma metni."_s},
        };
        for (const auto& k : cases) {
            // Both topics open in the same content window, so caption and text must change from
            // one to the next.
            click(k.key);
            QCOMPARE(mdi().contentWindow()->windowTitle(), k.caption);
            QVERIFY(mdi().contentWindow()->wb_Icerik->waitForLoad());
            QVERIFY(mdi().contentWindow()->wb_Icerik->documentHtml().contains(k.text));
        }
    }

    void topicWithoutTextKeepsPageAndCaption() {
        click(u"C1"_s);
        // C5 has no text. The whole page file is compared before and after, to show that the click
        // did not write even an empty page.
        const QString before = pageFileText(f_->folder);
        click(u"C5"_s);
        QCOMPARE(mdi().contentWindow()->windowTitle(), u"İçerik Penceresi - Birinci Konu "_s);
        QCOMPARE(pageFileText(f_->folder), before);
        QVERIFY(mdi().contentWindow()->topicViewShown());
        verifyTopicToolbar();
    }

    void authorAndBookClicksShowTheHomePage_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("first author") << u"T0"_s;
        QTest::newRow("other author") << u"T1"_s;
        QTest::newRow("book") << u"P3"_s;
    }
    void authorAndBookClicksShowTheHomePage() {
        QFETCH(QString, key);
        // A topic is opened first, so that the home page has something to replace.
        click(u"C4"_s);
        const QString caption = mdi().contentWindow()->windowTitle();
        // A size other than 16, so the check in the home state proves a reset.
        mdi().setFontSize(20);
        click(key);
        verifyHomeState();
        // The caption is not reset with the page: it still names the topic opened before.
        QCOMPARE(mdi().contentWindow()->windowTitle(), caption);
    }

    // While the first author is selected every click shows the home page.
    void firstAuthorSelectedShowsTheHomePage() {
        QTreeWidget* tree = arama()->tvw_Kitaplar;
        // The helper for clicks is bypassed on purpose, as it would select the clicked node. Here
        // the first author stays selected while the click names topic C1, and the selection wins.
        tree->setCurrentItem(tree->topLevelItem(0));
        arama()->tvw_Kitaplar_NodeClick(findKey(tree, u"C1"_s));
        verifyHomeState();
    }

    void clickWithTheContentWindowClosedOpensIt() {
        mdi().unloadContentWindow();
        // The window may go away only once events are handled, so this polls.
        QTRY_VERIFY(!mdi().contentWindow());
        click(u"C2"_s);
        QVERIFY(mdi().contentWindow() && mdi().contentWindow()->isVisible());
        // The menu item has to follow the window when a click, and not the menu, brings it back.
        QVERIFY(testing::parts(mdi()).mnu_Icerik->isChecked());
        QCOMPARE(mdi().contentWindow()->windowTitle(), u"İçerik Penceresi - İkinci Konu "_s);
    }

    void buyultAndKucultRestyleThePage() {
        click(u"C1"_s);
        WebView* view = mdi().contentWindow()->wb_Icerik;
        QVERIFY(view->waitForLoad());
        // The page opens at 16, so two steps up give 18 and one step down gives 17.
        mdi().toolbarClicked(u"buyult"_s);
        mdi().toolbarClicked(u"buyult"_s);
        QCOMPARE(mdi().fontSize(), 18);
        QVERIFY(view->documentHtml().contains(u"td {font-size: 18px;font-family: Arial;}"_s));
        mdi().toolbarClicked(u"kucult"_s);
        QCOMPARE(mdi().fontSize(), 17);
        const QString html = view->documentHtml();
        QVERIFY(html.contains(u"td {font-size: 17px;"_s));
        // The old rule must be replaced, not just followed by a new one.
        QVERIFY(!html.contains(u"18px"_s));
        // The page file keeps the unstyled page.
        QVERIFY(!pageFileText(f_->folder).contains(u"font-size"_s));
    }

    void copyTakesTheTopicViewsSelection() {
        click(u"C1"_s);
        WebView* view = mdi().contentWindow()->wb_Icerik;
        QVERIFY(view->waitForLoad());
        // A widget can take the keyboard focus only in an active window, so activation comes
        // first.
        mdi().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mdi()));
        // The reader selects by clicking into the page, which focuses it.
        QSignalSpy focused(view, &WebView::focusReceived);
        view->setFocus();
        QTRY_VERIFY(focused.count() > 0);
        // Emptied first, so that text left from elsewhere cannot pass for the copied page.
        QApplication::clipboard()->clear();
        view->triggerPageAction(QWebEnginePage::SelectAll);
        mdi().toolbarClicked(u"copy"_s);
        // Selecting and copying are done by the web engine in the background, so the clipboard is
        // polled.
        QTRY_VERIFY(QApplication::clipboard()->text().contains(u"Birinci konunun metni."_s));
    }

    void pasteShowsTheNotebookThenPastes() {
        // Records both signals in the order they arrive, since pasting needs the notebook on view
        // first.
        QStringList calls;
        QObject::connect(&mdi(), &KitaplarMDI::notebookRequested, [&] { calls << u"show"_s; });
        QObject::connect(&mdi(), &KitaplarMDI::notebookPasteRequested,
                         [&] { calls << u"paste"_s; });
        // Greyed while the browser window is active.
        testing::parts(mdi()).mdiArea->setActiveSubWindow(mdi().browserFrame());
        // Triggering a disabled action emits nothing, so the list must still be empty here.
        testing::parts(mdi()).mnu_Yapistir->trigger();
        QVERIFY(calls.isEmpty());
        testing::parts(mdi()).mdiArea->setActiveSubWindow(mdi().contentFrame());
        testing::parts(mdi()).mnu_Yapistir->trigger();
        mdi().toolbarClicked(u"not"_s);
        // The menu item gives show and then paste; the toolbar button adds one more show without a
        // paste.
        QCOMPARE(calls, (QStringList{u"show"_s, u"paste"_s, u"show"_s}));
    }

    // The text-size popup keeps its counter and opens the selected node again
    // (at 16 pixels), while the books tab is on view.
    void textSizePopup() {
        click(u"C1"_s);
        QVERIFY(mdi().contentWindow()->wb_Icerik->waitForLoad());
        // The counter moves in steps of two, 12, 14 and back to 12, and the normal size sets it to
        // 10. It is separate from the page's own text size.
        const struct {
            QAction* item;
            int fntSize;
        } steps[] = {{testing::parts(mdi()).mnu_yBuyult, 12},
                     {testing::parts(mdi()).mnu_yBuyult, 14},
                     {testing::parts(mdi()).mnu_YKucult, 12},
                     {testing::parts(mdi()).mnu_yNormal, 10}};
        for (const auto& step : steps) {
            // Set to 20 before each step, so finding 16 afterwards shows that the node was opened
            // again.
            mdi().setFontSize(20);
            step.item->trigger();
            QCOMPARE(mdi().FntSize, step.fntSize);
            QCOMPARE(mdi().fontSize(), 16);
        }
        // With the search tab on view the counter still goes from 10 to 12, but the page is not
        // opened again and keeps its 20.
        arama()->tb_Arama->setCurrentIndex(1);
        mdi().setFontSize(20);
        testing::parts(mdi()).mnu_yBuyult->trigger();
        QCOMPARE(mdi().FntSize, 12);
        QCOMPARE(mdi().fontSize(), 20);
    }

    void tabSwitching() {
        frm_Arama* a = arama();
        // Stands for a search that listed results but has no hit count on show. Status panel 2 is
        // expected to be visible and panel 3 hidden in this state.
        a->searchSession()->state().resultList = true;
        a->searchSession()->state().hitCountShown = false;
        // Switched on by hand, so that its being off after the return to the books tab is the work
        // of the tab change.
        testing::parts(mdi()).toolAction(u"Up")->setEnabled(true);
        a->tb_Arama->setCurrentIndex(1);
        // isHidden tells whether the widget itself was hidden, whatever the state of its parent
        // windows, which suits these checks better than isVisible.
        QVERIFY(!testing::parts(mdi()).cmb_Kitaplar->isHidden());
        QVERIFY(!testing::parts(mdi()).lbl_toolkitap->isHidden());
        QVERIFY(!a->txt_Bul->isHidden());
        QVERIFY(!a->tvw_Kitaplar_Bul->isHidden());
        QVERIFY(a->tvw_Kitaplar->isHidden());
        QCOMPARE(testing::parts(mdi()).StatusBar1->panelText(1), u"Arama Penceresi - Arama"_s);
        QVERIFY(testing::parts(mdi()).StatusBar1->isPanelVisible(2));
        QVERIFY(!testing::parts(mdi()).StatusBar1->isPanelVisible(3));

        // Going back undoes the switch: the search widgets and the panel disappear, and the book
        // tree returns.
        a->tb_Arama->setCurrentIndex(0);
        QVERIFY(testing::parts(mdi()).cmb_Kitaplar->isHidden());
        QVERIFY(a->txt_Bul->isHidden());
        QVERIFY(!a->tvw_Kitaplar->isHidden());
        QCOMPARE(testing::parts(mdi()).StatusBar1->panelText(1), u"Arama Penceresi - Kitaplar"_s);
        QVERIFY(!testing::parts(mdi()).StatusBar1->isPanelVisible(2));
        QVERIFY(!testing::parts(mdi()).toolAction(u"Up")->isEnabled());

        // The toolbar's search button shows tab 1 with its result tree.
        mdi().toolbarClicked(u"tlbtn_Arama"_s);
        QCOMPARE(a->currentTab(), 1);
        // The toolbar buttons report through the status bar's simple text, while a tab change
        // writes into panel 1.
        QCOMPARE(testing::parts(mdi()).StatusBar1->simpleText(), u"Arama Penceresi - Arama"_s);
        mdi().toolbarClicked(u"tlbtn_Kitap"_s);
        QCOMPARE(a->currentTab(), 0);
        QCOMPARE(testing::parts(mdi()).StatusBar1->simpleText(), u"Arama Penceresi - Kitaplar"_s);
    }

    void closingIsRefusedWhileASearchRuns() {
        QMdiSubWindow* frame = arama()->frame();
        // The flag is set directly, with no search behind it. While it is on, close must return
        // false and leave the window and its checked menu item alone.
        arama()->searchRunning = true;
        QVERIFY(!frame->close());
        QVERIFY(mdi().browserWindow());
        QVERIFY(testing::parts(mdi()).mnu_Arama->isChecked());

        arama()->searchRunning = false;
        // Both flags are turned on together, so the window is closed with a listed and counted
        // search in its state.
        arama()->searchSession()->state().resultList =
            arama()->searchSession()->state().hitCountShown = true;
        QVERIFY(frame->close());
        // The window is removed after close returns, so its absence is polled; the menu item and
        // the book list are checked after that.
        QTRY_VERIFY(!mdi().browserWindow());
        QVERIFY(!testing::parts(mdi()).mnu_Arama->isChecked());
        QVERIFY(testing::parts(mdi()).cmb_Kitaplar->isHidden());

        // Loading it again builds the tree afresh.
        mdi().toolbarClicked(u"tlbtn_Kitap"_s);
        QVERIFY(arama() && arama()->isVisible());
        // The numbering of the keys starts at T0 again instead of going on from the old tree.
        QCOMPARE(TreeItems::key(arama()->tvw_Kitaplar->topLevelItem(0)), u"T0"_s);
        QCOMPARE(TreeItems::image(findKey(arama()->tvw_Kitaplar, u"C1"_s)), u"Acik"_s);
    }
};

int main(int argc, char** argv) {
    // Has to come before the application object: Qt WebEngine takes custom schemes only until
    // then.
    WebView::registerScheme();
    QApplication app(argc, argv);
    TestFrmArama test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frm_arama.moc"
