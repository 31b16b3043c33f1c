// Row sets over a library whose text pages in the middle of the file are
// overwritten: the rows end where the damage is, and the row set says so.
#include "db/connection.h"
#include "library/librarydb.h"
#include "support/fixturelibrary.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDir>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace lumora;
namespace ts = lumora::testsupport;

namespace {

constexpr int kTopics = 90;

class DamagedRows : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ts::buildLongLibrary(dir.path(), kTopics);
        path = QDir(dir.path()).filePath(u"kitaplar.nd"_s);
        // Three neighbouring text pages: at least one is in the middle of a
        // topic's chain, so a page number read from it is garbage.
        const auto text = ts::pagesOf(path, u"tbl_Konu"_s, u"overflow"_s);
        ASSERT_GT(text.size(), 100u);
        ts::overwritePages(path, ts::middleOf(text, 3));
        auto con = library::openLibrary(dir.path());
        ASSERT_TRUE(con.ok()) << con.error().message.toStdString();
        this->con = *con;
    }

    QTemporaryDir dir;
    QString path;
    db::ConnectionPtr con;
};

}  // namespace

// The rows read before the damage are there; then eof() as at the end, and
// failed() with a Turkish message, the engine's words on the second line.
TEST_F(DamagedRows, ForwardOnlyRowSetReportsTheFailedStep) {
    auto rs = con->query(u"select KonuID, Konu from tbl_Konu order by Konu_No"_s, {},
                         db::CursorKind::ForwardOnly);
    ASSERT_TRUE(rs.ok()) << rs.error().message.toStdString();
    int rows = 0;
    for (; !rs->eof(); rs->moveNext()) {
        EXPECT_EQ(rs->text(1), ts::longTopicText(rs->number(0)));
        ++rows;
    }
    EXPECT_GT(rows, 10);
    EXPECT_LT(rows, kTopics - 10);
    ASSERT_TRUE(rs->failed());
    const Error e = *rs->error();
    EXPECT_EQ(e.dbCode & 0xff, SQLITE_CORRUPT);
    const QStringList lines = e.message.split(u'\n');
    ASSERT_EQ(lines.size(), 2) << e.message.toStdString();
    EXPECT_EQ(lines[0], u"Kitaplık dosyası bozuk; bazı bölümleri okunamıyor."_s);
    EXPECT_TRUE(lines[1].startsWith(u"Ayrıntı: database disk image is malformed"_s))
        << lines[1].toStdString();
    EXPECT_FALSE(rs->field(0).isValid());
    rs->moveNext();  // stays at the end
    EXPECT_TRUE(rs->eof() && rs->failed());
    EXPECT_GE(con->readFailures(), 1);
}

// An intact row set does not fail; a keyset that cannot read all its rows
// is no row set at all, and neither is a scalar.
TEST_F(DamagedRows, KeysetAndScalarAreErrors) {
    auto titles =
        con->query(u"select KonuID from tbl_KonuBaslik"_s, {}, db::CursorKind::ForwardOnly);
    ASSERT_TRUE(titles.ok());
    int n = 0;
    for (; !titles->eof(); titles->moveNext()) ++n;
    EXPECT_EQ(n, kTopics);
    EXPECT_FALSE(titles->failed());
    EXPECT_FALSE(titles->error().has_value());

    auto all = con->query(u"select Konu from tbl_Konu"_s);
    ASSERT_FALSE(all.ok());
    EXPECT_TRUE(all.error().message.startsWith(u"Kitaplık dosyası bozuk;"_s));
    auto longest = con->scalar(u"select max(length(Konu)) from tbl_Konu"_s);
    ASSERT_FALSE(longest.ok());
    EXPECT_TRUE(longest.error().message.startsWith(u"Kitaplık dosyası bozuk;"_s));
}

// A watch tells a read that failed inside code that took it for a missing
// row; a transaction in which a read failed writes nothing.
TEST_F(DamagedRows, WatchAndTransactionSeeTheFailedRead) {
    const db::ReadFailureWatch watch(*con);
    EXPECT_FALSE(watch.failure().has_value());
    auto rs = con->query(u"select Konu from tbl_Konu"_s, {}, db::CursorKind::ForwardOnly);
    for (; rs && !rs->eof(); rs->moveNext()) {
    }
    ASSERT_TRUE(watch.failure().has_value());
    EXPECT_TRUE(watch.failure()->message.startsWith(u"Kitaplık dosyası bozuk;"_s));

    const int before = con->scalar(u"select count(*) from tbl_KelimeKont"_s)->toInt();
    {
        db::Transaction tx(*con);
        ASSERT_TRUE(tx.ok());
        ASSERT_TRUE(con->execute(u"insert into tbl_KelimeKont (KelimeKontYazili, KelimeKontAra) "
                                 "values ('a', 'â')"_s)
                        .ok());
        auto texts = con->query(u"select Konu from tbl_Konu"_s, {}, db::CursorKind::ForwardOnly);
        for (; texts && !texts->eof(); texts->moveNext()) {
        }
        auto done = tx.commit();
        ASSERT_FALSE(done.ok());
        EXPECT_TRUE(done.error().message.startsWith(
            u"Kitaplık dosyası bozuk; bazı bölümleri okunamıyor. Değişiklikler kaydedilmedi.\n"
            "Ayrıntı: "_s))
            << done.error().message.toStdString();
    }
    EXPECT_EQ(con->scalar(u"select count(*) from tbl_KelimeKont"_s)->toInt(), before);
}
