// The library and page folder the build ships: every rule the programs have
// must have data to act on.

#include "db/connection.h"
#include "library/displayform.h"
#include "library/librarydb.h"
#include "text/casefold.h"
#include "toolrun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <map>
#include <set>

using namespace Qt::StringLiterals;
using lumora::db::Connection;
using lumora::db::CursorKind;

namespace {

// SetUp() opens the built library anew for each test, and the helpers read it through con_. If it
// does not open, the fatal assertion in SetUp() keeps the test body from running, so no helper
// meets an unset con_.
class SampleLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        auto con = lumora::library::openLibrary(programFolder());
        ASSERT_TRUE(con) << con.error().message.toStdString();
        con_ = *con;
    }

    // Gives the first column of each row as text. A query that fails also yields an empty list,
    // but it records a test failure here, so a comparison with an empty list cannot hide it.
    QStringList column(const QString& sql) {
        QStringList values;
        auto rs = con_->query(sql, {}, CursorKind::ForwardOnly);
        EXPECT_TRUE(rs);
        for (; rs && !rs->eof(); rs->moveNext()) values << rs->text(0);
        return values;
    }

    // An empty string stands for a failed query, a missing topic and an empty text alike.
    QString topicText(qint64 id) {
        auto v = con_->scalar(u"select Konu from tbl_Konu where KonuID=?"_s, {id});
        return v && v->isValid() ? v->toString() : QString();
    }

    // The script block as a page carries it.
    QString scriptBlock() {
        auto rs = con_->query(u"select * from tbl_scripts"_s);
        EXPECT_TRUE(rs && !rs->eof());
        // The second column of the first row is the block. Its length after the replacement
        // depends on where the program folder lies, so offsets into a page must be counted from a
        // tag or from the end, not from the start.
        return rs->text(1).replace(u"homehomehomehome"_s, homePage());
    }

    static QString homePage() { return programFile(u"OKU/ND.htm"_s); }

    lumora::db::ConnectionPtr con_;
};

// Both strings go through the same fold, so letter case does not matter. Matches inside longer
// words count too: "bir" is found in "biri".
int occurrences(const QString& text, const QString& word) {
    return int(lumora::text::turkishFold(text).count(lumora::text::turkishFold(word)));
}

TEST_F(SampleLibrary, TablesKeepTheColumnOrderTheProgramsReadByPosition) {
    const std::map<QString, QStringList> leading = {
        {u"tbl_Yazar"_s, {u"YazarID"_s, u"Yazar"_s}},
        {u"tbl_Kitaplar"_s, {u"KitapID"_s, u"KitapAdi"_s}},
        {u"tbl_KonuBaslik"_s, {u"KonuID"_s, u"KitapID"_s, u"KonuBaslik"_s}},
        {u"tbl_KelimeKont"_s, {u"KelimeKontID"_s}},
    };
    for (const auto& [table, names] : leading)
        EXPECT_EQ(con_->columnNames(table).mid(0, names.size()), names) << table.toStdString();
    EXPECT_TRUE(con_->columnNames(u"tbl_Kitaplar"_s).contains(u"KitapSiraID"_s));
    EXPECT_TRUE(con_->columnNames(u"tbl_KonuBaslik"_s).contains(u"Konu_Sira"_s));
    const QStringList konu = con_->columnNames(u"tbl_Konu"_s);
    ASSERT_GE(konu.size(), 4);
    // Positions 1 and 2 are fixed here; the name of the column at position 0 is left open.
    EXPECT_EQ(konu.mid(1, 2), (QStringList{u"KonuID"_s, u"Konu"_s}));
    EXPECT_TRUE(konu.contains(u"Konu_Show"_s));
    EXPECT_GE(con_->columnNames(u"tbl_scripts"_s).size(), 2);
    // A collation on a column would make the file unreadable to plain SQLite tools.
    for (const QString& sql : column(u"select sql from sqlite_master where sql is not null"_s))
        EXPECT_FALSE(sql.contains(u"COLLATE"_s, Qt::CaseInsensitive)) << sql.toStdString();
}

TEST_F(SampleLibrary, AuthorsAndBooksCoverTheFixedRules) {
    auto authors = con_->query(u"select * from tbl_Yazar order by YazarID"_s);
    ASSERT_TRUE(authors && authors->recordCount() >= 3);
    // The rows are sorted by id and the cursor still stands on the first one, so this also says
    // that no id is below 1. The loop further down starts from the same row.
    EXPECT_EQ(authors->number(0), 1);
    EXPECT_EQ(authors->text(1), u"Nurdemli"_s);

    std::map<qint64, int> booksOf;
    for (; !authors->eof(); authors->moveNext()) {
        const qint64 id = authors->number(0);
        EXPECT_FALSE(QString::number(id).endsWith(u'9')) << "chooser value cannot tell it apart";
        booksOf[id] =
            con_->scalar(u"select count(*) from tbl_Kitaplar where YazarID=?"_s, {id})->toInt();
    }
    // Author 1 must have at least as many books as any other author; a tie passes.
    for (const auto& [id, count] : booksOf) EXPECT_GE(booksOf[1], count) << id;
    EXPECT_TRUE(std::any_of(booksOf.begin(), booksOf.end(), [](auto& a) { return a.second == 0; }))
        << "an author without books";

    // These book ids must exist with at least one topic each. Later tests lean on 5, 33 and 34 for
    // their layout and size rules.
    for (qint64 book : {5, 32, 33, 34, 35}) {
        const int topics =
            con_->scalar(u"select count(*) from tbl_KonuBaslik where KitapID=?"_s, {book})->toInt();
        EXPECT_GT(topics, 0) << "book " << book;
    }

    const QStringList names = column(u"select KitapAdi from tbl_Kitaplar"_s);
    const auto apostrophe = std::find_if(names.begin(), names.end(),
                                         [](const QString& n) { return n.contains(u'\''); });
    // Fatal, because the iterator is dereferenced next and must not be the end of the list.
    ASSERT_NE(apostrophe, names.end());
    // Opening a topic finds its book from the tree text, the display form.
    const QString label = lumora::library::ConvertBaslik(*apostrophe).trimmed();
    // The label has to differ from the stored name; otherwise the lookup below would prove only
    // that a book is found by its stored name.
    EXPECT_NE(label, *apostrophe);
    EXPECT_TRUE(lumora::library::findBookByName(*con_, label));
    // Both tags must occur in the same name; one book with each would not do.
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const QString& n) {
        return n.contains(u"<B>"_s) && n.contains(u"<br>"_s);
    }));
}

TEST_F(SampleLibrary, TopicTextsCarryTheMarkupThePagesHandle) {
    // The two queries check both directions: no heading without a text, and no text without a
    // heading.
    EXPECT_EQ(column(u"select KonuID from tbl_KonuBaslik except select KonuID from tbl_Konu"_s),
              QStringList());
    EXPECT_EQ(column(u"select KonuID from tbl_Konu except select KonuID from tbl_KonuBaslik"_s),
              QStringList());
    // A NULL in Konu_Show is not counted, since NULL<>0 is not true in SQL. The count arrives as
    // text, hence the "0" string.
    EXPECT_EQ(column(u"select count(*) from tbl_Konu where Konu_Show<>0"_s), QStringList{u"0"_s});

    const QStringList titles = column(u"select KonuBaslik from tbl_KonuBaslik"_s);
    EXPECT_TRUE(std::any_of(titles.begin(), titles.end(), [](const QString& t) {
        return t.startsWith(u' ') && t.endsWith(u' ');
    })) << "a title stored with spaces around it";

    const QStringList texts = column(u"select Konu from tbl_Konu"_s);
    // Matches a CR without an LF after it, or an LF without a CR before it: "a\nb" matches,
    // "a\r\nb" does not.
    static const QRegularExpression loneBreak(u"\r(?!\n)|(?<!\r)\n"_s);
    for (const QString& t : texts) EXPECT_FALSE(t.contains(loneBreak)) << "lines end in CR LF";
    // Joined only after the line-end check, because the separator is itself a bare LF and would
    // fail it.
    const QString all = texts.join(u'\n');
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const QString& t) { return t.contains(u"<html>"_s); }));
    // The search is case-sensitive, so "<B>" must occur in capitals and "<br>" in small letters.
    for (const QString& piece :
         {u"&quot;"_s, u"<br>"_s, u"<B>"_s, u"<font"_s, u"â"_s, u"î"_s, u"û"_s, u"\r\n"_s})
        EXPECT_TRUE(all.contains(piece)) << piece.toStdString();

    // Every picture a text or the home page shows ships in the page folder.
    QFile home(programFile(u"OKU/ND.htm"_s));
    ASSERT_TRUE(home.open(QIODevice::ReadOnly));
    // Latin-1 gives one character for each byte, so the ASCII picture paths come out right
    // although the page is in another code page.
    const QString homeText = QString::fromLatin1(home.readAll());
    std::set<QString> pictures;
    static const QRegularExpression src(u"src=\"(duaimages/[^\"]+)\""_s);
    for (const QString& t : {all, homeText})
        for (const auto& m : src.globalMatch(t)) pictures.insert(m.captured(1));
    // At least two different pictures; with none found, the loop below would pass without checking
    // anything.
    EXPECT_GE(pictures.size(), 2u);
    // The image is null when the file is missing and also when it cannot be decoded, so a damaged
    // picture fails as well.
    for (const QString& p : pictures)
        EXPECT_FALSE(QImage(programFile(u"OKU/"_s + p)).isNull()) << p.toStdString();
}

TEST_F(SampleLibrary, SpecialWordsPairAPlainFormWithOneInTheTexts) {
    const QString all = column(u"select Konu from tbl_Konu"_s).join(u'\n');
    auto rs = con_->query(u"select KelimeKontYazili, KelimeKontAra from tbl_KelimeKont"_s);
    ASSERT_TRUE(rs && rs->recordCount() > 0);
    // The two strings run in parallel: the letter at place i in hatted becomes the one at place i
    // in plain. They must stay equally long and in step. Note the Turkish pairs: "ô" becomes "ö",
    // not "o", and "Î" becomes the dotted "İ".
    const QString hatted = u"âûîôêÂÛÎÔÊ"_s, plain = u"auiöeAUİÖE"_s;
    for (; !rs->eof(); rs->moveNext()) {
        QString typed = rs->text(1);
        for (int i = 0; i < hatted.size(); ++i) typed.replace(hatted.at(i), plain.at(i));
        EXPECT_EQ(rs->text(0), typed);
        // Equal forms would mean the word has no hatted letter, which leaves nothing to pair.
        EXPECT_NE(rs->text(0), rs->text(1));
        EXPECT_TRUE(all.contains(rs->text(1))) << rs->text(1).toStdString();
    }
}

TEST_F(SampleLibrary, ScriptBlockDefinesThePageMenuWithItsHomeEntry) {
    const QString block = scriptBlock();
    // The whole string counts, down to the CR LF before "<HR>". The page menu test looks for the
    // same text in the view's markup.
    EXPECT_TRUE(block.contains(u"<DIV class=menuitems url=\""_s + homePage() +
                               u"\">Giriş Sayfası</DIV>\r\n<HR>"_s));
    // The numbered layout looks for the first "<P>" and "</P>" of the page body.
    for (const QString& tag : {u"<P>"_s, u"</P>"_s, u"<html>"_s})
        EXPECT_FALSE(block.contains(tag)) << tag.toStdString();
}

// Book 5 lays each part out as a numbered list by fixed offsets: the first
// item of part 2 is cut 90 characters past its "<P>", part 7 keeps its last
// 259 characters apart, and every part loses the end of its last 22
// characters from the first "</P>" there. The cuts must fall on paragraph ends.
TEST_F(SampleLibrary, NumberedBookPartsCutAtParagraphEnds) {
    const QString script = scriptBlock();
    // Accepts "<P>a</P>\r\n<P>b</P>" and nothing looser: the look-ahead keeps an item from holding
    // another "<P>" or "</P>", and CR LF alone may stand between items. An item may still span
    // lines, because the dot matches line ends here.
    static const QRegularExpression items(
        u"^<P>(?:(?!</?P>).)*</P>(?:\r\n<P>(?:(?!</?P>).)*</P>)*$"_s,
        QRegularExpression::DotMatchesEverythingOption);
    for (int part = 2; part <= 7; ++part) {
        SCOPED_TRACE(part);
        const QStringList ids = column(
            u"select KonuID from tbl_Konu where KonuKisim=%1 and KonuID in "
            "(select KonuID from tbl_KonuBaslik where KitapID=5)"_s.arg(part));
        // Each part must be exactly one topic; with none, front() on the next line would have
        // nothing to return.
        ASSERT_EQ(ids.size(), 1);
        const QString text = topicText(ids.front().toLongLong());
        // Part 7 is measured without its separate last 259 characters, which need not be a list
        // item.
        const QString run = part == 7 ? text.left(text.size() - 259) : text;
        EXPECT_TRUE(items.match(run).hasMatch()) << "one run of <P> items";
        EXPECT_LE(run.count(u"<P>"_s), 100);

        QString body = script + text;  // positions below are 0-based
        if (part == 2) {
            // The script block holds no "<P>", as another test checks, so k is the start of the
            // first item whatever the block's length. That item takes 91 characters, with "</P>"
            // at k+87 to k+90. CR LF follows at k+91, and the second item starts at k+93, where
            // the cut falls.
            const qsizetype k = body.indexOf(u"<P>"_s);
            EXPECT_EQ(body.mid(k + 87, 4), u"</P>"_s);
            EXPECT_EQ(body.mid(k + 91, 2), u"\r\n"_s);
            EXPECT_EQ(body.mid(k + 93, 3), u"<P>"_s);
            body = body.mid(k + 93);
        }
        if (part == 7) {
            const qsizetype n = body.size();
            // The "</P>" takes n-263 to n-260 and the CR stands at n-259, the first of the 259
            // characters kept apart. left(n - 258) therefore ends the list body in "</P>\r".
            EXPECT_EQ(body.mid(n - 263, 5), u"</P>\r"_s);
            EXPECT_TRUE(body.mid(n - 259).startsWith(u"\r\n<"_s));
            body = body.left(n - 258);
        }
        const qsizetype l = body.size();
        // m is the 1-based place of the first "</P>" in the last 22 characters, or 0 if there is
        // none. When the body ends in "</P>", the tag is at index 18, m is 19, and kept has
        // l-21+20 = l-1 characters: only the final ">" is lost. In part 7 the extra CR makes m 18,
        // so ">\r" is lost. An earlier "</P>" within the 22 would cut off more and fail.
        const qsizetype m = body.mid(l - 22).indexOf(u"</P>"_s) + 1;
        const QString kept = body.left(l - 21) + body.mid(l - 21, m + 1);
        EXPECT_EQ(body.mid(kept.size()), part == 7 ? u">\r"_s : u">"_s);
    }
}

TEST_F(SampleLibrary, LargeTopicsOfBooks33And34) {
    const std::set<qint64> listed = {1197, 1198, 1199, 1200, 1201, 1202, 1203, 1205};
    auto rs = con_->query(u"select KonuID from tbl_KonuBaslik where KitapID in (33,34)"_s);
    ASSERT_TRUE(rs);
    std::set<qint64> found;
    int overLimit = 0, underLimit = 0;
    for (; !rs->eof(); rs->moveNext()) {
        const qint64 id = rs->number(0);
        found.insert(id);
        const int n = occurrences(topicText(id), u"bir"_s);
        // A listed topic needs the word more than once, however often it comes. The others are
        // sorted by count: 334 goes to overLimit, 333 to underLimit, and 0 or 1 to neither.
        if (listed.count(id)) {
            EXPECT_GT(n, 1) << id;
        } else if (n > 333) {
            ++overLimit;
        } else if (n > 1) {
            ++underLimit;
        }
    }
    // Shows that the listed ids really belong to book 33 or 34; one missing there would have been
    // skipped silently above.
    for (qint64 id : listed) EXPECT_TRUE(found.count(id)) << id;
    EXPECT_GT(overLimit, 0) << "an unlisted topic with a common word more than 333 times";
    EXPECT_GT(underLimit, 0) << "an unlisted topic with a common word a few times";
}

TEST(ProgramFolder, ShipsHomePagePrintButtonAndNotes) {
    QFile home(programFile(u"OKU/ND.htm"_s));
    ASSERT_TRUE(home.open(QIODevice::ReadOnly));
    const QByteArray bytes = home.readAll();
    EXPECT_TRUE(bytes.contains("charset=windows-1254"));
    // The hex escape ends at the space, which is not a hex digit, so it yields just one byte.
    EXPECT_TRUE(bytes.contains("Ho\xFE Geldiniz"));  // "ş" as the code page writes it

    const QImage print(programFile(u"OKU/print.gif"_s));
    // A picture that does not load has size 0 by 0, so this one comparison also covers a missing
    // file.
    EXPECT_EQ(print.size(), QSize(67, 17));

    auto notes = Connection::open(programFile(u"Notlar/notlar.nd"_s));
    ASSERT_TRUE(notes);
    EXPECT_EQ((*notes)->columnNames(u"tbl_Notlar"_s),
              (QStringList{u"NotID"_s, u"NotTarihi"_s, u"NotBaslik"_s, u"NotIcerik"_s}));
}

}  // namespace
