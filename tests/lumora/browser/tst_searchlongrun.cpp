// A long search run in the main window (offscreen): the tree fills in
// batches while the run goes on, yet ends up node for node as the run
// without a window gives it (what lumora-cli prints); Stop during the run
// ends it with the controls, tree and status panels as after a finished run.
#include "browser/frm_arama.h"
#include "browser/searchtab.h"
#include "browser/treeitems.h"
#include "mainwindow/kitaplarmdi.h"
#include "mainwindow/statuspanels.h"
#include "search/runrecords.h"
#include "search/searchrun.h"
#include "support/fixturelibrary.h"
#include "support/mainparts.h"
#include "support/mainwindowfixture.h"
#include "webview/webview.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace lumora;

namespace {

constexpr int kBooks = 30, kTopicsPerBook = 200;

// Two authors, thirty books of 200 topics; "sabır" in most topics, so a
// run lists thousands of nodes and lasts long enough to be stopped.
void fill(testsupport::FixtureLibrary& lib) {
    lib.author(1, u"Nurdemli"_s).author(2, u"Başka Yazar"_s);
    const QString filler = u"<P>Gece uzun, yol uzun; insan bekler ve düşünür.</P>"_s.repeated(40);
    for (int b = 1; b <= kBooks; ++b) {
        lib.book(100 + b, b <= 20 ? 1 : 2, u"KİTAP "_s + QString::number(b));
        for (int t = 0; t < kTopicsPerBook; ++t) {
            const int id = b * 1000 + t;
            const QString hits = t % 7 == 3 ? QString() : u"<P>sabır "_s.repeated(1 + t % 5);
            lib.topic(testsupport::FixtureTopic(id, 100 + b, u"Konu "_s + QString::number(id),
                                                filler + hits + u"</P>"_s)
                          .withSira(kTopicsPerBook - t));
        }
    }
    testsupport::FixtureLibrary::writePageAssets(lib.folder());
}

int topicNodes(QTreeWidget* tree) {
    int n = 0;
    for (QTreeWidgetItem* item : TreeItems::all(tree))
        n += TreeItems::key(item).startsWith(u"konu");
    return n;
}

// A node as the tree shows it and as a run gives it, in one line.
QString line(const QTreeWidgetItem* item) {
    const QTreeWidgetItem* parent = item->parent();
    return TreeItems::key(item) + u'|' + (parent ? TreeItems::key(parent) : QString()) + u'|' +
           item->text(0) + u'|' + TreeItems::image(item) + u'|' + TreeItems::tag(item) + u'|' +
           QString::number(item->font(0).bold()) +
           QString::number(item->background(0).color() == QColor(0, 255, 0)) +
           QString::number(item->isExpanded() && item->childCount() > 0);
}

QString line(const search::ResultNode& n, bool hasChildren) {
    return n.key + u'|' + n.parentKey + u'|' + n.text + u'|' + n.image + u'|' + n.tag + u'|' +
           QString::number(n.bold) + QString::number(n.green) +
           QString::number(n.expanded && hasChildren);
}

}  // namespace

class TestSearchLongRun : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString folder_;
    // Each test's own window; the settings store beside the library stays
    // from one test to the next.
    std::unique_ptr<testsupport::RecordingMainWindow> window_;
    KitaplarMDI* mdi_ = nullptr;  // window_'s

    frm_Arama* arama() const { return window_->arama(); }
    SearchTab* tab() const { return arama()->searchTab; }
    QTreeWidget* results() const { return arama()->tvw_Kitaplar_Bul; }
    StatusPanels* status() const { return testing::parts(mdi_).StatusBar1; }
    void find(const QString& text) {
        arama()->txt_Bul->setText(text);
        tab()->cmd_Bul->click();
    }

    // The branch that a run without a window lists for the same request.
    QStringList headlessBranch(const QString& words, search::SearchOrder order, int run) {
        auto con = db::Connection::open(folder_ + u"/kitaplar.nd"_s);
        if (!con) return {u"no connection"_s};
        search::RunRecords records;
        for (int i = 1; i < run; ++i) records.nextRunNumber();
        search::SearchRun headless(**con, records);
        search::SearchRequest request;
        request.strBul = words;
        request.strSira = order;
        request.searchBoxText = words;
        const search::SearchOutcome out = headless.listele(request);
        QSet<QString> parents;
        for (const search::ResultNode& n : out.nodes) parents.insert(n.parentKey);
        QStringList lines;
        for (const search::ResultNode& n : out.nodes)
            lines.append(line(n, parents.contains(n.key)));
        return lines;
    }
    QStringList shownBranch(int top) {
        QStringList lines;
        for (const QTreeWidgetItem* item : TreeItems::withDescendants(results()->topLevelItem(top)))
            lines.append(line(item));
        return lines;
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        folder_ = dir_.path() + u"/Program"_s;
        testsupport::FixtureLibrary lib(folder_);
        fill(lib);
    }
    void init() {
        window_ = std::make_unique<testsupport::RecordingMainWindow>(folder_, dir_.path());
        mdi_ = window_->mdi.get();
        QVERIFY(mdi_->load());
        QVERIFY(tab());
        arama()->showTab(1);
        // Every topic served and shown, so that the watching timers see the
        // run under way however fast the machine is.
        tab()->setRunPacing(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    }
    void cleanup() {
        mdi_ = nullptr;
        window_.reset();
    }

    // The whole branch, by book and by title, node for node as the run
    // without a window lists it; nodes appeared while the run went on.
    void treeMatchesTheHeadlessRun() {
        int fewestShown = 0;  // the fewest topic nodes, more than none, seen during the run
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!arama()->searchRunning) return;
            const int shown = topicNodes(results());
            if (shown > 0 && (fewestShown == 0 || shown < fewestShown)) fewestShown = shown;
        });
        watch.start();
        find(u"sabır"_s);
        watch.stop();
        QVERIFY(window_->messages.isEmpty());
        QCOMPARE(results()->topLevelItemCount(), 1);
        const QStringList byBook = headlessBranch(u"sabır"_s, search::SearchOrder::Kitap, 1);
        QVERIFY(byBook.size() > kBooks * kTopicsPerBook / 2);
        QCOMPARE(shownBranch(0), byBook);
        const int listed = topicNodes(results());
        QVERIFY2(fewestShown > 0 && fewestShown < listed, qPrintable(QString::number(fewestShown)));
        QCOMPARE(status()->panelText(2),
                 u"Arama Sonucu: "_s + QString::number(listed) + u" başlık bulundu."_s);
        // The run keeps the book being filled in view: the last book is current.
        QCOMPARE(TreeItems::key(results()->currentItem()), u"kitap1_"_s + QString::number(kBooks));

        // By title with the window's own pacing: many nodes to a batch.
        tab()->setRunPacing(std::chrono::milliseconds(8), std::chrono::milliseconds(100));
        tab()->mnu_Sonuc->actions().at(0)->trigger();
        QCOMPARE(results()->topLevelItemCount(), 2);
        QCOMPARE(shownBranch(1), headlessBranch(u"sabır"_s, search::SearchOrder::Konu, 2));
    }

    // Stop while the tree fills: the run ends, the controls come back, and
    // the tree and panel 2 show exactly the topics listed until then.
    void stopDuringALongRun() {
        bool sawLocked = false, stopClicked = false;
        QTimer timer;
        timer.setInterval(0);
        connect(&timer, &QTimer::timeout, this, [&] {
            if (!arama()->searchRunning || topicNodes(results()) == 0) return;
            timer.stop();
            sawLocked = !results()->isEnabled() && !tab()->Frame1->isEnabled() &&
                        !testing::parts(mdi_).prg_gosterge->isHidden() &&
                        testing::parts(mdi_).lbl_tool->text() == u"Araştırılıyor..."_s &&
                        tab()->cmdDur->isVisibleTo(arama()) && tab()->cmd_Bul->isHidden();
            tab()->cmd_Bul_Click();  // ignored while running
            stopClicked = true;
            tab()->cmdDur->click();
        });
        timer.start();
        find(u"sabır"_s);
        QVERIFY(stopClicked);
        QVERIFY(sawLocked);
        QCOMPARE(tab()->runRecords().lastRunNumber(), 1);
        const int listed = topicNodes(results());
        const QStringList full = headlessBranch(u"sabır"_s, search::SearchOrder::Kitap, 1);
        const auto fullTopics = std::count_if(
            full.begin(), full.end(), [](const QString& l) { return l.startsWith(u"konu"_s); });
        QVERIFY2(listed > 0 && listed < fullTopics, qPrintable(QString::number(listed)));
        QCOMPARE(status()->panelText(2),
                 u"Arama Sonucu: "_s + QString::number(listed) + u" başlık bulundu."_s);
        QVERIFY(status()->isPanelVisible(2) && !status()->isPanelVisible(3));
        // Every listed node is in the tree with its final count.
        const QStringList shown = shownBranch(0);
        for (int i = 0; i < shown.size(); ++i) {
            if (!shown[i].startsWith(u"konu"_s)) continue;
            QVERIFY2(full.contains(shown[i]), qPrintable(shown[i]));
        }
        QVERIFY(tab()->cmd_Bul->isVisibleTo(arama()) && tab()->cmdDur->isHidden());
        QVERIFY(results()->isEnabled() && tab()->Frame1->isEnabled());
        QVERIFY(testing::parts(mdi_).prg_gosterge->isHidden() &&
                testing::parts(mdi_).lbl_tool->isHidden());
        QVERIFY(!arama()->searchRunning);
    }
};

int main(int argc, char** argv) {
    WebView::registerScheme();
    QApplication app(argc, argv);
    TestSearchLongRun test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_searchlongrun.moc"
