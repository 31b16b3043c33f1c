/*
 * Builds one library twice, with 4 KB and with 64 KB database pages, and expects every search to
 * give the same answer from both. run() flattens a whole outcome (status line, result nodes,
 * position record) into one string, so that a single comparison covers it. The cases vary letter
 * case, whole words, all words, phrase and listing order. At the end one topic is rewritten in
 * both files, to show that a later run does not answer from the old text.
 */
#include "search/searchrun.h"
#include "support/fixturelibrary.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "support/qstringprinter.h"

using namespace Qt::StringLiterals;
using namespace lumora::search;
using lumora::testsupport::FixtureLibrary;
using lumora::testsupport::FixtureTopic;

namespace {

// The same rows with 4 KB and with 64 KB pages: texts from a few hundred
// bytes to 90 KB, so that both files hold overflow chains (short ones,
// long ones and ones longer than the read-ahead windows), with hits in
// every stretch of them, across page ends, in tags and in Turkish letters.
class PageSizeTest : public ::testing::Test {
  protected:
    // Makes the text of a topic from its id alone, so both libraries get identical rows. The
    // length target is id * id * 97 % 90000 + 200 characters: 297 for id 1, 87500 for id 30. Since
    // 7 leaves 1 when divided by 6, the index walks through the pieces in turn, and the id only
    // shifts the starting piece.
    static QString text(int id) {
        const QString pieces[] = {u"<P>Nur ışığı "_s, u"bir gün gelir, "_s,
                                  u"ğüşiöç İLİM "_s,  u"<a href=\"nur\">nurlu</a> "_s,
                                  u"NUR. "_s,         u"deniz kıyısında bir ev "_s};
        QString t;
        const int length = id * id * 97 % 90000 + 200;
        for (int i = 0; t.size() < length; ++i) t += pieces[(i * 7 + id) % 6];
        return t + u"</P>"_s;
    }

    static std::unique_ptr<FixtureLibrary> build(const QString& folder, int pageSize) {
        auto lib = std::make_unique<FixtureLibrary>(folder);
        lib->author(1, u"Bir"_s).author(2, u"İki"_s);
        lib->book(10, 1, u"A"_s).book(11, 1, u"B"_s).book(20, 2, u"C"_s).book(33, 2, u"D"_s);
        const qint64 books[] = {10, 11, 20, 33};
        // Topics are dealt out to the four books by id % 4, and their titles count down from 60 to
        // 1, so title order does not simply repeat id order.
        for (int id = 1; id <= 60; ++id)
            lib->topic(
                FixtureTopic(id, books[id % 4], u"KONU "_s + QString::number(61 - id), text(id))
                    .withSira(id));
        lib->exec(u"PRAGMA page_size=%1"_s.arg(pageSize)).exec(u"VACUUM"_s);
        return lib;
    }

    static QString run(FixtureLibrary& lib, const QString& words, const SearchOptions& o,
                       SearchOrder order) {
        // The node keys contain the run number. Fresh records for each call start the numbering
        // again, which keeps the keys of the two libraries comparable.
        RunRecords records;
        SearchRun search(lib.con(), records);
        SearchRequest r;
        r.strBul = words;
        r.searchBoxText = words;
        r.options = o;
        r.strSira = order;
        const SearchOutcome out = search.listele(r);
        QString s = out.statusText + u'\n';
        for (const ResultNode& n : out.nodes) s += n.key + u'|' + n.text + u'|' + n.tag + u'\n';
        if (const RunRecord* rec = records.find(out.runNumber))
            s += QString::fromLatin1(rec->positionRecord.text());
        return s;
    }
};

TEST_F(PageSizeTest, SmallAndLargePagesGiveTheSameResultsAndPositionRecords) {
    // Declared before the libraries, the folders are removed only after the libraries in them have
    // been destroyed.
    QTemporaryDir small, large;
    ASSERT_TRUE(small.isValid() && large.isValid());
    auto a = build(small.path(), 4096);
    auto b = build(large.path(), 65536);
    // Without this check, a page size that did not take effect would leave two files of the same
    // layout, and the comparison would prove nothing.
    ASSERT_EQ(a->con().scalar(u"PRAGMA page_size"_s)->toInt(), 4096);
    ASSERT_EQ(b->con().scalar(u"PRAGMA page_size"_s)->toInt(), 65536);

    struct Case {
        QString words;
        bool caseObserved, wholeWords, all, phrase;
        SearchOrder order;
    };
    const Case cases[] = {
        {u"nur"_s, false, false, false, false, SearchOrder::Kitap},
        {u"nur"_s, true, false, false, false, SearchOrder::Kitap},
        {u"nur"_s, false, true, false, false, SearchOrder::Konu},
        {u"ilim deniz ışığı"_s, false, false, true, false, SearchOrder::Kitap},
        {u"bir gün"_s, false, false, false, true, SearchOrder::Konu},
    };
    for (const Case& c : cases) {
        SearchOptions o;
        o.chk_BKD = c.caseObserved;
        o.chk_TMK = c.wholeWords;
        o.chk_HPI = c.all;
        o.chk_FindWith = c.phrase;
        const QString got = run(*a, c.words, o, c.order);
        EXPECT_EQ(got, run(*b, c.words, o, c.order)) << c.words.toStdString();
        EXPECT_TRUE(got.contains(u"#"_s)) << c.words.toStdString();  // something was found
    }

    // A changed text is read afresh by the next run.
    ASSERT_TRUE(run(*a, u"nur"_s, {}, SearchOrder::Kitap).contains(u"|59\n"_s));
    // The tag is the last column of a node line, so "|59" before a line break can only be topic
    // 59. It was listed just before, hence its absence below comes from the new text.
    a->exec(u"UPDATE tbl_Konu SET Konu = ? WHERE KonuID = 59"_s, {u"<P>yok</P>"_s});
    b->exec(u"UPDATE tbl_Konu SET Konu = ? WHERE KonuID = 59"_s, {u"<P>yok</P>"_s});
    const QString got = run(*a, u"nur"_s, {}, SearchOrder::Kitap);
    EXPECT_FALSE(got.contains(u"|59\n"_s));
    EXPECT_EQ(got, run(*b, u"nur"_s, {}, SearchOrder::Kitap));
}

}  // namespace
