// Closing windows while work of theirs waits inside the event loop: an extra
// window being made, its hit measurement after a resize, the program's exit
// with extra windows open, and the main window during a search run.
#include "browser/searchtab.h"
#include "browser/treeitems.h"
#include "mainwindow/frm_icerik.h"
#include "mainwindow/frm_icerikn.h"
#include "support/mainparts.h"
#include "support/windowfixture.h"
#include "webview/webview.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace lumora;
using lumora::testwindows::MainFixture;

namespace {

constexpr int kSettleMs = 20000;

// Runs `then` once, on the watched object's first show.
class OnFirstShow : public QObject {
  public:
    OnFirstShow(QObject* watched, std::function<void()> then)
        : QObject(watched), then_(std::move(then)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && then_) std::exchange(then_, nullptr)();
        return false;
    }

  private:
    std::function<void()> then_;
};

// Counts how deeply its resize handler is entered; armed, the first resize
// asks for another one from the event loop.
class ResizeProbe : public frm_IcerikN {
  public:
    using frm_IcerikN::frm_IcerikN;
    bool armed = false;
    int depth = 0;
    int deepest = 0;
    int resizes = 0;

  protected:
    void resizeEvent(QResizeEvent* event) override {
        ++depth;
        deepest = std::max(deepest, depth);
        ++resizes;
        if (std::exchange(armed, false))
            QTimer::singleShot(0, this, [this] { resize(width() + 60, height()); });
        frm_IcerikN::resizeEvent(event);
        --depth;
    }
};

bool extraWindowShown() {
    const QWidgetList all = QApplication::topLevelWidgets();
    return std::any_of(all.begin(), all.end(),
                       [](QWidget* w) { return w->isVisible() && qobject_cast<frm_IcerikN*>(w); });
}

}  // namespace

class TestClosing : public QObject {
    Q_OBJECT

    std::unique_ptr<MainFixture> f_;
    KitaplarMDI& mdi() { return *f_->mdi; }

    void openTopic(const QString& key) { QVERIFY(f_->openTopic(key)); }

  private Q_SLOTS:
    void init() {
        f_ = std::make_unique<MainFixture>();
        QVERIFY(f_->mdi->load());
        openTopic(u"C1"_s);
    }
    void cleanup() { f_.reset(); }

    // The window, or the whole program, closed while the window waits for
    // its page to load, or once it is shown and its hits are looked for.
    void closedWhileBeingMade_data() {
        QTest::addColumn<bool>("program");
        QTest::addColumn<bool>("atShow");
        QTest::addRow("window, page loading") << false << false;
        QTest::addRow("window, page shown") << false << true;
        QTest::addRow("program, page loading") << true << false;
        QTest::addRow("program, page shown") << true << true;
    }
    void closedWhileBeingMade() {
        QFETCH(bool, program);
        QFETCH(bool, atShow);
        QPointer<frm_IcerikN> made;
        bool closeAsked = false;
        mdi().setNewWindowFactory([&](KitaplarMDI& m) {
            auto* w = new frm_IcerikN(m);
            made = w;
            // From the event loop, inside the wait that follows.
            auto closeSoon = [&, w] {
                QTimer::singleShot(0, &mdi(), [&, w = QPointer<frm_IcerikN>(w)] {
                    closeAsked = true;
                    if (program)
                        mdi().close();
                    else if (w)
                        w->close();
                });
            };
            if (atShow) {
                new OnFirstShow(w, closeSoon);
            } else {
                auto once = std::make_shared<bool>(false);
                connect(w->wb_Icerik, &WebView::readyStateChanged, w, [once, closeSoon] {
                    if (!std::exchange(*once, true)) closeSoon();
                });
            }
            return w;
        });
        mdi().toolbarClicked(u"New"_s);
        QVERIFY(closeAsked);
        QTRY_VERIFY_WITH_TIMEOUT(!made, kSettleMs);
        QVERIFY(!extraWindowShown());
        QVERIFY(!mdi().NewWindows.at(1));
        QCOMPARE(mdi().isUnloaded(), program);
        QCOMPARE(mdi().isVisible(), !program);
    }

    // "Çıkış" with a made extra window open: both go, no call on an empty slot.
    void exitWithAnExtraWindowOpen() {
        mdi().toolbarClicked(u"New"_s);
        QPointer<NewWindow> w = mdi().NewWindows.value(1);
        QVERIFY(w && w->isVisible());
        QTest::failOnWarning(QRegularExpression(u"null receiver"_s));
        testing::parts(mdi()).mnu_cik->trigger();
        QVERIFY(mdi().isUnloaded() && !mdi().isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!w, kSettleMs);
    }

    // A resize arriving while the hits are being measured after an earlier
    // one does not enter the resize handler again; the hits are measured.
    void resizeWhileMeasuring() {
        QVERIFY(mdi().contentWindow()->wb_Icerik->replaceDocument(
            u"<HEAD></HEAD><BODY><DIV style=\"height:3000px\">metin</DIV>"
            "<INPUT name=ggggittt0 style=\"position:absolute;top:900px\"></BODY>"_s));
        QPointer<ResizeProbe> probe;
        mdi().setNewWindowFactory([&](KitaplarMDI& m) {
            auto* w = new ResizeProbe(m);
            probe = w;
            return w;
        });
        mdi().toolbarClicked(u"New"_s);
        QVERIFY(probe && probe->isVisible());
        probe->deepest = probe->resizes = 0;
        probe->armed = true;
        probe->resize(probe->width() - 80, probe->height());
        QTRY_VERIFY_WITH_TIMEOUT(probe->resizes >= 2, kSettleMs);
        QTRY_COMPARE_WITH_TIMEOUT(probe->PosList().size(), 1, kSettleMs);
        QCOMPARE(probe->deepest, 1);
    }

    // The main window closed while a search runs is refused, as the browser
    // window refuses; once the run has ended it closes.
    void closeRefusedWhileSearching() {
        frm_Arama* arama = f_->arama();
        arama->showTab(1);
        arama->searchTab->setRunPacing(0ms, 0ms);
        arama->txt_Bul->setText(u"metni"_s);
        bool asked = false, duringRun = false, closed = true;
        QTimer::singleShot(0, &mdi(), [&] {
            asked = true;
            duringRun = arama->searchRunning;
            closed = mdi().close();
        });
        arama->searchTab->cmd_Bul_Click();
        QVERIFY(asked && duringRun);
        QVERIFY(!closed);
        QVERIFY(mdi().isVisible() && !mdi().isUnloaded() && mdi().connection());
        QVERIFY(!arama->searchRunning);
        QVERIFY(arama->tvw_Kitaplar_Bul->topLevelItemCount() > 0);
        QVERIFY(mdi().close());
        QVERIFY(mdi().isUnloaded() && !mdi().isVisible());
    }
};

QTEST_MAIN(TestClosing)
#include "tst_closing.moc"
