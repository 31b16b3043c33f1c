/*
 * Checks how KelimeKontBuilder finds words written with a circumflex and pairs the plain spelling
 * of each with its marked one. forms() is tried on bare strings first; rebuild() then runs over a
 * small fixture library, and its rows are read back from tbl_KelimeKont. A rebuild replaces the
 * old rows as a whole or, when it fails, leaves them as they were.
 */
#include "search/kelimekontbuilder.h"
#include "support/fixturelibrary.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "support/qstringprinter.h"

using namespace Qt::StringLiterals;
using namespace lumora::search;
using Form = KelimeKontBuilder::Form;

// A Form holds the plain spelling first, then the marked one. A word gives one Form for each
// circumflex letter, so kâinât yields two equal ones, and the forms are grouped by letter rather
// than by place in the text: kâr comes before rûh. An apostrophe inside a word becomes ` in the
// marked spelling and vanishes from the plain one; at the end of a word it is dropped.
TEST(KelimeKont, FormsOfAText) {
    struct Case {
        QString text;
        std::vector<Form> forms;
    } cases[] = {
        {u"âlem"_s, {{u"alem"_s, u"âlem"_s}}},
        {u"bu âlem, o âlem."_s, {{u"alem"_s, u"âlem"_s}, {u"alem"_s, u"âlem"_s}}},
        {u"kâinat' bitti"_s, {{u"kainat"_s, u"kâinat"_s}}},
        {u"Hâlık'ın"_s, {{u"Halıkın"_s, u"Hâlık`ın"_s}}},
        {u"Hâlık`ın"_s, {{u"Halıkın"_s, u"Hâlık`ın"_s}}},
        {u"“âlem”"_s, {{u"alem"_s, u"âlem"_s}}},
        {u"“âlem"_s, {{u"alem"_s, u"âlem"_s}}},
        {u"\"âlem"_s, {{u"alem"_s, u"âlem"_s}}},
        {u"ôlüm Îman"_s, {{u"ölüm"_s, u"ôlüm"_s}, {u"İman"_s, u"Îman"_s}}},
        {u"x âlem\r\ny"_s, {{u"alem"_s, u"âlem"_s}}},
        {u"<b>âlem</b>"_s, {{u"alem"_s, u"âlem"_s}}},
        {u"(kâinât)"_s, {{u"kainat"_s, u"kâinât"_s}, {u"kainat"_s, u"kâinât"_s}}},
        {u"rûh ve kâr"_s, {{u"kar"_s, u"kâr"_s}, {u"ruh"_s, u"rûh"_s}}},
        {u"   "_s, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KelimeKontBuilder::forms(c.text), c.forms) << c.text.toStdString();
}

TEST(KelimeKont, RebuildWritesEachSearchedFormOnce) {
    QTemporaryDir dir;
    lumora::testsupport::FixtureLibrary lib(dir.path());
    lib.author(1, u"Nurdemli"_s)
        .book(1, 1, u"KİTAP"_s)
        .topic(1, 1, u"A"_s, u"  kâinat ve âlem  "_s)
        .topic(2, 1, u"B"_s, u"Âlem ve âlem, rûh"_s)
        .specialWord(u"eski"_s, u"eskî"_s);
    // The eski row put in by the fixture must be gone afterwards: the read-back below expects the
    // three new rows alone.
    auto rows = KelimeKontBuilder::rebuild(lib.con());
    ASSERT_TRUE(rows.ok()) << rows.error().message.toStdString();
    EXPECT_EQ(*rows, 3);
    auto rs = lib.con().query(
        u"select KelimeKontYazili, KelimeKontAra from tbl_KelimeKont order by KelimeKontID"_s);
    QStringList got;
    for (; !rs->eof(); rs->moveNext()) got << rs->text(0) + u'=' + rs->text(1);
    // "Âlem" equals "âlem" as the database compares names: not stored again.
    EXPECT_EQ(got, (QStringList{u"kainat=kâinat"_s, u"alem=âlem"_s, u"ruh=rûh"_s}));
}

TEST(KelimeKont, FailedRebuildKeepsTheOldRows) {
    QTemporaryDir dir;
    lumora::testsupport::FixtureLibrary lib(dir.path());
    lib.author(1, u"Nurdemli"_s)
        .book(1, 1, u"KİTAP"_s)
        .topic(1, 1, u"A"_s, u"âlem ve kâinat"_s)
        .specialWord(u"eski"_s, u"eskî"_s)
        .exec(
            u"create trigger bozuk before insert on tbl_KelimeKont when "
            "new.KelimeKontAra = 'kâinat' begin select raise(abort, 'bozuk'); end"_s);
    // âlem stands before kâinat in the text, so the trigger aborts a rebuild that is already under
    // way. Finding just eskî afterwards shows that the removal of old rows was undone too.
    auto rows = KelimeKontBuilder::rebuild(lib.con());
    ASSERT_FALSE(rows.ok());
    EXPECT_TRUE(rows.error().message.startsWith(u"Özel kelimeler belirlenemedi"_s));
    auto left = lib.con().scalar(u"select group_concat(KelimeKontAra) from tbl_KelimeKont"_s);
    EXPECT_EQ(left->toString(), u"eskî"_s);
}
