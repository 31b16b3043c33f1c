// Searches over a library whose pages in the middle of the file are
// overwritten with garbage: the search ends with the reader told why, never
// with a shorter result that passes for the whole one; lumora-cli exits 2.
#include "library/librarydb.h"
#include "search/kelimekontbuilder.h"
#include "search/searchrun.h"
#include "search/searchsession.h"
#include "search/topicreader.h"
#include "support/fixturelibrary.h"
#include "support/programrun.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "support/qstringprinter.h"

// ThreadSanitizer stops on a check of its own when Qt starts a process.
#if defined(__SANITIZE_THREAD__)
#define UNDER_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define UNDER_THREAD_SANITIZER 1
#endif
#endif

using namespace Qt::StringLiterals;
using namespace lumora;
using namespace lumora::search;
namespace ts = lumora::testsupport;

namespace {

constexpr int kTopics = 90;

const QString kFailed =
    u"Kitaplık dosyası bozuk; bazı bölümleri okunamıyor. Arama tamamlanamadı; sonuç "
    "gösterilmiyor."_s;

// How the library of a test is damaged.
enum class Damage {
    None,
    TextPages,     // overflow pages of tbl_Konu (4 KB pages): the texts the workers read
    TopicLeaves,   // leaf pages of tbl_Konu holding whole texts (64 KB pages): the keys' join
    SpecialWords,  // the page of tbl_KelimeKont: the word list's completion
};

using CliRun = lumora::testsupport::ProgramRun;

class DamagedSearch : public ::testing::Test {
  protected:
    void make(Damage damage) {
        ASSERT_TRUE(dir.isValid());
        ts::buildLongLibrary(dir.path(), kTopics, damage == Damage::TopicLeaves ? 65536 : 4096);
        const QString path = library::libraryPath(dir.path());
        if (damage == Damage::SpecialWords) {
            auto con = db::Connection::open(path);
            ASSERT_TRUE(con.ok());
            for (int i = 0; i < 200; ++i)
                ASSERT_TRUE((*con)
                                ->execute(u"insert into tbl_KelimeKont (KelimeKontYazili, "
                                          "KelimeKontAra) values (?, ?)"_s,
                                          {QString(u"deniz"_s + QString::number(i)),
                                           QString(u"denîz"_s + QString::number(i))})
                                .ok());
        }
        switch (damage) {
            case Damage::None:
                break;
            case Damage::TextPages:
                ts::overwritePages(
                    path, ts::middleOf(ts::pagesOf(path, u"tbl_Konu"_s, u"overflow"_s), 3));
                break;
            case Damage::TopicLeaves: {
                const auto leaves = ts::pagesOf(path, u"tbl_Konu"_s, u"leaf"_s);
                ASSERT_GE(leaves.size(), 3u);
                ts::overwritePages(path, ts::middleOf(leaves, 1));
                break;
            }
            case Damage::SpecialWords:
                ts::overwritePages(path, ts::middleOf(ts::pagesOf(path, u"tbl_KelimeKont"_s), 1));
                break;
        }
        auto con = library::openLibrary(dir.path());
        ASSERT_TRUE(con.ok()) << con.error().message.toStdString();
        this->con = *con;
    }

    SearchOutcome search(const QString& text, SearchOrder order = SearchOrder::Kitap,
                         int chooserValue = 0) {
        SearchRun run(*con, records);
        SearchRunCallbacks cb;
        cb.nodeAdded = [this](const ResultNode&) { ++nodesShown; };
        run.setCallbacks(cb);
        SearchRequest request;
        request.strBul = request.searchBoxText = text;
        request.strSira = order;
        request.chooserValue = chooserValue;
        return run.listele(request);
    }

    CliRun cli(const QStringList& args) {
        return ts::runCli(QStringList{u"--folder"_s, dir.path()} + args);
    }

    static void expectFailed(const SearchOutcome& out) {
        EXPECT_EQ(out.end, SearchOutcome::End::Failed);
        EXPECT_TRUE(out.nodes.empty());
        EXPECT_EQ(out.listedTopics, 0);
        EXPECT_EQ(out.messageTitle, u"Okuma Hatası"_s);
        EXPECT_EQ(out.statusText, u"Arama tamamlanamadı."_s);
        const QStringList lines = out.message.split(u'\n');
        ASSERT_EQ(lines.size(), 2) << out.message.toStdString();
        EXPECT_EQ(lines[0], kFailed);
        EXPECT_TRUE(lines[1].startsWith(u"Ayrıntı: database disk image is malformed"_s))
            << lines[1].toStdString();
    }

    QTemporaryDir dir;
    db::ConnectionPtr con;
    RunRecords records;
    int nodesShown = 0;
};

}  // namespace

// The intact library lists every topic; that is what the damage must not
// pass for.
TEST_F(DamagedSearch, IntactLibraryListsEveryTopic) {
    make(Damage::None);
    const SearchOutcome out = search(u"deniz"_s);
    EXPECT_EQ(out.end, SearchOutcome::End::Listed);
    EXPECT_EQ(out.listedTopics, kTopics);
}

// Texts the workers cannot read end the run without a result, in both
// orders and for one author's scope.
TEST_F(DamagedSearch, UnreadableTextsEndTheRun) {
    make(Damage::TextPages);
    const auto unreadable = ts::unreadableTopics(dir.path());
    ASSERT_FALSE(unreadable.empty());
    ASSERT_LT(unreadable.size(), size_t(kTopics) / 2);
    expectFailed(search(u"deniz"_s));
    expectFailed(search(u"deniz"_s, SearchOrder::Konu));
    expectFailed(search(u"deniz"_s, SearchOrder::Kitap, 1999));
    // A book without damaged topics is searched as ever.
    int intactBooks = 0;
    for (qint64 book = 1; book <= 4; ++book) {
        bool damaged = false;
        for (const qint64 id : unreadable) damaged = damaged || 1 + (id - 1) % 5 == book;
        if (damaged) continue;
        ++intactBooks;
        const SearchOutcome one = search(u"deniz"_s, SearchOrder::Kitap,
                                         QString(u"1999"_s + QString::number(book)).toInt());
        EXPECT_EQ(one.end, SearchOutcome::End::Listed) << "book " << book;
        EXPECT_EQ(one.listedTopics, kTopics / 5);
    }
    EXPECT_GT(intactBooks, 0);
}

// Every number of workers, the caller's thread alone included, reports it.
TEST_F(DamagedSearch, EveryWorkerReportsAnUnreadableText) {
    make(Damage::TextPages);
    const QString keys =
        u"SELECT tbl_Konu.rowid, tbl_Konu.KonuID, tbl_KonuBaslik.KonuBaslik, "
        "tbl_KonuBaslik.KitapID, tbl_Kitaplar.KitapID, tbl_Kitaplar.KitapAdi FROM tbl_KonuBaslik "
        "INNER JOIN tbl_Kitaplar ON tbl_KonuBaslik.KitapID = tbl_Kitaplar.KitapID INNER JOIN "
        "tbl_Konu ON tbl_KonuBaslik.KonuID = tbl_Konu.KonuID ORDER BY tbl_KonuBaslik.KonuID"_s;
    const auto unreadable = ts::unreadableTopics(dir.path());
    for (const int workers : {-1, 1, 2, 4}) {
        SCOPED_TRACE(workers);
        TopicReader reader(
            *con, false, {},
            [](const TopicReader::Row&, TopicText&, TopicFinding& found, bool) {
                found.listed = true;
            },
            workers);
        auto rows = reader.queue(keys);
        ASSERT_TRUE(rows.ok()) << rows.error().message.toStdString();
        std::vector<qint64> failed;
        for (size_t r = rows->first; r < rows->second; ++r) {
            const qint64 id = reader.row(r).konuId;
            const TopicFinding& found = reader.next();
            if (found.error) {
                failed.push_back(id);
                EXPECT_FALSE(found.listed);
                EXPECT_TRUE(found.error->message.startsWith(u"Kitaplık dosyası bozuk;"_s));
                EXPECT_TRUE(found.error->message.contains(u"\nAyrıntı: "_s));
            } else {
                EXPECT_TRUE(found.listed) << id;
            }
        }
        reader.finish();
        EXPECT_EQ(failed, unreadable);
    }
}

// A leaf of the text table that cannot be read fails the topics' keys.
TEST_F(DamagedSearch, UnreadableKeysEndTheRun) {
    make(Damage::TopicLeaves);
    expectFailed(search(u"deniz"_s));
    expectFailed(search(u"deniz"_s, SearchOrder::Konu));
}

// Special forms that cannot be read would leave words unsearched.
TEST_F(DamagedSearch, UnreadableSpecialWordsEndTheRun) {
    make(Damage::SpecialWords);
    expectFailed(search(u"deniz"_s));
    EXPECT_EQ(nodesShown, 0);
}

// The session's Find: no result flag, no run in progress afterwards.
TEST_F(DamagedSearch, SessionKeepsNoResult) {
    make(Damage::TextPages);
    SearchSession session(*con, records);
    const auto answer = session.find(u"deniz"_s, {}, 0);
    ASSERT_TRUE(answer.has_value());
    const auto* out = std::get_if<SearchOutcome>(&*answer);
    ASSERT_NE(out, nullptr);
    expectFailed(*out);
    EXPECT_FALSE(session.state().running);
    EXPECT_FALSE(session.state().resultList);
}

// lumora-cli: nothing on standard output, the message on standard error,
// exit code 2; the intact library searched as ever.
TEST_F(DamagedSearch, CliExitsTwoWithTheMessage) {
#ifdef UNDER_THREAD_SANITIZER
    GTEST_SKIP() << "ThreadSanitizer cannot follow Qt's start of a process";
#endif
    make(Damage::None);
    CliRun intact = cli({u"search"_s, u"deniz"_s});
    EXPECT_EQ(intact.exitCode, 0) << intact.err.toStdString();
    EXPECT_TRUE(intact.out.contains(u"\"listed\":90"_s)) << intact.out.toStdString();

    const QString path = library::libraryPath(dir.path());
    con.reset();
    ts::overwritePages(path, ts::middleOf(ts::pagesOf(path, u"tbl_Konu"_s, u"overflow"_s), 3));
    for (const QStringList& args :
         {QStringList{u"search"_s, u"deniz"_s}, QStringList{u"search"_s, u"--tree"_s, u"deniz"_s},
          QStringList{u"search"_s, u"--order"_s, u"konu"_s, u"deniz"_s}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CliRun r = cli(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        const QStringList lines = r.err.trimmed().split(u'\n');
        ASSERT_EQ(lines.size(), 2) << r.err.toStdString();
        EXPECT_EQ(lines[0], kFailed);
        EXPECT_TRUE(lines[1].startsWith(u"Ayrıntı: database disk image is malformed"_s));
    }
}

// The special-word rebuild reads every text inside its transaction: texts
// it cannot read leave the old rows, and it says why.
TEST_F(DamagedSearch, SpecialWordRebuildKeepsTheOldRows) {
    make(Damage::None);
    ASSERT_TRUE(con->execute(u"insert into tbl_KelimeKont (KelimeKontYazili, KelimeKontAra) "
                             "values ('eski', 'eskî')"_s)
                    .ok());
    con.reset();
    const QString path = library::libraryPath(dir.path());
    ts::overwritePages(path, ts::middleOf(ts::pagesOf(path, u"tbl_Konu"_s, u"overflow"_s), 3));
    auto opened = library::openLibrary(dir.path());
    ASSERT_TRUE(opened.ok());
    con = *opened;
    const auto rows = KelimeKontBuilder::rebuild(*con);
    ASSERT_FALSE(rows.ok());
    const QStringList lines = rows.error().message.split(u'\n');
    ASSERT_EQ(lines.size(), 2) << rows.error().message.toStdString();
    EXPECT_EQ(lines[0],
              u"Özel kelimeler belirlenemedi: Kitaplık dosyası bozuk; bazı bölümleri okunamıyor. "
              "Değişiklikler kaydedilmedi."_s);
    EXPECT_TRUE(lines[1].startsWith(u"Ayrıntı: "_s));
    EXPECT_EQ(con->scalar(u"select group_concat(KelimeKontAra) from tbl_KelimeKont"_s)->toString(),
              u"eskî"_s);
}
