/*
 * Checks how the rotation picks a topic at opening, steps through its list, sizes the text and
 * writes the page file. The tests fill a library with one show count per topic, fix the clock to a
 * chosen second, call load() and compare the returned update, the page bytes and the counts in
 * tbl_Konu. The second picks the row in a list ordered by least shown, and load() adds one to that
 * topic's count. The count outlives the rotation object, so loops that open several rotations on
 * one library reset it between cases.
 */
#include "lumoratek/core/topicrotation.h"
#include "pages/pagefile.h"
#include "tekenv.h"
#include "text/windows1254.h"

#include <gtest/gtest.h>
#include <QDir>
#include <thread>

using lumora::tek::TopicRotation;
using lumora::tek::ViewUpdate;
using Kind = ViewUpdate::Kind;
using namespace Qt::StringLiterals;

namespace {

// Holds the clock at one second of the minute, which makes the starting row predictable; the hour
// and minute play no part in the expected rows.
TopicRotation::Clock at(int second) {
    return [second] { return QTime(10, 30, second); };
}

// The head of a page as the browser view hands it back, before and after a restyle.
QString viewMarkup(const QString& title, std::optional<int> styleSize = std::nullopt) {
    QString head = u"<HEAD><TITLE>"_s + title + u"</TITLE>"_s;
    // Without a size the head has no rule, as on a page just stepped to. With one it carries the
    // rule an earlier resize left, which the next resize has to replace rather than add to.
    if (styleSize) {
        head += u"\r\n<STYLE>td {font-size: "_s + QString::number(*styleSize) +
                u"px;font-family: Arial;}</STYLE>\r\n"_s;
    }
    return head + u"</HEAD><BODY bgcolor=#C0C0C0><P>metin</P></BODY>"_s;
}

class TopicRotationTest : public ::testing::Test {
  protected:
    // Copies the id out of the current row, or gives an empty optional when the cursor is off the
    // list. An empty optional never equals a number, so a missing row fails the comparison instead
    // of being dereferenced.
    std::optional<qint64> shownId(const TopicRotation& r) {
        const auto row = r.current();
        return row ? std::optional<qint64>(row->konuId) : std::nullopt;
    }
    TekEnv env;
};

TEST_F(TopicRotationTest, ClockChoosesAmongTheLeastShown) {
    // Topics 1-10 shown once, 11-70 never: the order is 11..70, then 1..10.
    std::vector<int> shows(70, 0);
    std::fill(shows.begin(), shows.begin() + 10, 1);
    env.library(shows);
    // The second is the row, counted from 0: second 0 gives topic 11 and second 59 gives 11 + 59 =
    // 70. Topics 1 to 10 sit in rows 60 to 69, which no second reaches.
    const struct {
        int second;
        qint64 konuId;
    } cases[] = {{0, 11}, {1, 12}, {59, 70}};
    for (const auto& c : cases) {
        TopicRotation r(env.con(), env.pageFile(), at(c.second));
        const ViewUpdate shown = r.load();
        EXPECT_EQ(shown.kind, Kind::Navigate) << c.second;
        EXPECT_EQ(shown.caption, u"Konu %1"_s.arg(c.konuId)) << c.second;
        EXPECT_EQ(shownId(r), c.konuId) << c.second;
        // Undoes the count load() has just added. The comparison yields 1 or 0 in SQLite, so
        // topics 1 to 10 return to one show and the rest to none; without this, the second case
        // would find a list starting at 12 and get topic 13.
        env.con().execute(u"update tbl_Konu set Konu_Show=KonuID<=10"_s);
    }
}

TEST_F(TopicRotationTest, ShortListWrapsAroundToARealTopic) {
    env.library({0, 0, 0, 0, 0});
    // The row is the second modulo the list length: 5 mod 5 is row 0, topic 1; 7 mod 5 is row 2,
    // topic 3; 59 mod 5 is row 4, topic 5.
    const struct {
        int second;
        qint64 konuId;
    } cases[] = {{4, 5}, {5, 1}, {7, 3}, {59, 5}};
    for (const auto& c : cases) {
        TopicRotation r(env.con(), env.pageFile(), at(c.second));
        EXPECT_EQ(r.load().kind, Kind::Navigate);
        EXPECT_EQ(shownId(r), c.konuId) << c.second;
        env.con().execute(u"update tbl_Konu set Konu_Show=0"_s);
    }
}

TEST_F(TopicRotationTest, EachOpeningCountsOnceAndSteppingNever) {
    env.library({0, 0, 0, 0});
    TopicRotation r(env.con(), env.pageFile(), at(1));
    ASSERT_EQ(r.load().kind, Kind::Navigate);
    EXPECT_EQ(env.shows(2), 1);
    EXPECT_EQ(env.totalShows(), 1);
    // From topic 2 the steps give 3, 4, off the end, 1, off the start, 1, off, 1, off, and 1
    // again. So the walk covers both ends as well as plain steps, and none of it may touch the
    // counts.
    for (QChar d : {u'N', u'N', u'N', u'N', u'P', u'P', u'P', u'P', u'P', u'N'}) r.KonuGoster(d);
    r.YaziBoyutla(+1, viewMarkup(u"Konu"_s));
    EXPECT_EQ(env.totalShows(), 1);

    r.unload();
    ASSERT_EQ(r.load().kind, Kind::Navigate);  // 1,3,4 unshown now: second 1 gives 3
    EXPECT_EQ(shownId(r), 3);
    EXPECT_EQ(env.shows(3), 1);
    EXPECT_EQ(env.totalShows(), 2);
}

TEST_F(TopicRotationTest, OrderStaysFixedWhileOpen) {
    env.library({0, 0, 0});
    TopicRotation r(env.con(), env.pageFile(), at(0));
    r.load();
    ASSERT_EQ(shownId(r), 1);  // now shown once: a new list would put it last
    EXPECT_EQ(r.KonuGoster(u'N').caption, u"Konu 2"_s);
    EXPECT_EQ(r.KonuGoster(u'N').caption, u"Konu 3"_s);
    EXPECT_EQ(r.KonuGoster(u'N').kind, Kind::Stay);
    EXPECT_EQ(r.KonuGoster(u'N').caption, u"Konu 1"_s);

    r.unload();
    r.load();
    EXPECT_EQ(shownId(r), 2);
}

// Off the list is a position of its own: current() is empty there, and the next step lands on the
// first topic in either direction. After leaving over the end, P therefore gives topic 1 and not
// the last one.
TEST_F(TopicRotationTest, SteppingPastEitherEnd) {
    env.library({0, 0, 0});
    const struct {
        int second;      // start row
        QChar offEnd;    // the step that leaves the list
        QChar nextStep;  // any step after it
    } cases[] = {{2, u'N', u'N'}, {2, u'N', u'P'}, {0, u'P', u'P'}, {0, u'P', u'N'}};
    for (const auto& c : cases) {
        TopicRotation r(env.con(), env.pageFile(), at(c.second));
        const QString caption = r.load().caption;
        const QByteArray page = env.pageBytes();
        // The step off the end leaves page and caption as they are ...
        EXPECT_EQ(r.KonuGoster(c.offEnd).kind, Kind::Stay);
        EXPECT_EQ(env.pageBytes(), page);
        EXPECT_FALSE(r.current());
        // ... and the next step, either way, shows the first topic.
        const ViewUpdate next = r.KonuGoster(c.nextStep);
        EXPECT_EQ(next.kind, Kind::Navigate);
        EXPECT_EQ(next.caption, u"Konu 1"_s);
        EXPECT_TRUE(env.pageBytes().contains("Konu 1"));
        // The start rows rely on the plain order 1, 2, 3, so the show counted in this case is
        // cleared.
        env.con().execute(u"update tbl_Konu set Konu_Show=0"_s);
    }
}

TEST_F(TopicRotationTest, TrayPageForm) {
    // Five shows push topic 1 behind topic 2, so row 0 is topic 2.
    env.library({5, 0});  // topic 2 is in book 32
    TopicRotation r(env.con(), env.pageFile(), at(0));
    ASSERT_EQ(r.load().caption, u"Konu 2"_s);
    const QByteArray page = env.pageBytes();
    // The page file is in Windows-1254, so it is decoded before Turkish letters are compared; the
    // plain ASCII ending is checked on the raw bytes.
    const QString text = lumora::text::fromWindows1254(page);
    // Stored names, book cell always the wider one, text as stored.
    EXPECT_TRUE(text.startsWith(u"<html><title>Konu 2</title><body "_s));
    EXPECT_TRUE(
        text.contains(u"<td width=60%><b><font color=#FFFFFF face=Arial size=3>"
                      u"<span >OTUZ İKİNCİ KİTAP</span>"_s));
    EXPECT_TRUE(text.contains(u"<td width=40% align=right>"_s));
    EXPECT_TRUE(text.contains(u"<span>Nurdemli</span>"_s));
    EXPECT_TRUE(text.contains(u"<font face=Arial><P>Metin 2: şğüİı</P><html></font>"_s));
    EXPECT_FALSE(text.contains(u"<script>"_s));
    EXPECT_FALSE(text.contains(u"<style>"_s));
    EXPECT_TRUE(page.endsWith("</table></html>\r\n"));
}

TEST_F(TopicRotationTest, TextSizeAcrossSteps) {
    env.library({0, 0, 0});
    TopicRotation r(env.con(), env.pageFile(), at(0));
    r.load();
    EXPECT_EQ(r.YaziBoyu(), 16);

    // Twice larger: the page file carries an 18-pixel rule.
    EXPECT_EQ(r.YaziBoyutla(+1, viewMarkup(u"Konu 1"_s)).caption, u"Konu 1"_s);
    EXPECT_TRUE(env.pageBytes().contains("<style>td {font-size: 17px;"));
    // The markup now holds the 17-pixel rule, and the page written from it must carry 18 with no
    // trace of 17.
    r.YaziBoyutla(+1, viewMarkup(u"Konu 1"_s, 17));
    EXPECT_EQ(r.YaziBoyu(), 18);
    EXPECT_TRUE(env.pageBytes().contains("<style>td {font-size: 18px;font-family: Arial;}"));
    EXPECT_FALSE(env.pageBytes().contains("17px"));

    // Another topic comes without the rule; the size goes on from 18.
    r.KonuGoster(u'N');
    EXPECT_FALSE(env.pageBytes().contains("<style>"));
    // This gives 18 - 1 = 17 although the markup has no rule, so the size is kept in the rotation
    // and not read back from the page.
    r.YaziBoyutla(-1, viewMarkup(u"Konu 2"_s));
    EXPECT_EQ(r.YaziBoyu(), 17);
    EXPECT_TRUE(env.pageBytes().contains("<style>td {font-size: 17px;"));

    // A page that could not be read changes nothing.
    const QByteArray page = env.pageBytes();
    EXPECT_EQ(r.YaziBoyutla(+1, QString()).kind, Kind::Stay);
    EXPECT_EQ(r.YaziBoyu(), 17);
    EXPECT_EQ(env.pageBytes(), page);

    // Each opening starts again at 16.
    r.unload();
    r.load();
    EXPECT_EQ(r.YaziBoyu(), 16);
}

TEST_F(TopicRotationTest, EmptyLibrary) {
    env.library({});  // only the other author's topic
    TopicRotation r(env.con(), env.pageFile(), at(0));
    const ViewUpdate shown = r.load();
    EXPECT_EQ(shown.kind, Kind::Empty);
    EXPECT_FALSE(shown.message.isEmpty());
    EXPECT_TRUE(r.isEmpty());
    EXPECT_EQ(r.KonuGoster(u'N').kind, Kind::Stay);
    EXPECT_EQ(r.KonuGoster(u'P').kind, Kind::Stay);
    EXPECT_EQ(r.YaziBoyutla(+1, viewMarkup(u"x"_s)).kind, Kind::Stay);
    EXPECT_FALSE(QFile::exists(env.pageFile()));
    EXPECT_EQ(env.totalShows(), 0);
}

TEST_F(TopicRotationTest, PageFolderMissingIsToldAndKeepsTheCursor) {
    env.library({0, 0, 0});
    TopicRotation r(env.con(), env.pageFile(), at(0));
    ASSERT_EQ(r.load().kind, Kind::Navigate);
    // Removing the folder after a good load() makes the next page write fail. The cursor must not
    // run ahead of the page, so topic 1 stays current.
    ASSERT_TRUE(QDir(env.folder() + u"/OKU"_s).removeRecursively());
    const ViewUpdate step = r.KonuGoster(u'N');
    EXPECT_EQ(step.kind, Kind::Failed);
    EXPECT_TRUE(step.message.contains(u"Sayfa"_s)) << step.message.toStdString();
    EXPECT_EQ(r.current()->konuId, 1);
}

TEST_F(TopicRotationTest, CountingWaitsForABusyLibrary) {
    auto& lib = env.library({0, 0});
    // Another program holds a write lock for a moment.
    auto other = lumora::db::Connection::open(lib.path());
    ASSERT_TRUE(other);
    // BEGIN IMMEDIATE takes SQLite's write lock at once: load() can still read the topics, but its
    // count update meets a busy database until the commit some 300 ms later.
    ASSERT_TRUE((*other)->execute(u"BEGIN IMMEDIATE"_s));
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        (*other)->execute(u"COMMIT"_s);
    });
    TopicRotation r(env.con(), env.pageFile(), at(0));
    const ViewUpdate shown = r.load();
    // Joined before the checks, because destroying a joinable std::thread ends the process and the
    // thread uses the other connection by reference.
    release.join();
    EXPECT_EQ(shown.kind, Kind::Navigate);
    EXPECT_TRUE(shown.message.isEmpty()) << shown.message.toStdString();
    EXPECT_EQ(env.shows(1), 1);
}

}  // namespace
