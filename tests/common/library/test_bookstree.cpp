/*
 * Builds small libraries in temporary folders and checks what is read from them. buildBooksTree()
 * turns authors, books and topics into a flat list of nodes with display texts, findBookByName()
 * goes back from such a text to the stored book, and openLibrary() refuses files that are missing,
 * broken or incomplete.
 */
#include "library/bookstree.h"
#include "library/librarydb.h"
#include "support/fixturelibrary.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace lumora;
using lumora::testsupport::FixtureLibrary;

namespace {

using testsupport::FixtureTopic;

// Rows are added out of their final order, so the tree has to sort them. Book 35 has order 1 and
// comes before book 12 with order 2; topic 101 likewise comes before topic 100. Author 3 has no
// books.
void buildSample(FixtureLibrary& lib) {
    lib.author(2, u"Ahmet Haşim"_s)
        .author(1, u"Nurdemli"_s)
        .author(3, u"Boş Yazar"_s)
        .book(12, 1, u"ÖMER'İN HİKÂYELERİ"_s, 2)
        .book(35, 1, u"<B>EK</B><br>KİTAP"_s, 1)
        .book(7, 2, u"GÖL SAATLERİ"_s)
        .topic(FixtureTopic(100, 12, u"  KONU BAŞLIĞI  "_s).withSira(2))
        .topic(FixtureTopic(101, 12, u"AŞK"_s).withSira(1))
        .topic(102, 35, u"EK"_s)
        .topic(103, 7, u"HAVUZ"_s);
}

}  // namespace

TEST(BooksTree, KeysTextsImagesAndOrder) {
    QTemporaryDir dir;
    FixtureLibrary lib(dir.path());
    buildSample(lib);

    QStringList progressBooks, progressTopics;
    const auto tree =
        library::buildBooksTree(lib.con(), {[&](const QString& b) { progressBooks << b; },
                                            [&](const QString& t) { progressTopics << t; }});
    ASSERT_TRUE(tree.complete);
    QStringList lines;
    // Each node becomes one line, indented by two spaces for each level: a topic, kind 2, gets
    // four.
    for (const auto& n : tree.nodes)
        lines << QString(int(n.kind) * 2, u' ') + n.key + u'|' + n.text + u'|' + n.image + u'|' +
                     n.tag;
    // Keys are numbered through the whole tree for each kind and don't restart under a new parent:
    // the only book of T1 is P3 and its topic C4. Only topics carry a tag, their id in the
    // database.
    EXPECT_EQ(lines, (QStringList{
                         u"T0|Nurdemli|nd|"_s,
                         u"  P1|Ek  Kitap |Lumoraap|"_s,
                         u"    C1|Ek |Acik|102"_s,
                         u"  P2|Ömer'in Hikâyeleri |Lumoraap|"_s,
                         u"    C2|Aşk |Acik|101"_s,
                         u"    C3|Konu Başlığı |Acik|100"_s,
                         u"T1|Ahmet Haşim|Lumoraap|"_s,
                         u"  P3|Göl Saatleri |Lumoraap|"_s,
                         u"    C4|Havuz |Acik|103"_s,
                         u"T2|Boş Yazar|Lumoraap|"_s,
                     }));
    // A parent is an index into nodes: node 2 is C1, and index 1 is its book P1.
    EXPECT_EQ(tree.nodes[2].parent, 1);
    EXPECT_EQ(progressBooks.size(), 3);
    EXPECT_EQ(progressTopics.size(), 4);
}

TEST(BooksTree, BookFoundFromItsDisplayForm) {
    QTemporaryDir dir;
    FixtureLibrary lib(dir.path());
    buildSample(lib);
    // The name is given without the space that ends node texts in the tree.
    const auto book = library::findBookByName(lib.con(), u"Ömer'in Hikâyeleri"_s);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->kitapId, 12);
    EXPECT_EQ(book->yazarId, 1);
    // A name with inline tags is found from its display form too.
    const auto tagged = library::findBookByName(lib.con(), u"Ek  Kitap"_s);
    ASSERT_TRUE(tagged);
    EXPECT_EQ(tagged->kitapId, 35);
    // The two spaces left by the tags count: with a single one the name is a different one.
    EXPECT_FALSE(library::findBookByName(lib.con(), u"Ek Kitap"_s));
    EXPECT_FALSE(library::findBookByName(lib.con(), u""_s));
    // Names are text to the library, never SQL or patterns.
    for (const QString& hostile : {u"x' OR '1'='1"_s, u"%"_s, u"_"_s, u"Ömer_in Hikâyeleri"_s,
                                   u"\"; DROP TABLE tbl_Kitaplar; --"_s})
        EXPECT_FALSE(library::findBookByName(lib.con(), hostile)) << hostile.toStdString();
}

TEST(OpenLibrary, MissingBrokenAndIncompleteFiles) {
    QTemporaryDir dir;
    auto missing = library::openLibrary(dir.path());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, u"kitaplar.nd dosyası bulunamadı. Kitaplar okunamıyor..."_s);
    // A failed open must not leave a new, empty database behind.
    EXPECT_FALSE(QFile::exists(library::libraryPath(dir.path())));

    QFile junk(library::libraryPath(dir.path()));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("MZ not a database at all");
    junk.close();
    auto broken = library::openLibrary(dir.path());
    ASSERT_FALSE(broken);
    EXPECT_TRUE(broken.error().message.contains(u"geçerli bir kitaplık dosyası değil"_s));

    QTemporaryDir dir2;
    {
        FixtureLibrary lib(dir2.path());
        // The file is still a valid database, but one table short, and that alone must make
        // openLibrary() refuse it.
        lib.exec(u"drop table tbl_Konu"_s);
    }
    EXPECT_FALSE(library::openLibrary(dir2.path()));
}
