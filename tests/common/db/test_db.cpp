/*
 * Tests the database connection against small files in temporary folders: opening, Turkish text
 * rules, cursor movement, transactions and error values. DbTest builds a new five-row table for
 * each test, so a test may delete rows without touching the next one. Most text checks go through
 * column(), which runs a query and gathers its first column as strings. The expected IDs follow
 * from the insertion order in SetUp().
 */
#include "db/connection.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace lumora;

namespace {

class DbTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The mode has to be given: opened without it, a missing file is an error, as the first
        // DbOpen test shows.
        auto c = db::Connection::open(dir.filePath(u"t.nd"_s), db::OpenMode::CreateIfMissing);
        ASSERT_TRUE(c.ok());
        con = *c;
        ASSERT_TRUE(
            con->execute(u"create table tbl_Kitaplar (KitapID integer, KitapAdi text, "
                         "YazarID integer, KitapSiraID integer)"_s));
        // The names mix dotted and dotless i, Ç, Ö, Â and an apostrophe. They get KitapID 1 to 5
        // in this order, while KitapSiraID runs down from 9 to 5.
        const QString names[] = {u"ÇİÇEKLER"_s, u"CAM EVLER"_s, u"ÖMER'İN HİKÂYELERİ"_s, u"ışık"_s,
                                 u"İLİM"_s};
        int id = 1;
        for (const QString& n : names) {
            ASSERT_TRUE(con->insertRow(
                u"tbl_Kitaplar"_s, {u"KitapID"_s, u"KitapAdi"_s, u"YazarID"_s, u"KitapSiraID"_s},
                {id, n, 1, 10 - id}));
            ++id;
        }
    }
    QStringList column(const QString& sql, const QVariantList& params = {}) {
        QStringList out;
        auto rs = con->query(sql, params);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. The test below it then guards the loop.
        EXPECT_TRUE(rs.ok());
        if (rs)
            for (; !rs->eof(); rs->moveNext()) out << rs->text(0);
        return out;
    }
    QTemporaryDir dir;
    db::ConnectionPtr con;
};

}  // namespace

TEST(DbOpen, MissingFileIsAnErrorAndNotCreated) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"yok.nd"_s);
    auto c = db::Connection::open(path);
    ASSERT_FALSE(c.ok());
    EXPECT_TRUE(c.error().message.contains(u"bulunamadı"_s));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(DbOpen, FileThatIsNotADatabaseIsAnError) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bozuk.nd"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of x are long enough to hold a database header but do not contain one, so the
    // failure is about content and not about an empty file.
    f.write(QByteArray(4096, 'x'));
    f.close();
    auto c = db::Connection::open(path);
    ASSERT_FALSE(c.ok());
    EXPECT_TRUE(c.error().message.contains(u"geçerli"_s));
    QFile back(path);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray(4096, 'x'));  // left as it was
}

TEST_F(DbTest, NameComparisonIgnoresTurkishCaseAndKeepsQuotes) {
    const QString sql = u"select KitapID from tbl_Kitaplar where KitapAdi = ? COLLATE TURKCE"_s;
    EXPECT_EQ(column(sql, {u"Çiçekler"_s}), QStringList{u"1"_s});
    EXPECT_EQ(column(sql, {u"Ömer'in Hikâyeleri"_s}), QStringList{u"3"_s});
    EXPECT_EQ(column(sql, {u"IŞIK"_s}), QStringList{u"4"_s});
    EXPECT_EQ(column(sql, {u"ilim"_s}), QStringList{u"5"_s});
    EXPECT_TRUE(column(sql, {u"ılım"_s}).isEmpty());
    // The quotes arrive as a bound value, so they are compared as part of a name and do not change
    // the statement.
    EXPECT_TRUE(column(sql, {u"x' or '1'='1"_s}).isEmpty());
}

TEST_F(DbTest, OrderByTurkishCollation) {
    // The alphabet runs C, Ç, I, İ, Ö. Comparing UTF-8 bytes would put ÖMER'İN before both ışık
    // and İLİM.
    EXPECT_EQ(column(u"select KitapAdi from tbl_Kitaplar order by KitapAdi COLLATE TURKCE"_s),
              (QStringList{u"CAM EVLER"_s, u"ÇİÇEKLER"_s, u"ışık"_s, u"İLİM"_s,
                           u"ÖMER'İN HİKÂYELERİ"_s}));
}

TEST_F(DbTest, LikeAndLenUseTurkishRules) {
    EXPECT_EQ(column(u"select KitapID from tbl_Kitaplar where KitapAdi like ?"_s, {u"%çek%"_s}),
              QStringList{u"1"_s});
    EXPECT_EQ(column(u"select KitapID from tbl_Kitaplar where KitapAdi like ?"_s, {u"%hikâye%"_s}),
              QStringList{u"3"_s});
    // ışık and İLİM both have four letters, so KitapID breaks the tie and row 4 comes first.
    EXPECT_EQ(
        column(u"select KitapAdi from tbl_Kitaplar order by LEN(KitapAdi), KitapID"_s).first(),
        u"ışık"_s);
    // Characters are counted, not bytes: 7 for ÖMER'İN, 1 for the space and 10 for HİKÂYELERİ make
    // 18, though UTF-8 needs 23 bytes.
    EXPECT_EQ(column(u"select LEN(KitapAdi) from tbl_Kitaplar where KitapID=3"_s),
              QStringList{u"18"_s});
}

TEST_F(DbTest, KeysetMovesBothWaysAndForwardOnlySteps) {
    auto rs = con->query(u"select KitapID from tbl_Kitaplar order by KitapID"_s);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->recordCount(), 5);
    EXPECT_EQ(rs->number(0), 1);
    rs->moveLast();
    EXPECT_EQ(rs->number(0), 5);
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_FALSE(rs->field(0).isValid());
    // From the end, one step back lands on row 5, and four more reach row 1.
    rs->movePrevious();
    rs->move(-4);
    EXPECT_EQ(rs->number(0), 1);
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());
    rs->move(-3);  // stays before the first row
    EXPECT_TRUE(rs->bof());
    // Counted from before the first row, two steps reach row 2. The column name is given in lower
    // case to show that case does not matter.
    rs->move(2);
    EXPECT_EQ(rs->number(u"kitapid"_s), 2);

    auto fwd = con->query(u"select KitapID, KitapAdi from tbl_Kitaplar where KitapID>3"_s, {},
                          db::CursorKind::ForwardOnly);
    ASSERT_TRUE(fwd);
    EXPECT_FALSE(fwd->eof());
    EXPECT_EQ(fwd->text(u"KitapAdi"_s), u"ışık"_s);
    fwd->moveNext();
    EXPECT_EQ(fwd->number(0), 5);
    fwd->moveNext();
    EXPECT_TRUE(fwd->eof());

    auto none = con->query(u"select * from tbl_Kitaplar where KitapID=99"_s);
    ASSERT_TRUE(none);
    // An empty row set is at its beginning and its end at once.
    EXPECT_TRUE(none->eof());
    EXPECT_TRUE(none->bof());
}

TEST_F(DbTest, TransactionRollsBackWhenNotCommitted) {
    {
        // The inner braces matter: t is destroyed at the closing one without a commit, which must
        // bring all five rows back before the count.
        db::Transaction t(*con);
        ASSERT_TRUE(t.ok());
        ASSERT_TRUE(con->execute(u"delete from tbl_Kitaplar"_s));
    }
    EXPECT_EQ(con->scalar(u"select count(*) from tbl_Kitaplar"_s)->toInt(), 5);
    {
        db::Transaction t(*con);
        ASSERT_TRUE(con->execute(u"delete from tbl_Kitaplar where KitapID=1"_s));
        // The commit must outlast the end of the scope, so four rows remain.
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(con->scalar(u"select count(*) from tbl_Kitaplar"_s)->toInt(), 4);
}

TEST_F(DbTest, BadSqlIsAnErrorValue) {
    EXPECT_FALSE(con->query(u"select * from yok_tablo"_s).ok());
    EXPECT_FALSE(con->execute(u"update yok set a=1"_s).ok());
    EXPECT_EQ(con->columnNames(u"tbl_Kitaplar"_s),
              (QStringList{u"KitapID"_s, u"KitapAdi"_s, u"YazarID"_s, u"KitapSiraID"_s}));
    // Table names are found whatever their case.
    EXPECT_TRUE(con->tableExists(u"TBL_KITAPLAR"_s));
}
