// Start-up time of the main reader, from the start of the process to a shown
// main window with the books tree filled.
//
//   lumora-bench-startup --generate DIR [TOPICS]   a program folder with a library
//                                                  of TOPICS topics (20000)
//   lumora-bench-startup --measure DIR             one timed start on DIR
//
// Each measurement is a process of its own, so the browser engine starts cold
// as it does for a reader; run.sh beside this file repeats it.
#include "browser/frm_arama.h"
#include "db/connection.h"
#include "mainwindow/kitaplarmdi.h"
#include "registry/reg_api.h"
#include "registry/registrystore.h"
#include "webview/webview.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QWindow>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

int fail(const QString& message) {
    QTextStream(stderr) << message << Qt::endl;
    return 1;
}

// Authors of 20 books each, books of 200 topics each: 5 authors for 20,000.
int generate(const QString& folder, int topics) {
    constexpr int kTopicsPerBook = 200;
    constexpr int kBooksPerAuthor = 20;
    QDir().mkpath(folder + u"/OKU"_s);
    QFile::remove(folder + u"/kitaplar.nd"_s);
    auto opened = lumora::db::Connection::open(folder + u"/kitaplar.nd"_s,
                                               lumora::db::OpenMode::CreateIfMissing);
    if (!opened) return fail(opened.error().message);
    lumora::db::Connection& con = **opened;
    const QString schema[] = {
        u"create table tbl_Yazar (YazarID integer primary key, Yazar text)"_s,
        u"create table tbl_Kitaplar (KitapID integer primary key, KitapAdi text, YazarID integer, "
        u"KitapSiraID integer)"_s,
        u"create table tbl_KonuBaslik (KonuID integer primary key, KitapID integer, "
        u"KonuBaslik text, Konu_Sira integer)"_s,
        u"create table tbl_Konu (KonuNo integer primary key, KonuID integer, Konu text, "
        u"Konu_Bolum, Konu_Show integer default 0)"_s,
        u"create table tbl_KelimeKont (KelimeKontID integer primary key, KelimeKontYazili text, "
        u"KelimeKontAra text)"_s,
        u"create table tbl_scripts (ScriptID integer primary key, Script text)"_s,
        u"create index ix_Kitaplar_Yazar on tbl_Kitaplar (YazarID, KitapSiraID)"_s,
        u"create index ix_KonuBaslik_Kitap on tbl_KonuBaslik (KitapID, Konu_Sira)"_s,
    };
    lumora::db::Transaction tx(con);
    for (const QString& sql : schema)
        if (auto r = con.execute(sql); !r) return fail(r.error().message);
    con.execute(u"insert into tbl_scripts values (1, '')"_s);
    const QString text =
        u"<P>Nur ve ilim üzerine bir konu metni; çığır, şölen, ağaç, ırmak.</P>"_s.repeated(8);
    const int books = (topics + kTopicsPerBook - 1) / kTopicsPerBook;
    int konuId = 0;
    for (int b = 1; b <= books; ++b) {
        const int yazarId = (b - 1) / kBooksPerAuthor + 1;
        if ((b - 1) % kBooksPerAuthor == 0)
            con.execute(u"insert into tbl_Yazar values (?, ?)"_s,
                        {yazarId, u"Yazar %1"_s.arg(yazarId)});
        con.execute(u"insert into tbl_Kitaplar values (?, ?, ?, ?)"_s,
                    {b, u"KİTAP NUMARA %1"_s.arg(b), yazarId, b});
        for (int t = 1; t <= kTopicsPerBook && konuId < topics; ++t) {
            ++konuId;
            con.execute(u"insert into tbl_KonuBaslik values (?, ?, ?, ?)"_s,
                        {konuId, b, u"KONU BAŞLIĞI %1"_s.arg(konuId), t});
            con.execute(u"insert into tbl_Konu (KonuID, Konu) values (?, ?)"_s, {konuId, text});
        }
    }
    if (auto r = tx.commit(); !r) return fail(r.error().message);
    QFile home(folder + u"/OKU/ND.htm"_s);
    if (!home.open(QIODevice::WriteOnly)) return fail(u"OKU/ND.htm yazılamadı"_s);
    home.write("<html><title>Giris</title><body><h1>Lumora</h1></body></html>");
    QTextStream(stdout) << "generated " << konuId << " topics in " << books << " books at "
                        << folder << Qt::endl;
    return 0;
}

// Notes the moment the books tree is first painted: the reader sees the window.
// Wall time includes waiting for the processor on a busy machine; the user-
// interface thread's own processor time does not.
qint64 threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

class FirstTreePaint : public QObject {
  public:
    explicit FirstTreePaint(QElapsedTimer& clock) : clock_(clock) {}
    qint64 at = -1;
    qint64 cpuAt = -1;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (at < 0 && event->type() == QEvent::Paint && watched->parent() &&
            watched->parent()->objectName() == u"tvw_Kitaplar") {
            at = clock_.elapsed();
            cpuAt = threadCpuMs();
        }
        return false;
    }

  private:
    QElapsedTimer& clock_;
};

int measure(const QString& folder, QElapsedTimer& sinceStart, int argc, char** argv) {
    lumora::WebView::registerScheme();
    QApplication app(argc, argv);
    const qint64 appReady = sinceStart.elapsed();
    FirstTreePaint treePaint(sinceStart);
    app.installEventFilter(&treePaint);
    lumora::KitaplarMDI mdi(folder,
                            [](lumora::KitaplarMDI& m) { return new lumora::frm_Arama(m); });
    // The install folder is recorded in a registry of the benchmark's own.
    lumora::reg::RegistryStore store(folder + u"/bench-registry.db"_s, folder + u"/autostart"_s);
    lumora::reg::reg_api registry(store);
    mdi.setRegistry(&registry);
    mdi.messenger().setHandler([](QWidget*, const lumora::Messenger::Message& m) {
        QTextStream(stderr) << m.title << ": " << m.text << Qt::endl;
        return QMessageBox::Ok;
    });
    if (!mdi.load()) return 1;
    const qint64 loaded = sinceStart.elapsed();
    while (treePaint.at < 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QTextStream(stdout) << "application " << appReady << " ms, tree shown " << treePaint.at
                        << " ms (interface thread's processor time " << treePaint.cpuAt
                        << " ms), load done (content window made) " << loaded << " ms" << Qt::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString folder =
        argc > 2 ? QDir(QString::fromLocal8Bit(argv[2])).absolutePath() : QString();
    if (mode == u"--generate" && !folder.isEmpty())
        return generate(folder, argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 20000);
    if (mode == u"--measure" && !folder.isEmpty()) return measure(folder, sinceStart, argc, argv);
    return fail(u"kullanım: lumora-bench-startup --generate KLASÖR [KONU] | --measure KLASÖR"_s);
}
