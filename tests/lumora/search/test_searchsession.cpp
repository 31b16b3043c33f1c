/*
 * Tests SearchSession, the layer that turns typed text into runs and remembers the last one.
 * find() cleans up the text and starts a run, and reorder() repeats the remembered text in another
 * order. Both return an empty optional when they do not start a run, for instance while one is
 * still going. The last test runs the same search as a separate program and checks its output and
 * exit codes.
 */
#include "search/searchsession.h"
#include "support/fixturelibrary.h"
#include "support/programrun.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "support/qstringprinter.h"

using namespace Qt::StringLiterals;
using namespace lumora::search;

namespace {

class SearchSessionTest : public ::testing::Test {
  protected:
    // The titles sort against the ids: ARMUT is topic 2 and ZEYTİN topic 1. A listing by title is
    // thus easy to tell from one by place in the book.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        lib = std::make_unique<lumora::testsupport::FixtureLibrary>(dir.path());
        lib->author(1, u"Nurdemli"_s)
            .book(1, 1, u"KİTAP"_s)
            .topic(1, 1, u"ZEYTİN"_s, u"<P>&quot;söz&quot; ve nur</P>"_s)
            .topic(2, 1, u"ARMUT"_s, u"<P>nur</P>"_s)
            .scripts(QString());
    }
    QTemporaryDir dir;
    std::unique_ptr<lumora::testsupport::FixtureLibrary> lib;
    RunRecords records;
};

// Takes the texts alone, since the keys contain the run number and would differ between two
// otherwise equal runs.
QStringList keysAndTexts(const SearchOutcome& out) {
    QStringList l;
    for (const ResultNode& n : out.nodes) l << n.text;
    return l;
}

}  // namespace

TEST_F(SearchSessionTest, FindAndReorder) {
    SearchSession s(lib->con(), records);
    // Empty input yields an Error inside a filled optional, so it differs from a refused call, and
    // no run number is used.
    auto empty = s.find(QString(), {}, 0);
    ASSERT_TRUE(empty && std::holds_alternative<SearchSession::Error>(*empty));
    EXPECT_EQ(std::get<SearchSession::Error>(*empty).message, u"Aranacak kelime girmediniz!"_s);
    EXPECT_EQ(records.lastRunNumber(), 0);

    auto found = s.find(u"  \"söz\"  "_s, {}, 0);
    ASSERT_TRUE(found && std::holds_alternative<SearchOutcome>(*found));
    const SearchOutcome& first = std::get<SearchOutcome>(*found);
    EXPECT_EQ(first.nodes.front().text, u"Aranan :\"\"söz\"\""_s);
    EXPECT_EQ(s.state().lastSearchText, u"\"söz\""_s);
    // The stored texts write a quote as &quot;, so the search word is converted, while the
    // remembered text keeps the quotes as typed and loses only the outer spaces.
    EXPECT_EQ(records.find(first.runNumber)->words, QStringList{u"&quot;söz&quot;"_s});
    EXPECT_EQ(s.state().hitTotal, 1);

    // Re-ordering searches the same text; twice by book gives equal branches.
    auto byBook = s.reorder(u" Kitap "_s, u"başka"_s, {}, 0);
    ASSERT_TRUE(byBook);
    // The words still come from the remembered text; the box content passed in serves only for the
    // heading.
    EXPECT_EQ(records.find(byBook->runNumber)->words, QStringList{u"&quot;söz&quot;"_s});
    EXPECT_EQ(byBook->nodes.front().text, u"Aranan :\"başka\""_s);  // the box as it is now
    auto again = s.reorder(u"Kitap"_s, u"başka"_s, {}, 0);
    EXPECT_EQ(keysAndTexts(*again), keysAndTexts(*byBook));
    EXPECT_NE(again->runKey, byBook->runKey);
    // An order name that is not known gives an empty optional.
    EXPECT_FALSE(s.reorder(u"Oran"_s, u"x"_s, {}, 0));
    auto byTitle = s.reorder(u"Konu"_s, u"x"_s, {}, 0);
    ASSERT_TRUE(byTitle);
    EXPECT_EQ(s.state().listingOrder, SearchOrder::Konu);

    // Nothing found clears the result-list flag; a re-ordering sets it again.
    s.find(u"yokyok"_s, {}, 0);
    EXPECT_FALSE(s.state().resultList);
    EXPECT_EQ(s.state().hitTotal, 0);
    s.reorder(u"Konu"_s, u"x"_s, {}, 0);
    EXPECT_TRUE(s.state().resultList);
}

TEST_F(SearchSessionTest, NoSecondRunWhileOneRuns) {
    SearchSession s(lib->con(), records);
    bool refused = false, reorderRefused = false;
    SearchRunCallbacks cb;
    // Called from inside the running search, which makes the nested calls below true re-entry
    // without a second thread. Both must come back empty, and the run count of 1 at the end shows
    // that neither left a trace.
    cb.yield = [&] {
        EXPECT_TRUE(s.state().running);
        refused = !s.find(u"nur"_s, {}, 0).has_value();
        reorderRefused = !s.reorder(u"Konu"_s, u"nur"_s, {}, 0).has_value();
        s.requestStop();
    };
    s.setCallbacks(cb);
    auto out = s.find(u"nur"_s, {}, 0);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(reorderRefused);
    EXPECT_TRUE(std::get<SearchOutcome>(*out).stopped);
    EXPECT_FALSE(s.state().running);
    EXPECT_EQ(records.lastRunNumber(), 1);
}

// The command-line form with --tree: the tree as text, exit 0 listed, 1 nothing
// (or nothing to search), 2 bad input.
TEST_F(SearchSessionTest, CommandLine) {
    auto cli = [&](const QStringList& args, QString* out = nullptr, QString* err = nullptr) {
        const auto r = lumora::testsupport::runCli(
            QStringList{u"--folder"_s, dir.path(), u"search"_s} + args, {}, 30000);
        // -1 is none of the documented exit codes, so it is reported together with the error
        // output.
        EXPECT_NE(r.exitCode, -1) << r.err.toStdString();
        if (out) *out = r.out;
        if (err) *err = r.err;
        return r.exitCode;
    };
    // Closes this process's connection before another process opens the same library.
    lib->connection()->close();
    QString out, err;
    EXPECT_EQ(cli({u"--tree"_s, u"--order"_s, u"konu"_s, u"--record"_s, u"nur"_s}, &out), 0);
    // Indentation shows the depth in the tree, and tabs part key, text, image and tag. The place
    // 23 in topic 1 counts the stored text, where each &quot; takes six characters.
    EXPECT_EQ(out,
              u"bul1\tAranan :\"nur\"\tBul\t1\n"
              "  ana1_0\tNurdemli (2 adet)\tnd\n"
              "    ozet1_0\tÖzet\tAcik\tOZET0\n"
              "    konu1_2\tArmut  (1 adet)\tAcik\t2\n"
              "    konu1_1\tZeytin  (1 adet)\tAcik\t1\n"
              "Arama Sonucu: 2 başlık bulundu.\n"
              "Kelimeler:\tnur\n"
              "Özel biçimler:\t\n"
              "Yerler:\t$#2;4#1;23\n"_s);
    EXPECT_EQ(cli({u"--tree"_s, u"yokyok"_s}, &out), 1);
    EXPECT_EQ(cli({u"--tree"_s}, nullptr, &err), 2);
    EXPECT_EQ(err.section(u'\n', 0, 0), u"Aranacak kelime girmediniz!"_s);
    EXPECT_EQ(cli({u"--scope"_s, u"x"_s, u"nur"_s}, nullptr, &err), 2);
    EXPECT_EQ(cli({u"--bilinmeyen"_s, u"nur"_s}, nullptr, &err), 2);
    // Text that cleaning empties counts as nothing to search and exits with 1, whereas no text at
    // all is bad input and exits with 2. The message goes to the error output, leaving the
    // standard output empty.
    EXPECT_EQ(cli({u"--tree"_s, u"?!"_s}, &out, &err), 1);
    EXPECT_EQ(out, QString());
    EXPECT_EQ(err.trimmed(), u"Aranacak kelime kalmadı."_s);
}
