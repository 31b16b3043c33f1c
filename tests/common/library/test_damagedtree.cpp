// The books tree and the library's opening over damaged files: a tree that
// could not be read to its end says so and why, in Turkish.
#include "library/bookstree.h"
#include "library/librarydb.h"
#include "support/fixturelibrary.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace lumora;
namespace ts = lumora::testsupport;

namespace {

int topicNodes(const library::BooksTree& tree) {
    int n = 0;
    for (const auto& node : tree.nodes) n += node.kind == library::TreeNode::Kind::Topic;
    return n;
}

}  // namespace

// Title pages overwritten in the middle of the file: the nodes read so far
// stay, the tree is not complete and its error names the cause. Without an
// index the engine sorts a book's titles first and meets the damage before
// the first row; with one (as the shipped library has) the rows stream and
// the damage ends them in the middle.
TEST(DamagedTree, TitlePagesInTheMiddleMakeAnIncompleteTree) {
    for (const bool indexed : {false, true}) {
        SCOPED_TRACE(indexed ? "titles indexed by book" : "no index");
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ts::buildLongLibrary(dir.path(), 90);
        const QString path = library::libraryPath(dir.path());
        {
            auto con = library::openLibrary(dir.path());
            ASSERT_TRUE(con.ok());
            if (indexed) {
                ASSERT_TRUE((*con)
                                ->execute(u"create index ix_KonuBaslik_Kitap on "
                                          "tbl_KonuBaslik (KitapID, Konu_Sira)"_s)
                                .ok());
            }
            const auto whole = library::buildBooksTree(**con);
            ASSERT_TRUE(whole.complete);
            ASSERT_FALSE(whole.error.has_value());
            ASSERT_EQ(topicNodes(whole), 90);
        }
        const auto titles = ts::pagesOf(path, u"tbl_KonuBaslik"_s, u"leaf"_s);
        ASSERT_GE(titles.size(), 3u);
        ts::overwritePages(path, ts::middleOf(titles, 1));

        auto con = library::openLibrary(dir.path());
        ASSERT_TRUE(con.ok()) << con.error().message.toStdString();
        int topicsAdded = 0;
        library::TreeProgress progress;
        progress.topic = [&](const QString&) { ++topicsAdded; };
        const auto tree = library::buildBooksTree(**con, progress);
        EXPECT_FALSE(tree.complete);
        ASSERT_TRUE(tree.error.has_value());
        const QStringList lines = tree.error->message.split(u'\n');
        ASSERT_EQ(lines.size(), 2) << tree.error->message.toStdString();
        EXPECT_EQ(lines[0],
                  u"Kitaplık dosyası bozuk; bazı bölümleri okunamıyor. Kitap listesi "
                  "eksik kaldı."_s);
        EXPECT_TRUE(lines[1].startsWith(u"Ayrıntı: database disk image is malformed"_s));
        EXPECT_LT(topicNodes(tree), 90);
        EXPECT_EQ(topicNodes(tree), topicsAdded);
        if (indexed) {
            EXPECT_GT(topicNodes(tree), 0);  // ended in the middle of a book's rows
        }
        ASSERT_FALSE(tree.nodes.empty());
        EXPECT_EQ(tree.nodes.front().key, u"T0"_s);
    }
}

// Text pages are not the tree's: it is still whole.
TEST(DamagedTree, TextPagesLeaveTheTreeWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ts::buildLongLibrary(dir.path(), 60);
    const QString path = library::libraryPath(dir.path());
    ts::overwritePages(path, ts::middleOf(ts::pagesOf(path, u"tbl_Konu"_s, u"overflow"_s), 3));
    auto con = library::openLibrary(dir.path());
    ASSERT_TRUE(con.ok());
    const auto tree = library::buildBooksTree(**con);
    EXPECT_TRUE(tree.complete);
    EXPECT_EQ(topicNodes(tree), 60);
}

// A file that is no database keeps the program's own message, with the
// engine's words on the second line; the library's messages name it
// "Kitaplık dosyası".
TEST(DamagedTree, LibraryMessagesKeepTheirCauseAndDetail) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile junk(library::libraryPath(dir.path()));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(ts::garbage(8192));
    junk.close();
    auto broken = library::openLibrary(dir.path());
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error().message,
              u"kitaplar.nd geçerli bir kitaplık dosyası değil. Kitaplar okunamıyor...\n"
              "Ayrıntı: file is not a database (SQLite kodu 26)"_s);

    QTemporaryDir dir2;
    ASSERT_TRUE(dir2.isValid());
    ts::buildLongLibrary(dir2.path(), 5);
    auto con = library::openLibrary(dir2.path());
    ASSERT_TRUE(con.ok());
    EXPECT_EQ((*con)->subject(), u"Kitaplık dosyası"_s);
    auto bad = (*con)->query(u"select * from tbl_Yok"_s);
    ASSERT_FALSE(bad.ok());
    EXPECT_TRUE(bad.error().message.startsWith(
        u"Kitaplık dosyası kullanılırken bir veritabanı hatası oluştu.\nAyrıntı: no such table"_s));
}
