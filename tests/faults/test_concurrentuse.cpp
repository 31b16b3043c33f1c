/*
 * Runs searches and topic showings against one library file from two processes and checks that
 * neither spoils the other. The fixture writes topics whose hits follow from a formula and adds up
 * the expected totals as it goes. Each test forks a child that shows topics through TopicRotation
 * while the parent searches, then compares the search result and the sum of counts in the
 * database. The fork comes before the parent opens its own connection, as an SQLite connection
 * must not be carried into a child.
 */
#include "childprocess.h"
#include "db/connection.h"
#include "library/librarydb.h"
#include "lumoratek/core/topicrotation.h"
#include "pages/pagepaths.h"
#include "search/runrecords.h"
#include "search/searchsession.h"
#include "support/fixturelibrary.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace lumora;

namespace {

constexpr int kTopics = 900;

// Topic t holds the searched word (t % 4 + 1) times when t is a multiple of 3.
int hitsOf(int t) {
    // Topics 3, 6, 9 and 12 get 4, 3, 2 and 1 hits, and the pattern repeats every 12 topics, so
    // 900 topics give 300 with hits and 750 hits in all.
    return t % 3 == 0 ? t % 4 + 1 : 0;
}

class ConcurrentUse : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path();
        lumora::testsupport::FixtureLibrary lib(folder);
        lumora::testsupport::FixtureLibrary::writePageAssets(folder);
        lib.author(1, u"Nurdemli"_s);
        for (int b = 1; b <= 6; ++b) lib.book(b, 1, u"KİTAP %1"_s.arg(b));
        const QString filler = u"ışık ve söz çağrı "_s.repeated(100);
        lib.con().begin();
        for (int t = 1; t <= kTopics; ++t) {
            lib.topic(t, 1 + t % 6, u"KONU %1"_s.arg(t),
                      filler + u"nur "_s.repeated(hitsOf(t)) + filler);
            if (hitsOf(t) > 0) {
                ++expectedTopics;
                expectedHits += hitsOf(t);
            }
        }
        lib.con().commit();
    }

    // One search over the whole library, checked against what the texts hold.
    void searchAndCheck(search::SearchSession& session) {
        auto answer = session.find(u"nur"_s, {}, 0);
        // A failed ASSERT leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(answer && std::holds_alternative<search::SearchOutcome>(*answer));
        const auto& outcome = std::get<search::SearchOutcome>(*answer);
        EXPECT_EQ(outcome.listedTopics, expectedTopics);
        static const QRegularExpression count(u"\\(([0-9.,]+) adet\\)$"_s);
        qint64 hits = 0;
        for (const search::ResultNode& n : outcome.nodes) {
            if (n.kind != search::ResultNode::Kind::Topic) continue;
            const auto m = count.match(n.text);
            EXPECT_TRUE(m.hasMatch()) << n.text.toStdString();
            // Both grouping signs are dropped before the number is read: "(1.234 adet)" gives
            // 1234.
            hits += m.captured(1).remove(u'.').remove(u',').toLongLong();
        }
        EXPECT_EQ(hits, expectedHits);
    }

    qint64 shownTotal() {
        auto con = library::openLibrary(folder);
        // -1 can match no number of showings, so a failed open or query fails the caller's
        // comparison.
        if (!con) return -1;
        auto v = (*con)->scalar(u"select sum(Konu_Show) from tbl_Konu"_s);
        return v ? v->toLongLong() : -1;
    }

    // The tray reader's viewer opened `times` times: every one counted.
    int showTopics(int times) {
        auto con = library::openLibrary(folder);
        // The result tells the parent what went wrong: 2 when the library does not open, 1 when a
        // showing gives no page or carries a message.
        if (!con) return 2;
        for (int i = 0; i < times; ++i) {
            // The clock is fixed per showing; the seconds wrap at 60 because QTime(12, 0, 60) is
            // not a valid time.
            tek::TopicRotation rotation(**con, pages::pageFilePath(folder),
                                        [i] { return QTime(12, 0, i % 60); });
            const tek::ViewUpdate shown = rotation.load();
            if (shown.kind != tek::ViewUpdate::Kind::Navigate || !shown.message.isEmpty()) {
                std::fprintf(stderr, "showing %d: %s\n", i, qPrintable(shown.message));
                return 1;
            }
            rotation.unload();
        }
        return 0;
    }

    QTemporaryDir dir;
    QString folder;
    int expectedTopics = 0;
    qint64 expectedHits = 0;
};

}  // namespace

// The tray reader counts showings while the main reader searches the same
// file: every count lands and every search finds what the texts hold.
TEST_F(ConcurrentUse, SearchesAndShowCountsRunTogether) {
    constexpr int kShowings = 40;
    const pid_t tray = fork();
    ASSERT_GE(tray, 0);
    // _exit skips the destructors, so the child does not delete the temporary folder the parent
    // still works in.
    if (tray == 0) _exit(showTopics(kShowings));

    auto con = library::openLibrary(folder);
    ASSERT_TRUE(con.ok());
    search::RunRecords records;
    search::SearchSession session(**con, records);
    int status = 0, runs = 0;
    pid_t done = 0;
    // Searches go on until the child has ended, and at least twice even if it ends at once. Once
    // reaped it is not waited for again: a second waitpid would return -1 and overwrite the pid
    // checked below.
    while (done == 0 || runs < 2) {
        searchAndCheck(session);
        ++runs;
        if (done == 0) done = waitpid(tray, &status, WNOHANG);
    }
    ASSERT_EQ(done, tray);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(shownTotal(), kShowings);
}

// A search paused between topics (its window busy with something else)
// keeps no lock on the file, so a showing counted meanwhile lands.
TEST_F(ConcurrentUse, CountLandsWhileSearchPauses) {
    // Made before the fork so both processes share them: go wakes the child, result brings back
    // its one-character answer.
    int go[2], result[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(result), 0);
    const pid_t tray = fork();
    ASSERT_GE(tray, 0);
    if (tray == 0) {
        char c = 0;
        if (read(go[0], &c, 1) != 1) _exit(3);
        const char outcome = char('0' + showTopics(1));
        _exit(write(result[1], &outcome, 1) == 1 ? 0 : 3);
    }

    auto con = library::openLibrary(folder);
    ASSERT_TRUE(con.ok());
    search::RunRecords records;
    search::SearchSession session(**con, records);
    int topics = 0;
    char outcome = 0;
    search::SearchRunCallbacks callbacks;
    callbacks.yield = [&] {
        // Only the 300th call stops to wait. The read blocks inside the running search, so the
        // child's '0' can arrive only if its count was written while the search stood still.
        if (++topics != kTopics / 3) return;
        // The tray reader counts now, and the search waits for it.
        if (write(go[1], "g", 1) == 1 && read(result[0], &outcome, 1) != 1) outcome = '?';
    };
    session.setCallbacks(callbacks);
    searchAndCheck(session);
    int status = 0;
    ASSERT_EQ(waitpid(tray, &status, 0), tray);
    EXPECT_EQ(outcome, '0');
    EXPECT_EQ(shownTotal(), 1);
    for (int fd : {go[0], go[1], result[0], result[1]}) close(fd);
}
