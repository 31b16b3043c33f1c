// What the reader waits for in the main window, driven as a reader would:
//
//   lumora-bench-window --search DIR WORDS [RUNS]
//       RUNS Find clicks (3) on DIR's library: each run's wall time and the
//       longest pause of the event loop during it; then one run stopped with
//       "Dur" half-way through and the time from the click to the run's end.
//   lumora-bench-window --clicks DIR WORDS
//       one Find, then a click on the topic node with most hits (hit page
//       shown), on the first author's "Özet" node (summary shown) and on
//       that topic in the books tree (topic page shown); each three times.
//   lumora-bench-window --make-clicks DIR
//       a program folder with one topic of about 1 MB holding 10,000 hits
//       of "nur", "ilim" and "hikmet".
//
// Output lines are "name value_ms". The window is shown; run it under Xvfb.
#include "browser/frm_arama.h"
#include "browser/searchtab.h"
#include "browser/treeitems.h"
#include "db/connection.h"
#include "mainwindow/frm_icerik.h"
#include "mainwindow/kitaplarmdi.h"
#include "registry/reg_api.h"
#include "registry/registrystore.h"
#include "support/fixturelibrary.h"
#include "webview/webview.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace lumora;

namespace {

void say(const QString& name, double ms) {
    QTextStream(stdout) << name << ' ' << QString::number(ms, 'f', 1) << Qt::endl;
}

// Lets the window and the web engine finish what the last click started,
// as a reader reading the page would, before the next click is timed.
void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

int fail(const QString& message) {
    QTextStream(stderr) << message << Qt::endl;
    return 2;
}

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// The longest gap between two turns of the event loop while it runs: a
// precise 1 ms timer notes every turn it gets.
class StallMeter : public QObject {
  public:
    StallMeter() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, [this] {
            longest_ = std::max(longest_, msSince(since_));
            since_.start();
        });
    }
    void start() {
        longest_ = 0;
        since_.start();
        timer_.start();
    }
    double stop() {
        longest_ = std::max(longest_, msSince(since_));
        timer_.stop();
        return longest_;
    }

  private:
    QTimer timer_;
    QElapsedTimer since_;
    double longest_ = 0;
};

// The main window on a program folder, its messages written to stderr.
struct Window {
    explicit Window(const QString& folder)
        : store(folder + u"/bench-registry.db"_s, folder + u"/bench-autostart"_s), api(store) {
        mdi =
            std::make_unique<KitaplarMDI>(folder, [](KitaplarMDI& m) { return new frm_Arama(m); });
        mdi->setRegistry(&api);
        mdi->messenger().setHandler([](QWidget*, const Messenger::Message& m) {
            QTextStream(stderr) << m.title << ": " << m.text << Qt::endl;
            return QMessageBox::Ok;
        });
    }
    frm_Arama* arama() const { return static_cast<frm_Arama*>(mdi->browserWindow()); }
    SearchTab* tab() const { return arama()->searchTab; }
    QTreeWidget* results() const { return arama()->tvw_Kitaplar_Bul; }
    bool open() {
        if (!mdi->load() || !tab()) return false;
        mdi->resize(1280, 900);
        mdi->show();
        arama()->showTab(1);
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return true;
    }
    void find(const QString& words) {
        tab()->chk_ClearResult->setChecked(true);
        arama()->txt_Bul->setText(words);
        tab()->cmd_Bul->click();
    }

    reg::RegistryStore store;
    reg::reg_api api;
    std::unique_ptr<KitaplarMDI> mdi;
};

// The count in a node's text: "... (1.234 adet)".
qint64 countOf(const QTreeWidgetItem* item) {
    const QString t = item->text(0);
    const qsizetype open = t.lastIndexOf(u'(');
    if (open < 0 || !t.endsWith(u" adet)"_s)) return -1;
    return t.mid(open + 1, t.size() - open - 7).remove(u'.').toLongLong();
}

// Resident memory in MB of a process, from /proc (0 when unreadable).
double residentMb(const QString& pid) {
    QFile status(u"/proc/"_s + pid + u"/status"_s);
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// This process's resident memory and that of the processes it started
// (the web engine's helpers), apart.
void sayMemory() {
    const QString self = QString::number(QCoreApplication::applicationPid());
    double helpers = 0;
    for (const QString& pid : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        QFile stat(u"/proc/"_s + pid + u"/stat"_s);
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // "pid (name) state ppid ...": the parent follows the closing parenthesis.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (rest.value(1) == self.toLatin1()) helpers += residentMb(pid);
    }
    say(u"rss_main_mb"_s, residentMb(self));
    say(u"rss_helpers_mb"_s, helpers);
}

int timeSearches(const QString& folder, const QString& words, int runs) {
    Window w(folder);
    if (!w.open()) return fail(u"Ana pencere açılamadı."_s);
    StallMeter stall;
    double longest = 0, fastest = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        stall.start();
        t.start();
        w.find(words);
        const double ms = msSince(t);
        longest = std::max(longest, stall.stop());
        fastest = std::min(fastest, ms);
        say(u"search_ms"_s, ms);
    }
    say(u"stall_ms"_s, longest);
    int topics = 0;
    for (QTreeWidgetItem* item : TreeItems::all(w.results()))
        topics += TreeItems::key(item).startsWith(u"konu");
    say(u"listed_topics"_s, topics);
    sayMemory();

    // Stop half-way through a run as long as the others: from the click on
    // "Dur" to the end of the run.
    QElapsedTimer sinceStop;
    QTimer stopTimer;
    stopTimer.setSingleShot(true);
    stopTimer.setTimerType(Qt::PreciseTimer);
    stopTimer.setInterval(std::max(1, int(fastest / 2)));
    QObject::connect(&stopTimer, &QTimer::timeout, w.mdi.get(), [&] {
        sinceStop.start();
        w.tab()->cmdDur->click();
    });
    stopTimer.start();
    w.find(words);
    if (!sinceStop.isValid()) return fail(u"Arama durdurulamadan bitti; durdurma ölçülemedi."_s);
    say(u"stop_ms"_s, msSince(sinceStop));
    return 0;
}

// With LUMORA_BENCH_SHOTS set to a folder, the main window as the reader saw
// it after a timed click, for looking at what was timed.
void shoot(const Window& w, const QString& name) {
    const QString folder = qEnvironmentVariable("LUMORA_BENCH_SHOTS");
    if (folder.isEmpty()) return;
    settle(300);
    w.mdi->grab().save(QDir(folder).filePath(name + u".png"_s));
}

int timeClicks(const QString& folder, const QString& words) {
    Window w(folder);
    if (!w.open()) return fail(u"Ana pencere açılamadı."_s);
    w.find(words);
    QTreeWidgetItem *topic = nullptr, *summary = nullptr;
    for (QTreeWidgetItem* item : TreeItems::all(w.results())) {
        const QString key = TreeItems::key(item);
        if (key.startsWith(u"ozet") && !summary) summary = item;
        if (key.startsWith(u"konu") && (!topic || countOf(item) > countOf(topic))) topic = item;
    }
    if (!topic || !summary) return fail(u"Sonuç ağacında konu yok."_s);
    say(u"clicked_topic_hits"_s, double(countOf(topic)));
    const QString konuId = TreeItems::tag(topic);
    for (int i = 0; i < 3; ++i) {
        settle(1000);
        QElapsedTimer t;
        t.start();
        emit w.results()->itemClicked(topic, 0);
        w.mdi->contentWindow()->wb_Icerik->waitUntilShown();
        say(u"hitpage_ms"_s, msSince(t));
        if (i == 0) shoot(w, u"hitpage"_s);
        settle(1000);
        t.start();
        emit w.results()->itemClicked(summary, 0);
        w.mdi->contentWindow()->wb_Icerik->waitUntilShown();
        say(u"summary_ms"_s, msSince(t));
        if (i == 0) shoot(w, u"summary"_s);
    }

    // The same topic from the books tree.
    w.arama()->showTab(0);
    QTreeWidgetItem* node = nullptr;
    for (QTreeWidgetItem* item : TreeItems::all(w.arama()->tvw_Kitaplar))
        if (item->parent() && item->childCount() == 0 && TreeItems::tag(item) == konuId)
            node = item;
    if (!node) return fail(u"Kitaplar ağacında konu yok."_s);
    w.arama()->tvw_Kitaplar->setCurrentItem(node);
    for (int i = 0; i < 3; ++i) {
        settle(1000);
        QElapsedTimer t;
        t.start();
        emit w.arama()->tvw_Kitaplar->itemClicked(node, 0);
        w.mdi->contentWindow()->wb_Icerik->waitUntilShown();
        say(u"topic_ms"_s, msSince(t));
        if (i == 0) shoot(w, u"topic"_s);
    }
    return 0;
}

// One topic of about 1 MB with 10,000 hits among filler words, in paragraphs.
int makeClicks(const QString& folder) {
    const QStringList hitWords = {u"nur"_s, u"ilim"_s, u"hikmet"_s};
    const QStringList filler = {u"ve"_s,    u"bir"_s,   u"insan"_s, u"kalp"_s,         u"akıl"_s,
                                u"gönül"_s, u"söz"_s,   u"yol"_s,   u"zaman"_s,        u"dünya"_s,
                                u"sabır"_s, u"şükür"_s, u"için"_s,  u"<b>önemli</b>"_s};
    QRandomGenerator rng(7);
    QString text = u"<P>"_s;
    constexpr int kWords = 150000, kHits = 10000;
    std::vector<bool> hitAt(kWords, false);
    for (int placed = 0; placed < kHits;) {
        const auto i = size_t(rng.bounded(kWords));
        if (!hitAt[i]) hitAt[i] = true, ++placed;
    }
    for (int i = 0; i < kWords; ++i) {
        text +=
            hitAt[size_t(i)] ? hitWords.at(rng.bounded(3)) : filler.at(rng.bounded(filler.size()));
        text += rng.bounded(18) == 0 ? (rng.bounded(3) == 0 ? u"</P><P>"_s : u".<br>"_s) : u" "_s;
    }
    text += u"</P>"_s;
    QDir(folder).removeRecursively();
    testsupport::FixtureLibrary lib(folder);
    lib.author(1, u"Nurdemli"_s).book(7, 1, u"BÜYÜK KİTAP"_s);
    lib.topic(21, 7, u"Büyük Konu"_s, text);
    for (int i = 0; i < 50; ++i)
        lib.topic(100 + i, 7, u"Kısa Konu "_s + QString::number(i + 1),
                  u"<P>nur ve ilim, hikmet ile.</P>"_s);
    testsupport::FixtureLibrary::writePageAssets(folder);
    QTextStream(stdout) << "made " << folder << ": one topic of " << text.size()
                        << " characters with " << kHits << " hits" << Qt::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    WebView::registerScheme();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    const QString folder = args.size() > 2 ? QDir(args[2]).absolutePath() : QString();
    if (mode == u"--make-clicks" && !folder.isEmpty()) return makeClicks(folder);
    if (mode == u"--search" && args.size() >= 4)
        return timeSearches(folder, args[3], args.size() > 4 ? args[4].toInt() : 3);
    if (mode == u"--clicks" && args.size() >= 4) return timeClicks(folder, args[3]);
    return fail(
        u"kullanım: lumora-bench-window --search KLASÖR KELİMELER [TEKRAR] | "
        u"--clicks KLASÖR KELİMELER | --make-clicks KLASÖR"_s);
}
