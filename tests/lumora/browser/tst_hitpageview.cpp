// Hit pages on real views (offscreen): navigation through the markers, the
// result tree's click and the summary through the main window, and pictures
// of a hit page and a summary page for a person to look at.
#include "browser/frm_arama.h"
#include "browser/hitpageclick.h"
#include "browser/ozetstopper.h"
#include "hitpages/hitpagebuilder.h"
#include "mainwindow/frm_icerik.h"
#include "mainwindow/hitviewnavigator.h"
#include "mainwindow/kitaplarmdi.h"
#include "mainwindow/statuspanels.h"
#include "pages/pagepaths.h"
#include "pages/pagerestyle.h"
#include "support/fixturelibrary.h"
#include "support/mainparts.h"
#include "support/mainwindowfixture.h"
#include "webview/webview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace lumora;
using namespace lumora::hitpages;

namespace {

const QStringList kWords = {u"hikmet"_s, u"ilim"_s, u"nur"_s};

// Paragraph numbers holding each word: page order mixes the words, marker
// numbers go word by word.
const std::map<QString, std::vector<int>> kPlaces = {
    {u"hikmet"_s, {5, 50}}, {u"ilim"_s, {10, 30}}, {u"nur"_s, {3, 20, 45}}};

QString topicText() {
    QString t;
    for (int p = 0; p < 90; ++p) {
        t += u"<P>"_s + QString::number(p) + u". paragraf: sabır ve şükür üzerine bir söz"_s;
        for (const auto& [word, places] : kPlaces)
            if (std::find(places.begin(), places.end(), p) != places.end()) t += u" "_s + word;
        t += u" ile biten cümle.</P>"_s;
    }
    return t;
}

// 1-based positions of the words in list order, as a run records them.
QString positionsOf(qint64 konuId, const QString& text) {
    QString r = u"#"_s + QString::number(konuId);
    for (const QString& w : kWords)
        for (qsizetype i = text.indexOf(w); i >= 0; i = text.indexOf(w, i + 1))
            r += u";"_s + QString::number(i + 1);
    return r;
}

QString shotFolder() {
    const QString dir = QCoreApplication::applicationDirPath() + u"/screens"_s;
    QDir().mkpath(dir);
    return dir;
}

// The "Özet" node of run 1's first author.
ClickedNode firstSummaryNode() {
    ClickedNode ozet;
    ozet.key = u"ozet1_0"_s;
    ozet.text = u"Özet"_s;
    ozet.tag = u"OZET0"_s;
    ozet.hasParent = true;
    ozet.parentKey = u"ana1_0"_s;
    ozet.runTag = ozet.grandparentTag = u"1"_s;
    return ozet;
}

// Markers in page order (hikmet 0-1, ilim 2-3, nur 4-6 by word): nur, hikmet,
// ilim, nur, ilim, nur, hikmet.
const QList<int> kPageOrder = {4, 0, 2, 5, 3, 6, 1};

// The hit after marker n lies inside the view, with at least a line of the
// text above it on view and no lower than the middle, unless the page is
// scrolled to its top.
QString hitPlace(WebView& view, int n) {
    const auto v = view.evaluate(
        u"(function () { var e = document.getElementsByName('ggggittt%1')[0];"
        u" if (!e) return null; var r = (e.nextElementSibling || e).getBoundingClientRect();"
        u" return [r.top, r.bottom, window.innerHeight,"
        u" document.scrollingElement.scrollTop]; })()"_s.arg(n));
    if (!v || v->toList().size() != 4) return u"no marker %1"_s.arg(n);
    const QVariantList r = v->toList();
    const double top = r[0].toDouble(), bottom = r[1].toDouble(), height = r[2].toDouble();
    const bool atPageTop = r[3].toInt() == 0;
    const bool inside = top >= 0 && bottom <= height;
    const bool context = atPageTop || (top >= bottom - top && top <= height / 2);
    if (inside && context) return {};
    return u"marker %1 at %2..%3 of %4 (scroll %5)"_s.arg(n).arg(top).arg(bottom).arg(height).arg(
        r[3].toInt());
}

}  // namespace

class TestHitPageView : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString folder_;
    search::RunRecords records_;

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        folder_ = dir_.path() + u"/Program"_s;
        testsupport::FixtureLibrary lib(folder_);
        const QString text = topicText();
        lib.author(1, u"Nurdemli"_s)
            .book(7, 1, u"HİKMET KİTABI"_s)
            .topic(21, 7, u"Üç Kelime"_s, text)
            .topic(22, 7, u"Kelimesiz"_s, u"<P>Burada aranan yok.</P>"_s)
            .topic(23, 7, u"İkinci Konu"_s, text)
            .scripts(u"<!-- betik -->"_s);
        testsupport::FixtureLibrary::writePageAssets(folder_);

        search::RunRecord run;
        run.runNumber = records_.nextRunNumber();
        run.words = kWords;
        run.highestIndex = int(kWords.size()) - 1;
        run.comparisonMode = 1;
        run.positionRecord = search::PositionRecord(
            (u"$"_s + positionsOf(21, text) + positionsOf(23, text)).toLatin1());
        records_.save(run);
    }

    // Markers measured on the page, steps in page order, a restyle keeps the hit.
    void navigatorOnARealView() {
        auto con = db::Connection::open(folder_ + u"/kitaplar.nd"_s);
        QVERIFY(con.ok());
        const auto page = HitPageBuilder(**con, folder_).write(21, kWords, 1, false);
        QVERIFY(page.ok());
        QCOMPARE(page->hitCount, 7);

        WebView view(folder_);
        view.resize(700, 300);
        view.show();
        view.navigate(pages::pageFilePath(folder_));
        QVERIFY(view.waitForLoad());
        QAction up, down;
        HitViewNavigator nav(&view, &up, &down);

        nav.DownerPos();  // not measured yet: nothing moves
        QCOMPARE(view.scrollTop().value_or(-1), 0);
        QCOMPARE(nav.state().PosIndex(), 0);

        const QList<int> offsets = HitViewNavigator::markerOffsets(view);
        QCOMPARE(offsets.size(), 7);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(offsets[i], view.elementOffsetTop(u"ggggittt"_s + QString::number(i)).value());

        nav.SetPosZero();
        const QList<int> list = nav.state().PosList();
        QCOMPARE(list, HitNavigator::positions(offsets));

        // Down goes down the page, each hit on view with some text above it,
        // the last one too; Up comes back the same way to the first.
        for (int i = 0; i < 7; ++i) {
            if (i > 0) nav.DownerPos();
            QCOMPARE(nav.state().PosIndex(), i);
            QCOMPARE(hitPlace(view, kPageOrder[i]), QString());
            QCOMPARE(list[i], offsets[kPageOrder[i]] + (i == 6 ? 33 : 0));
        }
        QVERIFY(!down.isEnabled() && up.isEnabled());
        for (int i = 5; i >= 0; --i) {
            nav.UpperPos();
            QCOMPARE(hitPlace(view, kPageOrder[i]), QString());
        }
        QVERIFY(down.isEnabled() && !up.isEnabled());
        for (int i = 1; i <= 6; ++i) nav.DownerPos();

        // Text size up on the fourth hit: measured again, Down goes on to the fifth.
        nav.UpperPos(), nav.UpperPos(), nav.UpperPos();
        QCOMPARE(nav.state().PosIndex(), 3);
        view.replaceDocument(pages::restylePage(view.documentHtml(), 22, 16, folder_, true));
        nav.ReOrderPos();
        const QList<int> bigger = nav.state().PosList();
        QVERIFY(bigger[4] > list[4]);
        nav.DownerPos();
        QCOMPARE(nav.state().PosIndex(), 4);
        QCOMPARE(hitPlace(view, kPageOrder[4]), QString());
    }

    // What the click reads of a result tree node.
    void describesTreeNodes() {
        QTreeWidget tree;
        auto item = [](const QString& key, const QString& text, const QString& tag) {
            auto* i = new QTreeWidgetItem(QStringList{text});
            i->setData(0, Qt::UserRole, key);
            i->setData(0, Qt::UserRole + 1, tag);
            return i;
        };
        QTreeWidgetItem* run = item(u"bul4"_s, u"Aranan :\"nur\""_s, u"4"_s);
        QTreeWidgetItem* author = item(u"ana4_0"_s, u"Nurdemli"_s, {});
        QTreeWidgetItem* ozet = item(u"ozet4_0"_s, u"Özet"_s, u"OZET0"_s);
        QTreeWidgetItem* book = item(u"kitap4_1"_s, u"Kitap  (2 adet)"_s, {});
        QTreeWidgetItem* topic = item(u"konu4_21"_s, u"Konu  (2 adet)"_s, u"21"_s);
        tree.addTopLevelItem(run);
        run->addChild(author);
        author->addChildren({ozet, book});
        book->addChild(topic);
        const auto key = [](const QTreeWidgetItem* i) {
            return i->data(0, Qt::UserRole).toString();
        };
        const auto tag = [](const QTreeWidgetItem* i) {
            return i->data(0, Qt::UserRole + 1).toString();
        };

        const ClickedNode t = HitPageClick::describe(topic, key, tag);
        QCOMPARE(t.key, u"konu4_21"_s);
        QCOMPARE(t.tag, u"21"_s);
        QCOMPARE(t.parentKey, u"kitap4_1"_s);
        QCOMPARE(t.runTag, u"4"_s);
        QVERIFY(t.hasParent && !t.isFirstNode);
        const ClickedNode o = HitPageClick::describe(ozet, key, tag);
        QCOMPARE(o.grandparentTag, u"4"_s);
        const HitNodeAction a = HitNodeAction::of(o, search::SearchOrder::Kitap, false);
        QCOMPARE(a.kind, HitNodeAction::Kind::Summary);
        QCOMPARE(a.runNumber, 4);
        const ClickedNode r = HitPageClick::describe(run, key, tag);
        QVERIFY(!r.hasParent && r.isFirstNode);
        QCOMPARE(r.runTag, u"4"_s);
    }

    // Pictures of the hit page: its top with three words in three colours,
    // and the page at its last hit.
    void hitPagePicture() {
        auto con = db::Connection::open(folder_ + u"/kitaplar.nd"_s);
        QVERIFY(con.ok());
        QVERIFY(HitPageBuilder(**con, folder_).write(21, kWords, 1, false).ok());
        WebView view(folder_);
        view.resize(900, 700);
        view.show();
        view.navigate(pages::pageFilePath(folder_));
        QVERIFY(view.waitForLoad());
        QTRY_VERIFY(view.evaluate(u"document.images[0].naturalWidth"_s).value_or(0).toInt() > 0);
        QTest::qWait(300);
        QVERIFY(view.grab().save(shotFolder() + u"/hitpage.png"_s));

        // And stepped down to the last hit.
        QAction up, down;
        HitViewNavigator nav(&view, &up, &down);
        nav.SetPosZero();
        for (int i = 0; i < 10 && down.isEnabled(); ++i) nav.DownerPos();
        QTest::qWait(300);
        QVERIFY(view.grab().save(shotFolder() + u"/hitpage-last.png"_s));
    }

    // A hit page saved as PDF holds the page's text, hits included; a file
    // that cannot be written is told, and nothing is left behind.
    void hitPageSavedAsPdf() {
        const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
        if (pdftotext.isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
        auto con = db::Connection::open(folder_ + u"/kitaplar.nd"_s);
        QVERIFY(con.ok());
        QVERIFY(HitPageBuilder(**con, folder_).write(21, kWords, 1, false).ok());
        WebView view(folder_);
        view.resize(700, 500);
        view.show();
        view.navigate(pages::pageFilePath(folder_));
        QVERIFY(view.waitForLoad());

        QList<std::pair<QString, QString>> notices;
        view.setFailureNotice([&](const QString& title, const QString& text) {
            notices.append({title, text});
        });
        QTemporaryDir out;
        const QString good = out.path() + u"/Üç Kelime"_s;  // the suffix is added
        const QString bad = out.path() + u"/yok/klasör/sayfa.pdf"_s;
        for (const QString& chosen : {good, bad}) {
            view.setPdfDialog([&](const QString&) { return chosen; });
            QSignalSpy saved(&view, &WebView::pdfSaved);
            view.savePdfAs();
            QVERIFY(saved.wait(30000));
            QCOMPARE(saved.first().at(1).toBool(), chosen == good);
        }
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first, u"Yazma Hatası"_s);
        QVERIFY(notices.first().second.contains(u"sayfa.pdf"_s));
        QVERIFY(!QFile::exists(bad));

        QProcess text;
        text.start(pdftotext, {u"-enc"_s, u"UTF-8"_s, good + u".pdf"_s, u"-"_s});
        QVERIFY(text.waitForFinished(30000));
        QCOMPARE(text.exitCode(), 0);
        const QString extracted = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString& expected :
             {u"0. paragraf: sabır ve şükür"_s, u"hikmet"_s, u"ilim"_s, u"89. paragraf"_s})
            QVERIFY2(extracted.contains(expected), qPrintable(expected));
    }

    // The result tree's click through the main window.
    void hitPageThroughTheMainWindow() {
        MainWindow w(folder_);
        QVERIFY(w.mdi->load());
        KitaplarMDI& m = *w.mdi;
        HitPageClick click(m, records_, w.controls());

        const HitPageClick::Outcome out = click.NodeClick(topicNode(21));
        QVERIFY(out.hitPageShown);
        QCOMPARE(out.hitCount, 7);
        frm_Icerik* c = m.contentWindow();
        QVERIFY(c && c->topicViewShown());
        QCOMPARE(c->windowTitle(), u"İçerik Penceresi - Üç Kelime"_s);
        QCOMPARE(testing::parts(m).StatusBar1->panelText(3),
                 u"Seçili başlıkta bulunan kelime sayısı: 7"_s);
        QVERIFY(testing::parts(m).StatusBar1->isPanelVisible(3));
        QVERIFY(testing::parts(m).prg_gosterge->isHidden() &&
                testing::parts(m).lbl_tool->isHidden());
        QCOMPARE(testing::parts(m).lbl_tool->text(), u"Araştırılıyor..."_s);

        // Scrolled to the first hit, Up disabled, Down enabled.
        QAction* up = testing::parts(m).toolAction(u"Up");
        QAction* down = testing::parts(m).toolAction(u"Down");
        QVERIFY(!up->isEnabled() && down->isEnabled() && up->isVisible());
        QCOMPARE(m.PosList().size(), 7);
        QCOMPARE(hitPlace(*c->wb_Icerik, kPageOrder[0]), QString());

        // Down walks the hits from the top down.
        for (int i = 1; i <= 2; ++i) {
            m.DownerPos();
            QCOMPARE(hitPlace(*c->wb_Icerik, kPageOrder[i]), QString());
        }
        // After buyult Down goes on from the same hit.
        m.ChangePageFontSize(+1);
        QCOMPARE(m.PosIndex(), 2);
        m.DownerPos();
        QCOMPARE(m.PosIndex(), 3);
        QCOMPARE(hitPlace(*c->wb_Icerik, kPageOrder[3]), QString());

        // A page without hits: both buttons disabled.
        click.NodeClick(topicNode(22));
        QVERIFY(!up->isEnabled() && !down->isEnabled());
        QCOMPARE(testing::parts(m).StatusBar1->panelText(3),
                 u"Seçili başlıkta bulunan kelime sayısı: 0"_s);

        // A book node: the home page.
        ClickedNode book = topicNode(21);
        book.tag.clear();
        book.parentKey = u"ana1_0"_s;
        click.NodeClick(book);
        QVERIFY(!c->topicViewShown());
    }

    // Each new page in the page file opens at its own place, not where the last
    // one was scrolled: a hit page at its first hit, a summary at its top.
    void newPagesOpenAtTheirPlace() {
        MainWindow w(folder_);
        QVERIFY(w.mdi->load());
        KitaplarMDI& m = *w.mdi;
        HitPageClick click(m, records_, w.controls());
        frm_Icerik* c = nullptr;
        for (const qint64 topic : {21, 23}) {
            QVERIFY(click.NodeClick(topicNode(topic)).hitPageShown);
            c = m.contentWindow();
            QCOMPARE(hitPlace(*c->wb_Icerik, kPageOrder[0]), QString());
            QVERIFY(c->wb_Icerik->setScrollTop(m.PosList().back()));
        }

        const ClickedNode ozet = firstSummaryNode();
        for (int i = 0; i < 2; ++i) {
            click.NodeClick(ozet);
            QVERIFY(c->wb_Icerik->waitForLoad());
            QCOMPARE(c->wb_Icerik->scrollTop().value_or(-1), 0);
            QVERIFY(c->wb_Icerik->setScrollTop(1000));
            QCOMPARE(c->wb_Icerik->scrollTop().value_or(-1), 1000);
        }
    }

    // The summary node: passages of both topics, the stop panel gone at the end;
    // a failure shows "Hata" and leaves nothing of the summary on screen.
    void summaryThroughTheMainWindow() {
        MainWindow w(folder_);
        QVERIFY(w.mdi->load());
        KitaplarMDI& m = *w.mdi;
        HitPageClick click(m, records_, w.controls());

        ClickedNode ozet = firstSummaryNode();
        click.NodeClick(ozet);
        frm_Icerik* c = m.contentWindow();
        QCOMPARE(c->windowTitle(), u"İçerik Penceresi - ÖZET"_s);
        QVERIFY(c->topicViewShown());
        QVERIFY(w.stopper->isHidden());
        QVERIFY(testing::parts(m).prg_gosterge->isHidden());
        QCOMPARE(m.cursor().shape(), Qt::ArrowCursor);
        QVERIFY(c->wb_Icerik->waitForLoad());
        const QString html = c->wb_Icerik->documentHtml();
        QCOMPARE(html.count(u"HİKMET KİTABI"_s), 14);
        QTest::qWait(300);
        QVERIFY(c->wb_Icerik->grab().save(shotFolder() + u"/summary.png"_s));

        // No record for the run: the message, and nothing left on screen.
        ozet.runTag = ozet.grandparentTag = u"9"_s;
        w.stopper->OzetStop = true;
        click.NodeClick(ozet);
        QCOMPARE(w.messages.size(), 1);
        QCOMPARE(w.messages[0].title, u"Hata"_s);
        QVERIFY(w.messages[0].text.startsWith(u"5-"_s));
        QCOMPARE(w.messages[0].icon, QMessageBox::Critical);
        QVERIFY(w.stopper->isHidden());
        QVERIFY(!w.stopper->OzetStop);
        QVERIFY(testing::parts(m).prg_gosterge->isHidden() &&
                testing::parts(m).lbl_tool->isHidden());
        QCOMPARE(m.cursor().shape(), Qt::ArrowCursor);
    }

  private:
    static ClickedNode topicNode(qint64 konuId) {
        ClickedNode n;
        n.key = u"konu1_"_s + QString::number(konuId);
        n.text = u"Konu  (7 adet)"_s;
        n.tag = QString::number(konuId);
        n.hasParent = true;
        n.parentKey = u"kitap1_1"_s;
        n.runTag = n.grandparentTag = u"1"_s;
        return n;
    }

    // A main window on the fixture's folder with its own registry, messages recorded.
    struct MainWindow : testsupport::RecordingMainWindow {
        explicit MainWindow(const QString& folder) : RecordingMainWindow(folder) {
            stopper = new OzetStopper(mdi.get());
        }
        SearchTabControls controls() {
            SearchTabControls t;
            t.searchRunning = [] { return false; };
            t.order = [] { return search::SearchOrder::Kitap; };
            t.chk_TMK = &tmk;
            t.chk_HPI = &hpi;
            t.chk_FindWith = &findWith;
            t.txt_Bul = &txt;
            t.fraStopper = stopper;
            return t;
        }
        QCheckBox tmk, hpi, findWith;
        QLineEdit txt;
        QPointer<OzetStopper> stopper;
    };
};

int main(int argc, char** argv) {
    WebView::registerScheme();
    QApplication app(argc, argv);
    TestHitPageView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hitpageview.moc"
