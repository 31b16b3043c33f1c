/*
 * Each test builds its own MainFixture and drives the real main window through it, mostly by
 * calling load() and then reading widgets, frames, menus and the store. The fixture records
 * messages instead of leaving them to a dialog, and its registry object lets a test plant a value
 * before load() and read it afterwards. Nearly everything checked exists only after load(), so
 * that call comes first except where the freshly constructed menus are the subject. Changes that
 * arrive through the event loop are awaited with the QTRY macros, while plain comparisons follow
 * steps that take effect at once.
 */
#include "browser/treeitems.h"
#include "mainwindow/frm_icerik.h"
#include "mainwindow/maintoolbar.h"
#include "mainwindow/statuspanels.h"
#include "mainwindow/toolbarbuttons.h"
#include "support/mainparts.h"
#include "support/windowfixture.h"
#include "webview/webview.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace lumora;
using lumora::testwindows::MainFixture;

namespace {
// Used both to plant the old record and to read it back, so the two sides of installFolderRecord()
// cannot drift apart.
const QString kKey = u"SOFTWARE\\Lumora\\LumoraKey"_s;
const QString kValue = u"LumoraKey"_s;
}  // namespace

class TestKitaplarMDI : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // With false the fixture's folder has no kitaplar.nd, so load() has to fail, report once and
    // leave no browser window behind.
    void missingLibraryEndsTheProgram() {
        MainFixture f(false);
        QVERIFY(!f.mdi->load());
        // A failing QCOMPARE returns from the test, so first() below is never reached with an
        // empty list.
        QCOMPARE(f.recorded.messages.size(), 1);
        const Messenger::Message& m = f.recorded.messages.first();
        QCOMPARE(m.icon, QMessageBox::Critical);
        QCOMPARE(m.title, u"Okuma Hatası"_s);
        QCOMPARE(m.text, u"kitaplar.nd dosyası bulunamadı. Kitaplar okunamıyor..."_s);
        QVERIFY(f.mdi->isUnloaded());
        QVERIFY(!f.mdi->isVisible());
        QVERIFY(!f.mdi->browserWindow());
    }

    // The file exists here but holds plain text. Title and icon equal those of the missing file,
    // so only the message text tells the two cases apart.
    void invalidLibraryIsReportedAsSuch() {
        MainFixture f(false);
        QFile file(f.folder + u"/kitaplar.nd"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Bu bir kitaplık değil, düz metin.\n");
        // Closing flushes the buffered bytes, so load() finds the text on disk and not an empty
        // file.
        file.close();
        QVERIFY(!f.mdi->load());
        QCOMPARE(f.recorded.messages.size(), 1);
        QCOMPARE(f.recorded.messages.first().title, u"Okuma Hatası"_s);
        QCOMPARE(f.recorded.messages.first().icon, QMessageBox::Critical);
        QVERIFY(f.recorded.messages.first().text.contains(u"geçerli bir kitaplık dosyası değil"_s));
        QVERIFY(f.mdi->isUnloaded());
    }

    // The splash's load records the program folder, unless it is already there.
    void installFolderRecord_data() {
        QTest::addColumn<QString>("before");  // "<none>" for a first start
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("first start") << u"<none>"_s << true;
        // The data function runs before there is a fixture, so "@" stands for a folder that is not
        // known yet. The spaces around it check that the comparison ignores them.
        QTest::newRow("same folder with spaces") << u"  @  "_s << false;
        QTest::newRow("another folder") << u"/eski/yer"_s << true;
    }
    void installFolderRecord() {
        QFETCH(QString, before);
        QFETCH(bool, rewritten);
        MainFixture f;
        const QString stored = QString(before).replace(u"@"_s, f.folder);
        // A first start must find no value at all, which is different from finding an empty one,
        // so nothing is created for that row.
        if (before != u"<none>") {
            f.api->AnahtarOlustur(kKey, reg::HKEY_CURRENT_USER);
            f.api->AnahtarDegerYaz(kKey, kValue, stored, reg::RegKind::String);
        }
        QVERIFY(f.mdi->load());
        // In the row with spaces the expected value still has them. A needless rewrite would store
        // the bare folder and fail here, so this also proves that nothing was written.
        QCOMPARE(f.api->AnahtarDegerOku(kKey, kValue).toString(), rewritten ? f.folder : stored);
    }

    void startUpShowsTreeBesideHomePage() {
        MainFixture f;
        QVERIFY(f.mdi->load());
        KitaplarMDI& m = *f.mdi;
        QVERIFY(m.isVisible());
        QVERIFY(!m.splash());
        QCOMPARE(m.windowTitle(), u"Nurdemli`nin Lumora"_s);
        QCOMPARE(m.fontSize(), 12);
        // Two separate sizes: fontSize() starts at 12 and FntSize at 10, so one must not be used
        // for the other.
        QCOMPARE(m.FntSize, 10);
        QVERIFY(testing::parts(m).tmrVersion->isActive());
        QCOMPARE(testing::parts(m).tmrVersion->interval(), 7500);
        QVERIFY(testing::parts(m).mnu_Arama->isChecked());
        QVERIFY(testing::parts(m).mnu_Icerik->isChecked());
        QVERIFY(f.arama() && f.arama()->isVisible());
        frm_Icerik* c = m.contentWindow();
        QVERIFY(c && c->isVisible());
        // The content window has two views: the home page is in wb_Icerik2, and topicViewShown()
        // stays false while that one is on view.
        QVERIFY(!c->topicViewShown());
        // The address is compared only after loading has finished. Case is ignored because the
        // file name may be spelled differently on disk.
        QVERIFY(c->wb_Icerik2->waitForLoad());
        QVERIFY(c->wb_Icerik2->address().endsWith(u"ND.htm"_s, Qt::CaseInsensitive));
        // The content window lies to the right of the browser window.
        QCOMPARE(m.contentFrame()->x(), m.browserFrame()->width());

        // Chooser: all books first, authors in capitals, books in name order.
        QCOMPARE(testing::parts(m).cmb_Kitaplar->currentIndex(), 0);
        QCOMPARE(testing::parts(m).cmb_Kitaplar->itemText(0), u"<Tüm Kitaplar>"_s);
        QCOMPARE(testing::parts(m).cmb_Kitaplar->itemText(3), u"İSTANBUL ILIK"_s);
        QCOMPARE(testing::parts(m).cmb_Kitaplar->itemData(3).toInt(), 2999);
        QCOMPARE(testing::parts(m).cmb_Kitaplar->itemText(5), u".:: Kur'an  ::."_s);
        // The row for all books is not counted, so the number is one less than the rows and equals
        // the index of the last row.
        QCOMPARE(m.BookListCount, testing::parts(m).cmb_Kitaplar->count() - 1);
        // isHidden() is true only for a widget that is hidden itself. isVisible() would also be
        // false because of a hidden parent and would prove less.
        QVERIFY(testing::parts(m).cmb_Kitaplar->isHidden());
        QVERIFY(testing::parts(m).lbl_toolkitap->isHidden());
        QVERIFY(testing::parts(m).prg_gosterge->isHidden() &&
                testing::parts(m).lbl_tool->isHidden());
    }

    void toolbarAfterStartUp() {
        MainFixture f;
        QVERIFY(f.mdi->load());
        MainToolbar* bar = testing::parts(f.mdi).Toolbar1;
        QCOMPARE(bar->count(), 19);
        // Walks the button table and checks the bar against it by position, so a new or moved
        // entry has to agree in place, key and visibility.
        for (const ui::ToolButtonEntry& entry : ui::mainToolbarButtons()) {
            QAction* a = bar->actionAt(entry.pos);
            QVERIFY(a);
            QCOMPARE(a->data().toString(), entry.key.toString());
            QVERIFY2(a->isVisible() == entry.shown, qPrintable(entry.key.toString()));
            // Entries with an empty key cannot be looked up by key, so they are checked by
            // position only.
            if (!entry.key.isEmpty()) QCOMPARE(testing::parts(f.mdi).toolAction(entry.key), a);
        }
        for (const char16_t* key : {u"New", u"Up", u"Down"})
            QVERIFY(!testing::parts(f.mdi).toolAction(key)->isEnabled());
        // The placeholder takes what the buttons leave, in twips: a main width of 12000 gives
        // 8090. With a topic on view the last test expects 4600 to be taken off instead, which
        // gives 7400.
        QCOMPARE(bar->boslukWidth(), f.mdi->mainWidthTwips() - 3910);
        QCOMPARE(testing::parts(f.mdi).toolAction(u"copy")->toolTip(), u"Kopyala"_s);
        // An unknown key yields null, so callers must not use the result unchecked for a key that
        // may be absent.
        QVERIFY(!testing::parts(f.mdi).toolAction(u"nosuchkey"));
    }

    // load() is not called, so these are the captions, shortcuts and visibility the constructor
    // sets, before any window becomes active.
    void menus() {
        MainFixture f;
        KitaplarMDI& m = *f.mdi;
        struct Item {
            QAction* action;
            QString caption;
            QString shortcut;
            bool visible;
        };
        const Item items[] = {
            {testing::parts(m).mnu_Arama, u"&Arama Penceresi"_s, u"Ctrl+A"_s, true},
            {testing::parts(m).mnu_Icerik, u"&İçerik Penceresi"_s, u"Ctrl+I"_s, true},
            {testing::parts(m).mnu_NewWindow, u"Yeni P&encerede Aç"_s, u"Ctrl+E"_s, true},
            {testing::parts(m).mnu_not, u"&Not Defteri"_s, u"Ctrl+N"_s, true},
            {testing::parts(m).sep2, QString(), QString(), false},
            {testing::parts(m).mnu_yazdir, u"&Yazdır..."_s, u"Ctrl+Y"_s, false},
            {testing::parts(m).mnu_cik, u"&Çıkış"_s, QString(), true},
            {testing::parts(m).mnu_kes, u"Ke&s"_s, u"Ctrl+X"_s, false},
            {testing::parts(m).mnu_Kopyala, u"&Kopyala"_s, u"Ctrl+C"_s, true},
            {testing::parts(m).mnu_Yapistir, u"&Yapıştır"_s, u"Ctrl+V"_s, true},
            {testing::parts(m).mnu_Oran, u"Orana Göre Sırala"_s, QString(), false},
            {testing::parts(m).mnu_yBuyult, u"Yazı Boyutunu Büyült"_s, QString(), true},
            {testing::parts(m).mnu_Yardimm, u"&Yardım"_s, QString(), true},
            {testing::parts(m).mnu_Hakkinda, u"&Hakkında"_s, QString(), true},
        };
        for (const Item& i : items) {
            QCOMPARE(i.action->text(), i.caption);
            // toString() uses the portable form by default, so "Ctrl+A" matches whatever the
            // language of the system.
            QCOMPARE(i.action->shortcut().toString(), i.shortcut);
            QCOMPARE(i.action->isVisible(), i.visible);
        }
        // A submenu is shown or hidden through its menuAction(). The QMenu itself is a popup and
        // is invisible until opened.
        QVERIFY(!testing::parts(m).mnu_listele->menuAction()->isVisible());
        QVERIFY(!testing::parts(m).mnu_listele->menuAction()->isEnabled());
        QVERIFY(!testing::parts(m).mnu_yazi->menuAction()->isVisible());
        QCOMPARE(testing::parts(m).mnu_AnaMenu->title(), u"&Ana Menü"_s);
        QCOMPARE(testing::parts(m).mnu_Duzen->title(), u"&Düzen"_s);
    }

    void commandStatesFollowTheActiveWindow() {
        MainFixture f;
        QVERIFY(f.mdi->load());
        KitaplarMDI& m = *f.mdi;
        // Paste depends on text being on the clipboard, so it is put there before any window is
        // activated. The clipboard belongs to the whole system and not to the fixture.
        QApplication::clipboard()->setText(u"panodaki metin"_s);

        testing::parts(m).mdiArea->setActiveSubWindow(m.contentFrame());
        // Confirms that the frame really became active. Otherwise the states below could be left
        // over from an earlier activation.
        QCOMPARE(testing::parts(m).mdiArea->activeSubWindow(), m.contentFrame());
        QVERIFY(testing::parts(m).toolAction(u"paste")->isEnabled());
        QVERIFY(testing::parts(m).mnu_Yapistir->isEnabled());
        QVERIFY(testing::parts(m).sep2->isVisible());
        // Switched along, but hidden (and so never enabled to the reader).
        QVERIFY(!testing::parts(m).toolAction(u"print")->isVisible());
        QCOMPARE(testing::parts(m).StatusBar1->panelText(1), u"İçerik Penceresi"_s);

        testing::parts(m).mdiArea->setActiveSubWindow(m.browserFrame());
        QCOMPARE(testing::parts(m).mdiArea->activeSubWindow(), m.browserFrame());
        for (QAction* a :
             {testing::parts(m).toolAction(u"copy"), testing::parts(m).toolAction(u"paste"),
              testing::parts(m).mnu_Kopyala, testing::parts(m).mnu_Yapistir})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        // sep2 starts hidden, appears with the content window and goes away again with the browser
        // window.
        QVERIFY(!testing::parts(m).sep2->isVisible());
        QVERIFY(!testing::parts(m).mnu_yazdir->isVisible());
        QCOMPARE(testing::parts(m).StatusBar1->panelText(1), u"Arama Penceresi"_s);

        // The topic view's focus turns copying on, and paste with text on the clipboard.
        m.setCommandStates(ui::CommandEvent::ContentViewFocus);
        // The browser frame is still the active one here, so it is the event passed in, and not
        // the active window, that turns these commands on.
        QVERIFY(testing::parts(m).toolAction(u"copy")->isEnabled());
        QVERIFY(testing::parts(m).mnu_Kopyala->isEnabled());
        QVERIFY(testing::parts(m).toolAction(u"paste")->isEnabled());
        QVERIFY(!testing::parts(m).mnu_kes->isVisible());
    }

    void windowToggles() {
        MainFixture f;
        QVERIFY(f.mdi->load());
        KitaplarMDI& m = *f.mdi;

        testing::parts(m).mnu_Icerik->trigger();  // checked: unload
        // The window goes away through the event loop, so its pointer is polled until it is null.
        QTRY_VERIFY(!m.contentWindow());
        QVERIFY(!testing::parts(m).mnu_Icerik->isChecked());
        QCOMPARE(testing::parts(m).StatusBar1->simpleText(), KitaplarMDI::mainTitle());
        testing::parts(m).mnu_Icerik->trigger();  // load again, on the home page
        QVERIFY(m.contentWindow() && m.contentWindow()->isVisible());
        QVERIFY(testing::parts(m).mnu_Icerik->isChecked());
        QCOMPARE(testing::parts(m).StatusBar1->simpleText(), u"İçerik Penceresi"_s);
        QVERIFY(!m.contentWindow()->topicViewShown());

        // Closing the content window's frame unchecks its item too.
        m.contentFrame()->close();
        QTRY_VERIFY(!m.contentWindow());
        QVERIFY(!testing::parts(m).mnu_Icerik->isChecked());

        testing::parts(m).mnu_Arama->trigger();  // checked: hide
        QVERIFY(!testing::parts(m).mnu_Arama->isChecked());
        // This item only hides the frame and keeps the browser window alive, so the result can be
        // checked at once without polling.
        QVERIFY(!m.browserFrame()->isVisible());
        testing::parts(m).mnu_Arama->trigger();  // show on the books tab
        QVERIFY(testing::parts(m).mnu_Arama->isChecked());
        QVERIFY(m.browserFrame()->isVisible());
        QCOMPARE(m.browserWindow()->currentTab(), 0);
        QCOMPARE(testing::parts(m).StatusBar1->simpleText(), u"Arama Penceresi"_s);
    }

    void firstRestoreTakesTwoThirdsOfTheScreen() {
        MainFixture f;
        QVERIFY(f.mdi->load());
        KitaplarMDI& m = *f.mdi;
        QVERIFY(m.isMaximized());
        // The flag is still false while the window is maximized; the first showNormal() sets it,
        // after which the special sizing is over.
        QVERIFY(!m.FirstRestoreDone);
        m.showNormal();
        QTRY_VERIFY(m.FirstRestoreDone);
        const QRect screen = m.screen()->geometry();
        // firstRestore() works in twips, so the screen is converted on the way in and the result
        // back to pixels below. Mixing the units would give a size many times off.
        const ui::RestoreSize r =
            ui::firstRestore(m.toTwips(screen.width()), m.toTwips(screen.height()));
        QTRY_COMPARE(m.width(), m.toPixels(r.width));
        QCOMPARE(m.height(), m.toPixels(r.height));
        QCOMPARE(m.x(), m.toPixels(r.left));
        // The browser window follows: main width / 3 + 500 twips.
        QTRY_COMPARE(m.browserFrame()->width(),
                     m.toPixels(ui::browserWidth(m.mainWidthTwips(), false)));
    }

    // Whatever the width, every shown button stays on the toolbar, the page
    // buttons pushed to its right end by the placeholder; before and after
    // a topic click, and after restoring and resizing.
    void toolbarButtonsStayOnTheBar_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("topicFirst");
        // Five widths in two orders make ten rows. The order matters because opening a topic shows
        // more buttons and so changes the room left for the placeholder.
        for (const int w : {800, 1024, 1366, 1600, 1920}) {
            QTest::addRow("%d, topic then resize", w) << w << true;
            QTest::addRow("%d, resize then topic", w) << w << false;
        }
    }
    void toolbarButtonsStayOnTheBar() {
        QFETCH(int, width);
        QFETCH(bool, topicFirst);
        MainFixture f;
        QVERIFY(f.mdi->load());
        KitaplarMDI& m = *f.mdi;
        MainToolbar& bar = *testing::parts(m).Toolbar1;
        // Opens topic C1 as a click would: selecting the node is not enough, so the click slot is
        // called as well. The lambda returns nothing because QVERIFY leaves it with a bare return.
        const auto showTopic = [&] {
            QTreeWidget* tree = f.arama()->tvw_Kitaplar;
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if (TreeItems::key(*it) == u"C1") {
                    tree->setCurrentItem(*it);
                    f.arama()->tvw_Kitaplar_NodeClick(*it);
                }
            // Down appears only with a topic on view, so this proves the fuller set of buttons is
            // on the bar before it is measured.
            QVERIFY(testing::parts(m).toolAction(u"Down")->isVisible());
        };
        if (topicFirst) showTopic();
        // offTheBar() gives an empty string when no shown button has left the bar. It is polled
        // because the layout settles through events.
        QTRY_COMPARE(testwindows::offTheBar(bar), QString());
        m.showNormal();
        // The first restore sets its own size. Resizing before it is done would let it overwrite
        // the width under test.
        QTRY_VERIFY(m.FirstRestoreDone);
        QTRY_COMPARE(testwindows::offTheBar(bar), QString());
        m.resize(width, 700);
        QTRY_COMPARE(m.width(), width);
        if (!topicFirst) showTopic();
        QTRY_COMPARE(testwindows::offTheBar(bar), QString());
        // A small gap of up to 8 pixels at the right end is accepted; the number is printed on
        // failure.
        QVERIFY2(testwindows::gapAtTheEnd(bar) <= 8,
                 qPrintable(QString::number(testwindows::gapAtTheEnd(bar))));
        // The Part's width is kept as the placeholder's designed width.
        QCOMPARE(bar.boslukWidth(), m.mainWidthTwips() - 4600);
        // The letter keeps the two orders apart: width 800 gives main-800a.png for topic first and
        // main-800b.png for resize first.
        QVERIFY(m.grab().save(testwindows::shotPath(
            u"main-%1%2.png"_s.arg(width).arg(topicFirst ? u"a"_s : u"b"_s))));
    }
};

// Written out because registerScheme() has to run before the QApplication is made, and QTEST_MAIN
// leaves no place for a call that early.
int main(int argc, char** argv) {
    WebView::registerScheme();
    QApplication app(argc, argv);
    TestKitaplarMDI test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kitaplarmdi.moc"
