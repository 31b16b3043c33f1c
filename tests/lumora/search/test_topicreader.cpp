#include "search/positionrecord.h"
#include "search/topicreader.h"
#include "support/fixturelibrary.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "support/qstringprinter.h"

using namespace Qt::StringLiterals;
using namespace lumora::search;
using lumora::testsupport::FixtureLibrary;

namespace {

const QString kKeys =
    u"SELECT tbl_Konu.rowid, tbl_Konu.KonuID, tbl_KonuBaslik.KonuBaslik, tbl_KonuBaslik.KitapID, "
    "tbl_Kitaplar.KitapID, tbl_Kitaplar.KitapAdi FROM tbl_KonuBaslik INNER JOIN tbl_Kitaplar ON "
    "tbl_KonuBaslik.KitapID = tbl_Kitaplar.KitapID INNER JOIN tbl_Konu ON tbl_KonuBaslik.KonuID = "
    "tbl_Konu.KonuID WHERE tbl_Kitaplar.YazarID=%1 ORDER BY tbl_KonuBaslik.Konu_Sira"_s;

// Two authors with 150 and 90 topics of varied length; every seventh topic
// has no "x" and is not listed.
class TopicReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        lib = std::make_unique<FixtureLibrary>(dir.path());
        lib->author(1, u"Bir"_s).author(2, u"İki"_s).book(10, 1, u"A"_s).book(20, 2, u"B"_s);
        for (int id = 1; id <= 240; ++id) {
            const QString text = id % 7 ? QString(id * 37 % 500, u'ğ') + u"x"_s : u"yok"_s;
            lib->topic(lumora::testsupport::FixtureTopic(id, id <= 150 ? 10 : 20,
                                                         u"K"_s + QString::number(id), text)
                           .withSira(id));
        }
    }

    // The finding a topic must get: listed when it holds an "x", its bytes
    // as hits, its id as its piece of the record.
    static void examine(const TopicReader::Row& row, TopicText& text, TopicFinding& found, bool) {
        found.listed = text.utf8().contains('x');
        if (!found.listed) return;
        found.hits = text.utf8().size();
        found.positions = '#' + QByteArray::number(row.konuId);
    }
    static QString expected(qint64 id) {
        if (id % 7 == 0) return u"-"_s;
        return QString::number(id * 37 % 500 * 2 + 1) + u"#"_s + QString::number(id);
    }

    QTemporaryDir dir;
    std::unique_ptr<FixtureLibrary> lib;
};

TEST_F(TopicReaderTest, FindingsComeInQueuedOrderWithAnyNumberOfWorkers) {
    // Queued once, and twelve times over: the long queue is taken in runs
    // of every length up to the longest, and fills every slot.
    for (const size_t rounds : {size_t(1), size_t(12)}) {
        for (const int workers : {-1, 1, 2, 4}) {
            TopicReader reader(lib->con(), false, {}, examine, workers);
            for (size_t r = 0; r < rounds; ++r) {
                auto first = reader.queue(kKeys.arg(1));
                // Queued while the workers are busy with the first list.
                auto second = reader.queue(kKeys.arg(2));
                ASSERT_TRUE(first && second);
                EXPECT_EQ(*first, (std::pair<size_t, size_t>{240 * r, 240 * r + 150}));
                EXPECT_EQ(*second, (std::pair<size_t, size_t>{240 * r + 150, 240 * r + 240}));
            }
            for (size_t i = 0; i < 240 * rounds; ++i) {
                const TopicFinding& f = reader.next();
                const QString got =
                    f.listed ? QString::number(f.hits) + QString::fromLatin1(f.positions) : u"-"_s;
                ASSERT_EQ(got, expected(reader.row(i).konuId))
                    << "workers " << workers << ", rounds " << rounds;
                ASSERT_EQ(reader.row(i).konuId, qint64(i % 240) + 1);
            }
            EXPECT_FALSE(reader.next().listed);  // past the end
            reader.finish();
        }
    }
}

TEST_F(TopicReaderTest, CallerHelpsThenIsServedWhileWaitingAndFinishDropsTheRest) {
    // The worker's first batch holds a topic that stays busy until the
    // caller has been served: the caller examines later topics meanwhile,
    // and is served once no room is left to get ahead.
    std::atomic_int examined{0}, byCaller{0};
    std::atomic_bool served{false};
    TopicReader reader(
        lib->con(), false, {},
        [&](const TopicReader::Row& row, TopicText& text, TopicFinding& found, bool caller) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            if (row.konuId == 2 && !caller)
                while (!served && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++examined;
            byCaller += caller;
            examine(row, text, found, caller);
        },
        1);
    reader.setWhileWaiting([&] { served = true; }, std::chrono::milliseconds(5));
    // More topics than the slots hold, so that the caller runs out of room.
    constexpr int kLists = 10;
    for (int i = 0; i < kLists; ++i) ASSERT_TRUE(reader.queue(kKeys.arg(1)));
    // The worker takes the first batch before the caller asks.
    while (examined.load() == 0) std::this_thread::yield();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(reader.next().positions, '#' + QByteArray::number(i + 1));
    EXPECT_TRUE(served);
    EXPECT_GT(byCaller.load(), 0);
    reader.finish();
    EXPECT_LT(examined.load(), 150 * kLists);
    EXPECT_FALSE(reader.next().listed);
}

TEST(PositionRecord, PartsAndTextAcrossBlocks) {
    PositionRecord built;
    QByteArray whole;
    // Positions go down as well as up (a second word starts again from the
    // topic's beginning) and grow large.
    const std::vector<qint64> positions = {1, 22, 333, 7, 7, 4'000'000'000LL, 2};
    for (int author = 0; author < 3; ++author) {
        built.startAuthor();
        whole += '$';
        // The second author's part spans several blocks.
        for (int t = 0; t < (author == 1 ? 4000 : 3); ++t) {
            QByteArray piece;
            PositionRecord::PieceWriter writer(piece);
            writer.topic(t * 1000, {});
            whole += '#' + QByteArray::number(t * 1000);
            for (const qint64 p : positions) {
                writer.position(p);
                whole += ';' + QByteArray::number(p);
            }
            writer.flush();
            built.append(piece);
        }
    }
    EXPECT_EQ(built.text(), whole);
    const QList<QByteArray> parts = whole.split('$');
    for (int a = 0; a < 3; ++a) EXPECT_EQ(built.authorPart(a), parts.at(a + 1)) << a;
    EXPECT_FALSE(built.authorPart(3));
    EXPECT_FALSE(built.authorPart(-1));

    // Read back from text: what comes before the first "$" belongs to no author.
    for (const QByteArray& text : {"$#1;2$$#3;4"_ba, "#9;9$#1"_ba, ""_ba, "$"_ba}) {
        const PositionRecord r(text);
        EXPECT_EQ(r.text(), text);
        const QList<QByteArray> p = text.split('$');
        for (int a = 0; a + 1 < p.size(); ++a)
            EXPECT_EQ(r.authorPart(a), p.at(a + 1)) << text.toStdString();
        EXPECT_FALSE(r.authorPart(int(p.size()) - 1)) << text.toStdString();
    }
}

}  // namespace
