// Time from a click to the written page: the hit page of a 1 MB topic with
// 10,000 hits, and the summary of an author with 10,000 hits (spread over
// 100 topics, and all in that one topic). The library is generated in a
// temporary folder.
#include "db/connection.h"
#include "hitpages/hitpagebuilder.h"
#include "hitpages/ozetbuilder.h"
#include "pages/pagefile.h"
#include "pages/pagepaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace Qt::StringLiterals;
using namespace lumora;

namespace {

// No filler word contains one of these, and none contains another, so a plain substring search
// over a generated text finds exactly the hits that were placed.
const QStringList kWords = {u"nur"_s, u"ilim"_s, u"hikmet"_s};
const QStringList kFiller = {u"ve"_s,
                             u"bir"_s,
                             u"insan"_s,
                             u"kalp"_s,
                             u"akıl"_s,
                             u"gönül"_s,
                             u"söz"_s,
                             u"yol"_s,
                             u"zaman"_s,
                             u"dünya"_s,
                             u"sabır"_s,
                             u"şükür"_s,
                             u"Allah'ın"_s,
                             u"&quot;dedi&quot;"_s,
                             u"<b>önemli</b>"_s,
                             u"için"_s};

// A topic text of about `size` characters in paragraphs, with `hits` of the
// searched words among the filler words.
QString topicText(QRandomGenerator& rng, qsizetype size, int hits) {
    // Counts a filler word and its separator as seven characters: a size of 1,000,000 gives
    // 142,857 filler words. The hits come on top, so the length is only near size.
    const qsizetype fillerWords = size / 7;
    std::vector<bool> hitAt(size_t(fillerWords + hits), false);
    // Draws again when the slot is taken, so exactly hits slots end up marked. It ends because the
    // vector has room for all hits beside the filler words.
    for (int placed = 0; placed < hits;) {
        const auto i = size_t(rng.bounded(int(hitAt.size())));
        if (!hitAt[i]) hitAt[i] = true, ++placed;
    }
    QString t;
    t.reserve(size + hits * 8);
    t += u"<P>"_s;
    for (size_t i = 0; i < hitAt.size(); ++i) {
        t += hitAt[i] ? kWords.at(rng.bounded(kWords.size()))
                      : kFiller.at(rng.bounded(kFiller.size()));
        // Every word gets a separator, so two words never run together. About one in 18 ends a
        // sentence or paragraph, and a third of those start a new paragraph.
        t += rng.bounded(18) == 0 ? (rng.bounded(3) == 0 ? u"</P><P>"_s : u".<br>"_s) : u" "_s;
    }
    t += u"</P>"_s;
    return t;
}

// Where the run would have recorded the hits: each word in list order.
QString positionsOf(qint64 konuId, const QString& text) {
    // Builds one topic's part of a record: # and the id, then ; and a position for each match.
    // Positions count from 1 and ascend only within a word: the text "ilim nur" as topic 1 gives
    // #1;6;1, because nur is looked for first.
    QString r = u"#"_s + QString::number(konuId);
    for (const QString& w : kWords)
        for (qsizetype i = text.indexOf(w); i >= 0; i = text.indexOf(w, i + w.size()))
            r += u";"_s + QString::number(i + 1);
    return r;
}

// Leaves the process at the first failed step, so report prints no time for work that did not
// succeed.
void must(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "bench: %s\n", what);
        std::exit(1);
    }
}

// Takes a copy, so sorting leaves the caller's list alone. The list must not be empty; with an
// even count the upper middle value is returned, the fourth smallest of six.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Wall time and the process's CPU time (the machine may be shared).
void report(const char* what, const std::function<void()>& run, int times = 7) {
    // times must be at least 2: the first run is split off and median needs a value among the
    // rest. The default of 7 leaves six.
    std::vector<double> wall, cpu;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer t;
        const double c0 = cpuMs();
        t.start();
        run();
        wall.push_back(double(t.nsecsElapsed()) / 1e6);
        cpu.push_back(cpuMs() - c0);
    }
    // The first run pays for growing the process's memory; the rest are later clicks.
    const double firstWall = wall.front(), firstCpu = cpu.front();
    wall.erase(wall.begin()), cpu.erase(cpu.begin());
    std::printf("%-56s first %6.1f ms (cpu %6.1f)  then median %6.1f ms (cpu %6.1f)\n", what,
                firstWall, firstCpu, median(wall), median(cpu));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    must(dir.isValid(), "no temporary folder");
    QDir(dir.path()).mkpath(u"OKU"_s);
    auto opened =
        db::Connection::open(dir.path() + u"/kitaplar.nd"_s, db::OpenMode::CreateIfMissing);
    must(opened.ok(), "cannot create the library");
    db::Connection& con = **opened;
    // Runs in list order: the tables have to exist before the index and the inserts. With
    // synchronous off SQLite does not wait for the disk, which a throwaway library can afford.
    for (const char16_t* sql :
         {u"pragma synchronous = off",
          u"create table tbl_Yazar (YazarID integer primary key, Yazar text)",
          u"create table tbl_Kitaplar (KitapID integer primary key, KitapAdi text, YazarID integer,"
          u" KitapSiraID integer)",
          u"create table tbl_KonuBaslik (KonuID integer primary key, KitapID integer, KonuBaslik "
          u"text, Konu_Sira integer)",
          u"create table tbl_Konu (Konu_No integer primary key autoincrement, KonuID integer, Konu "
          u"text, Konu_Bolum, Konu_Show integer default 0)",
          u"create index ix_Konu on tbl_Konu (KonuID)",
          u"create table tbl_scripts (ScriptID integer primary key, Script text)",
          u"insert into tbl_Yazar values (1, 'Nurdemli'), (2, 'İkinci Yazar')",
          u"insert into tbl_Kitaplar values (1, 'BÜYÜK KİTAP', 1, 1), (2, 'KÜÇÜK KONULAR', 2, 2)"})
        must(con.execute(QString::fromUtf16(sql)).ok(), "schema");
    must(con.execute(u"insert into tbl_scripts values (1, ?)"_s,
                     {QVariant(u"<script>"_s + QString(2000, u'x') + u"</script>"_s)})
             .ok(),
         "scripts");

    // The fixed seed gives the same library on each run. The texts share this one generator, so an
    // added draw changes the texts made after it.
    QRandomGenerator rng(42);
    auto addTopic = [&](qint64 id, qint64 kitap, const QString& text) {
        must(con.execute(u"insert into tbl_KonuBaslik values (?, ?, ?, ?)"_s,
                         {id, kitap, QVariant(u"Konu "_s + QString::number(id)), id})
                 .ok(),
             "title");
        must(con.execute(u"insert into tbl_Konu (KonuID, Konu) values (?, ?)"_s,
                         {id, QVariant(text)})
                 .ok(),
             "topic");
    };
    const QString big = topicText(rng, 1'000'000, 10'000);
    addTopic(1, 1, big);
    QString author2 = u"$"_s;
    // A hundred topics of 100 hits make 10,000, as many as the big topic holds, so the two
    // summaries at the end differ in spread rather than in the number of hits.
    for (qint64 id = 100; id < 200; ++id) {
        const QString t = topicText(rng, 10'000, 100);
        addTopic(id, 2, t);
        author2 += positionsOf(id, t);
    }
    search::RunRecord run;
    run.words = kWords;
    run.highestIndex = int(kWords.size()) - 1;
    // One $ opens each author's section: the big topic's section comes first, then that of topics
    // 100 to 199. The record holds just digits and the signs $, # and ;, so Latin-1 loses nothing.
    run.positionRecord =
        search::PositionRecord((u"$"_s + positionsOf(1, big) + author2).toLatin1());

    std::printf("1 MB topic: %lld characters, %lld recorded hits\n", qlonglong(big.size()),
                qlonglong(positionsOf(1, big).count(u';')));
    hitpages::HitPageBuilder builder(con, dir.path());
    int count = 0;
    report("hit page, 1 MB topic, 3 words, 10,000 hits (to the file)", [&] {
        const auto page = builder.write(1, kWords, 1, false);
        must(page.ok(), "hit page not written");
        count = page->hitCount;
    });
    std::printf("  coloured hits: %d\n", count);
    // Where the time goes.
    report("  of which: colouring the text in memory",
           [&] { hitpages::HitHighlighter(kWords, 1, false).highlight(big); });
    // Filled by the next report and read by the two after it, so those three have to keep their
    // order.
    QString html;
    report("  of which: reading, colouring, page in memory",
           [&] { html = builder.build(1, kWords, 1, false).html; });
    report("  of which: Windows-1254 bytes of the page", [&] { pages::PageFile::bytes(html); });
    // This time includes the byte conversion measured just above, so the parts are not to be added
    // up.
    report("  of which: writing the page file (bytes, save, rename)", [&] {
        // write gives a value that tests true on failure, hence the negation.
        must(!pages::PageFile::write(pages::pageFilePath(dir.path()), html), "not written");
    });
    report("hit page, same, letter case observed",
           [&] { must(builder.write(1, kWords, 0, false).ok(), "hit page not written"); });
    report("hit page, same, whole words only",
           [&] { must(builder.write(1, kWords, 1, true).ok(), "hit page not written"); });

    hitpages::OzetBuilder ozet(con);
    // author is the index of a $ section in the record, counted from 0: 0 is the big topic's
    // author and 1 the one with 100 topics.
    auto summary = [&](int author) {
        const auto s = ozet.build(&run, author);
        must(std::holds_alternative<hitpages::OzetBuilder::Summary>(s), "summary failed");
        const QString& page = std::get<hitpages::OzetBuilder::Summary>(s).page;
        must(!pages::PageFile::write(pages::pageFilePath(dir.path()), page), "summary not written");
        return page.size();
    };
    qsizetype size = 0;
    report("summary, 100 topics of 10 KB, 10,000 hits (to the file)", [&] { size = summary(1); });
    std::printf("  page: %lld characters\n", qlonglong(size));
    report("summary, one 1 MB topic, 10,000 hits (to the file)", [&] { size = summary(0); });
    std::printf("  page: %lld characters\n", qlonglong(size));
    return 0;
}
