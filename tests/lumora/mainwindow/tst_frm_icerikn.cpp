// Extra content windows on real views (offscreen): made from a topic page and
// from a hit page, their slots, their own text size and hit navigation.
#include "browser/frm_arama.h"
#include "browser/treeitems.h"
#include "mainwindow/frm_icerik.h"
#include "mainwindow/frm_icerikn.h"
#include "registry/nightmodesetting.h"
#include "support/windowfixture.h"
#include "webview/webview.h"

#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace lumora;
using lumora::testwindows::MainFixture;

namespace {

// The page menu's home entry as the script block stores it.
const QString kHomeEntry =
    u"<DIV class=menuitems url=\"homehomehomehome\">Giriş Sayfası</DIV>\r\n<HR>"_s;

// A tall page with hit markers at the given heights, in marker order.
QString hitMarkup(const QList<int>& tops) {
    // Markers are numbered by their place in the list, not by height: {1200, 400} puts ggggittt0
    // at 1200px and ggggittt1 at 400px. The 4000px block gives the view room to scroll to them.
    QString body;
    for (qsizetype i = 0; i < tops.size(); ++i)
        body += u"<INPUT name=ggggittt"_s + QString::number(i) +
                u" style=\"position:absolute;width:0;height:0;top:"_s + QString::number(tops[i]) +
                u"px\">"_s;
    return u"<HEAD><TITLE>Vurgu</TITLE></HEAD><BODY><DIV style=\"height:4000px\">metin</DIV>"_s +
           body + u"</BODY>"_s;
}

}  // namespace

class TestFrmIcerikN : public QObject {
    Q_OBJECT

    std::unique_ptr<MainFixture> f_;
    // Valid only between init() and cleanup(), which make and drop the fixture around each test.
    KitaplarMDI& mdi() { return *f_->mdi; }

    void openTopic(const QString& key) { QVERIFY(f_->openTopic(key)); }

    // Goes through the toolbar command, as a user would. The count tells whether a window was
    // made, and it is also the slot of the newest one: after the first window it is 1, and the
    // window is at index 1. Returns nullptr if no window came.
    frm_IcerikN* openNew() {
        const int before = mdi().NewWindowCount;
        mdi().toolbarClicked(u"New"_s);
        if (mdi().NewWindowCount != before + 1) return nullptr;
        return static_cast<frm_IcerikN*>(mdi().NewWindows.at(mdi().NewWindowCount).data());
    }

    // The hit tests call this before they read the position list and the state of Up and Down.
    static void activate(frm_IcerikN* w) {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

  private Q_SLOTS:
    void init() {
        f_ = std::make_unique<MainFixture>();
        QVERIFY(f_->mdi->load());
        QVERIFY(mdi()
                    .connection()
                    ->execute(u"update tbl_scripts set Script = ?"_s,
                              {QVariant(u"<DIV>menü</DIV>"_s + kHomeEntry)})
                    .ok());
    }
    void cleanup() { f_.reset(); }

    void nothingWithTheHomePageOnView() {
        // With no windows the list still has one element: slot 0 stays unused so that slots and
        // window tags count from 1.
        mdi().OpenNewWindow();
        QCOMPARE(mdi().NewWindowCount, 0);
        QCOMPARE(mdi().NewWindows.size(), 1);
    }

    // The same page without the home entry, at the content window's text size;
    // from then on its own size.
    void copyOfATopicPage() {
        openTopic(u"C1"_s);
        WebView* source = mdi().contentWindow()->wb_Icerik;
        QVERIFY(source->documentHtml().contains(u"Giriş Sayfası"_s));
        mdi().toolbarClicked(u"buyult"_s);
        mdi().toolbarClicked(u"buyult"_s);
        QCOMPARE(mdi().fontSize(), 18);

        frm_IcerikN* w = openNew();
        QVERIFY(w);
        QCOMPARE(w->tag(), u"1"_s);
        QCOMPARE(w->windowTitle(), u"Birinci Konu "_s);
        QVERIFY(w->isVisible() && !w->parent());
        const QString html = w->wb_Icerik->documentHtml();
        QVERIFY(html.contains(u"Birinci konunun metni."_s));
        QVERIFY(html.contains(u"<DIV>menü</DIV>"_s));
        QVERIFY(!html.contains(u"Giriş Sayfası"_s));
        QVERIFY(html.contains(u"td {font-size: 18px;"_s));
        QCOMPARE(w->fontSizeN(), 18);

        w->toolbarClicked(u"buyult"_s);
        QCOMPARE(w->fontSizeN(), 19);
        QVERIFY(w->wb_Icerik->documentHtml().contains(u"td {font-size: 19px;"_s));
        QVERIFY(source->documentHtml().contains(u"td {font-size: 18px;"_s));
        QCOMPARE(mdi().fontSize(), 18);

        // Its own toolbar, in order, with the keys the commands use.
        QStringList keys;
        for (QAction* a : w->Toolbar1->actions()) keys << a->data().toString();
        QCOMPARE(keys, (QStringList{u"cut"_s,
                                    u"copy"_s,
                                    u"paste"_s,
                                    {},
                                    u"not"_s,
                                    {},
                                    u"print"_s,
                                    u"bosluk"_s,
                                    u"buyult"_s,
                                    u"kucult"_s,
                                    {},
                                    u"Up"_s,
                                    u"Down"_s}));
        QVERIFY(!w->toolAction(u"cut")->isVisible() && !w->toolAction(u"print")->isVisible());

        // Paste goes to the notebook through the main window.
        QStringList calls;
        QObject::connect(&mdi(), &KitaplarMDI::notebookRequested, [&] { calls << u"show"_s; });
        QObject::connect(&mdi(), &KitaplarMDI::notebookPasteRequested,
                         [&] { calls << u"paste"_s; });
        w->toolbarClicked(u"paste"_s);
        w->toolbarClicked(u"not"_s);
        QCOMPARE(calls, (QStringList{u"show"_s, u"paste"_s, u"show"_s}));
    }

    // Slots are never reused; each window lays itself out from its own size.
    void slotsAndLayout() {
        openTopic(u"C2"_s);
        // A QPointer turns null when its window is deleted, which makes the closing below visible.
        QList<QPointer<frm_IcerikN>> made;
        for (int i = 0; i < 3; ++i) made << openNew();
        QVERIFY(made[0] && made[1] && made[2]);
        made[1]->close();
        QTRY_VERIFY(!made[1]);
        // Closing the second window empties slot 2 and moves nothing. The next window therefore
        // takes slot 4, not the free one.
        QVERIFY(mdi().NewWindows.at(1) && !mdi().NewWindows.at(2) && mdi().NewWindows.at(3));
        QPointer<frm_IcerikN> fourth = openNew();
        QVERIFY(fourth);
        QCOMPARE(fourth->tag(), u"4"_s);
        QCOMPARE(mdi().NewWindowCount, 4);

        made[2]->resize(500, 400);
        const QRect view = made[2]->wb_Icerik->geometry();
        // right() and bottom() are the last pixels inside the rectangle, so staying below 500 and
        // 400 means that the view fits in the window.
        QVERIFY(view.width() > 0 && view.right() < 500 && view.bottom() < 400);
        QVERIFY(view.top() >= made[2]->Toolbar1->height());
        QCOMPARE(made[2]->wb_Icerik2->geometry(), view);
    }

    // From a hit page: at its first hit, Up disabled, Down walks the hits.
    void fromAHitPage() {
        openTopic(u"C1"_s);
        QVERIFY(
            mdi().contentWindow()->wb_Icerik->replaceDocument(hitMarkup({1200, 400, 400, 2400})));
        frm_IcerikN* w = openNew();
        QVERIFY(w);
        activate(w);
        QCOMPARE(w->PosList(), (QList<int>{400, 433, 1200, 2433}));
        QCOMPARE(w->PosIndex(), 0);
        // The hit on view with some room above it, the last one too.
        const auto onView = [w](int n) {
            const double top =
                w->wb_Icerik
                    ->evaluate(
                        u"document.getElementsByName('ggggittt%1')[0].getBoundingClientRect().top"_s
                            .arg(n))
                    .value_or(-1)
                    .toDouble();
            return top > 0 && top <= w->wb_Icerik->height() / 2;
        };
        QVERIFY(onView(1));
        QVERIFY(!w->toolAction(u"Up")->isEnabled() && w->toolAction(u"Down")->isEnabled());
        w->toolbarClicked(u"Down"_s);
        QVERIFY(onView(2));
        QVERIFY(w->toolAction(u"Up")->isEnabled());
        w->toolbarClicked(u"Down"_s);
        w->toolbarClicked(u"Down"_s);
        QCOMPARE(w->PosIndex(), 3);
        QVERIFY(onView(3));
        // The content window's own navigation is untouched.
        QCOMPARE(mdi().PosIndex(), 0);
    }

    // Its toolbar keeps every shown button on the bar at every width, the
    // page buttons at its right end.
    void toolbarButtonsStayOnTheBar_data() {
        QTest::addColumn<int>("width");
        for (const int w : {800, 1024, 1366, 1600, 1920}) QTest::addRow("%d", w) << w;
    }
    void toolbarButtonsStayOnTheBar() {
        QFETCH(int, width);
        openTopic(u"C1"_s);
        frm_IcerikN* w = openNew();
        QVERIFY(w);
        QTRY_COMPARE(testwindows::offTheBar(*w->Toolbar1), QString());
        w->resize(width, 600);
        QTRY_COMPARE(w->width(), width);
        QTRY_COMPARE(testwindows::offTheBar(*w->Toolbar1), QString());
        QVERIFY2(testwindows::gapAtTheEnd(*w->Toolbar1) <= 8,
                 qPrintable(QString::number(testwindows::gapAtTheEnd(*w->Toolbar1))));
        QVERIFY(w->grab().save(testwindows::shotPath(u"extra-%1.png"_s.arg(width))));
    }

    // "Gece Modu" reaches the content window and every extra window, those
    // opened after it too, without a reload; it is kept for the next start.
    void nightModeReachesEveryWindowAndIsKept() {
        openTopic(u"C1"_s);
        frm_IcerikN* before = openNew();
        QVERIFY(before && before->wb_Icerik->waitForLoad());
        QAction* item = mdi().findChild<QAction*>(u"mnu_GeceModu"_s);
        QVERIFY(item && item->isCheckable() && !item->isChecked());
        const auto dark = [](WebView* view) {
            return view->evaluate(u"getComputedStyle(document.body).backgroundColor"_s)
                       .value_or(QVariant())
                       .toString() == u"rgb(30, 30, 30)"_s;
        };
        QVERIFY(!dark(mdi().contentWindow()->wb_Icerik) && !dark(before->wb_Icerik));

        item->trigger();
        QVERIFY(item->isChecked() && reg::readNightMode(*f_->api));
        QVERIFY(dark(mdi().contentWindow()->wb_Icerik) && dark(before->wb_Icerik));
        QVERIFY(mdi().contentWindow()->wb_Icerik2->nightMode() && before->wb_Icerik2->nightMode());
        frm_IcerikN* after = openNew();
        QVERIFY(after && after->wb_Icerik->waitForLoad());
        QVERIFY(dark(after->wb_Icerik));

        // The next start on the same store.
        KitaplarMDI next(f_->folder, [](KitaplarMDI& m) { return new frm_Arama(m); });
        next.setRegistry(f_->api.get());
        QVERIFY(next.load());
        QVERIFY(next.nightMode() && next.findChild<QAction*>(u"mnu_GeceModu"_s)->isChecked());
        QVERIFY(next.contentWindow()->wb_Icerik->nightMode());

        item->trigger();
        QVERIFY(!reg::readNightMode(*f_->api));
        for (frm_IcerikN* w : {before, after}) QVERIFY(!dark(w->wb_Icerik));
        QVERIFY(!dark(mdi().contentWindow()->wb_Icerik));
    }

    void fromAPageWithoutHits() {
        openTopic(u"C1"_s);
        frm_IcerikN* w = openNew();
        QVERIFY(w);
        activate(w);
        QVERIFY(!w->toolAction(u"Up")->isEnabled() && !w->toolAction(u"Down")->isEnabled());
        QCOMPARE(w->PosList(), QList<int>{33});
    }
};

QTEST_MAIN(TestFrmIcerikN)
#include "tst_frm_icerikn.moc"
