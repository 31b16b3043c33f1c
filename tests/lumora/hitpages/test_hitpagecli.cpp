/*
 * Runs the program's hitpage and summary commands and compares the page file they leave with a
 * page built in this process. Each test makes the search itself, builds the expected page from the
 * first search record, then runs the program on the same folder. After that the file's bytes are
 * kept, and a series of failing calls must each report an error, return the right exit code and
 * leave those bytes alone. Exit code 1 stands for a request that finds nothing to show, 2 for
 * arguments that cannot be used.
 */
#include "hitpages/hitpagebuilder.h"
#include "hitpages/hitwords.h"
#include "hitpages/ozetbuilder.h"
#include "pages/pagefile.h"
#include "search/searchrun.h"
#include "support/fixturelibrary.h"
#include "support/programrun.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace lumora;
using lumora::testsupport::FixtureLibrary;

namespace {

using CliRun = lumora::testsupport::ProgramRun;

class HitPageCli : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        FixtureLibrary::writePageAssets(dir.path());
        lib = std::make_unique<FixtureLibrary>(dir.path());
        lib->author(1, u"Nurdemli"_s)
            .book(1, 1, u"KİTAP"_s)
            .topic(1, 1, u"ZEYTİN"_s, u"<P>bir nur ve nurlar</P>"_s)
            .topic(2, 1, u"ARMUT"_s, u"<P>nur ile nur</P>"_s)
            .topic(3, 1, u"ELMA"_s, u"<P>yok</P>"_s)
            .scripts(QString());
    }

    CliRun cli(const QString& command, const QStringList& args) {
        return lumora::testsupport::runCli(QStringList{u"--folder"_s, dir.path(), command} + args);
    }

    // Gives a marker text when the file cannot be opened, so that a missing page does not pass for
    // an empty one.
    QByteArray pageFile() const {
        QFile f(dir.path() + u"/OKU/oku.html"_s);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The same search run in this process, as the search tab makes it.
    search::RunRecords searched(bool chk_TMK) {
        search::RunRecords records;
        search::SearchRequest request;
        request.strBul = request.searchBoxText = u"nur"_s;
        request.options.chk_TMK = chk_TMK;
        search::SearchRun(lib->con(), records).listele(request);
        return records;
    }

    QTemporaryDir dir;
    std::unique_ptr<FixtureLibrary> lib;
};

}  // namespace

// hitpage writes what a click on the topic's result node writes.
TEST_F(HitPageCli, HitPageWritesTheClickedTopic) {
    // chk_TMK set here goes with "--whole" in the command below; the two have to agree, or the
    // expected page comes from a different search.
    const search::RunRecords records = searched(true);
    const QStringList words = hitpages::HitWords::prepare(*records.find(1), false);
    const hitpages::HitPage expected =
        hitpages::HitPageBuilder(lib->con(), dir.path()).build(2, words, 1, true);
    // Topic 2 reads "nur ile nur". Without this check a page with nothing highlighted could match
    // on both sides.
    ASSERT_EQ(expected.hitCount, 2);

    CliRun r = cli(u"hitpage"_s, {u"--whole"_s, u"nur"_s, u"2"_s});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out.trimmed(), expected.statusText());
    EXPECT_EQ(pageFile(), pages::PageFile::bytes(expected.html));

    // Nothing written when the topic is not in the result, or on bad input.
    const QByteArray last = pageFile();
    struct Case {
        QStringList args;
        int exitCode;
    };
    // The topic number comes last, after the words, so a lone "2" leaves no words to search for.
    // Topic 3 exists, but its text has no "nur" and the search does not list it.
    const Case cases[] = {
        {{u"nur"_s, u"3"_s}, 1},                 // listed topics: 1 and 2
        {{u"yokyok"_s, u"1"_s}, 1},              // nothing found
        {{u"nur"_s, u"iki"_s}, 2},               // not a number
        {{u"2"_s}, 2},                           // no words
        {{u"--record"_s, u"nur"_s, u"2"_s}, 2},  // search's own option
        {{u"--all"_s, u"--phrase"_s, u"nur"_s, u"2"_s}, 2},
    };
    for (const auto& c : cases) {
        r = cli(u"hitpage"_s, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << qPrintable(c.args.join(u' '));
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_EQ(pageFile(), last);
    }
}

// summary writes the page of the author's "Özet" node.
TEST_F(HitPageCli, SummaryWritesTheAuthorsPage) {
    const search::RunRecords records = searched(false);
    // The 0 is the author's place in the result, counted from 0. The library has one author, so
    // the 1 tried further down names nobody.
    const auto expected = hitpages::OzetBuilder(lib->con()).build(records.find(1), 0);
    ASSERT_TRUE(std::holds_alternative<hitpages::OzetBuilder::Summary>(expected));

    CliRun r = cli(u"summary"_s, {u"nur"_s, u"0"_s});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(pageFile(),
              pages::PageFile::bytes(std::get<hitpages::OzetBuilder::Summary>(expected).page));

    const QByteArray last = pageFile();
    for (const QStringList& args : {QStringList{u"nur"_s, u"1"_s}, {u"yokyok"_s, u"0"_s}}) {
        r = cli(u"summary"_s, args);
        EXPECT_EQ(r.exitCode, 1) << qPrintable(args.join(u' '));
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_EQ(pageFile(), last);
    }
}
