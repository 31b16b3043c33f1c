#include "marks/bookmarks.h"
#include "markstore.h"
#include "support/fixturelibrary.h"
#include "support/qstringprinter.h"

#include <QDir>

using namespace Qt::StringLiterals;
using lumora::marks::Bookmark;
using lumora::marks::BookmarkStore;

namespace {

QStringList names(const QList<Bookmark>& marks) {
    QStringList out;
    for (const Bookmark& m : marks) out << m.name;
    return out;
}

using Bookmarks = MarkStoreTest;

// Every field comes back after the store is opened again; an empty name
// takes the title, and blanks around name and note go.
TEST_F(Bookmarks, RoundTripThroughTheStore) {
    BookmarkStore marks(*api);
    EXPECT_TRUE(marks.list().isEmpty());
    const Bookmark a{0, u"  "_s, u"Kitap Adı "_s, u"7"_s, u"Şükür"_s, 1234, u" akşam okunacak "_s};
    const int id = marks.add(a);
    const int second = marks.add({0, u"İkinci"_s, u"B"_s, u"8"_s, u"T"_s, -5, {}});
    EXPECT_NE(id, second);

    reopen();
    const QList<Bookmark> read = BookmarkStore(*api).list();
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0], (Bookmark{second, u"İkinci"_s, u"B"_s, u"8"_s, u"T"_s, 0, {}}));
    EXPECT_EQ(read[1], (Bookmark{id, u"Şükür"_s, u"Kitap Adı "_s, u"7"_s, u"Şükür"_s, 1234,
                                 u"akşam okunacak"_s}));
}

// Turkish alphabetical order, letter case ignored: dotted and dotless i apart,
// Ç after C, Ö after O, Ş after S, Ü after U; equal names keep their order.
TEST_F(Bookmarks, TurkishOrderByName) {
    BookmarkStore marks(*api);
    for (const QString& n : {u"ılık"_s, u"Zeytin"_s, u"Üzüm"_s, u"ince"_s, u"Işık"_s, u"Çay"_s,
                             u"cam"_s, u"İman"_s, u"Şükür"_s, u"Sabır"_s, u"Öğüt"_s, u"ot"_s,
                             u"umut"_s, u"Iğdır"_s, u"ğ"_s, u"Gül"_s, u"aynı"_s, u"Aynı"_s})
        marks.add({0, n, u"B"_s, u"1"_s, n, 0, {}});
    EXPECT_EQ(names(marks.list()),
              (QStringList{u"aynı"_s, u"Aynı"_s, u"cam"_s, u"Çay"_s, u"Gül"_s, u"ğ"_s, u"Iğdır"_s,
                           u"ılık"_s, u"Işık"_s, u"İman"_s, u"ince"_s, u"ot"_s, u"Öğüt"_s,
                           u"Sabır"_s, u"Şükür"_s, u"umut"_s, u"Üzüm"_s, u"Zeytin"_s}));
}

// Rename and delete change only the mark they name, and what changed is kept;
// an unknown id or an empty name changes nothing.
TEST_F(Bookmarks, RenameAndDelete) {
    BookmarkStore marks(*api);
    const int a = marks.add({0, u"Birinci"_s, u"B"_s, u"1"_s, u"x"_s, 10, {}});
    const int b = marks.add({0, u"Ikinci"_s, u"B"_s, u"2"_s, u"y"_s, 20, {}});
    EXPECT_TRUE(marks.rename(b, u"  Ahlak  "_s));
    EXPECT_FALSE(marks.rename(a, u"   "_s));
    EXPECT_FALSE(marks.rename(99, u"Yok"_s));
    reopen();
    BookmarkStore again(*api);
    EXPECT_EQ(names(again.list()), (QStringList{u"Ahlak"_s, u"Birinci"_s}));
    EXPECT_FALSE(again.remove(99));
    EXPECT_TRUE(again.remove(b));
    EXPECT_FALSE(again.remove(b));
    const QList<Bookmark> left = again.list();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].id, a);
    // A new mark after a delete never takes a living mark's id.
    EXPECT_NE(again.add({0, u"Yeni"_s, u"B"_s, u"3"_s, u"z"_s, 0, {}}), a);
}

// A stored value that is not a list reads as no marks, and a new mark replaces it.
TEST_F(Bookmarks, DamagedValueReadsAsEmpty) {
    api->AnahtarOlustur(u"SOFTWARE\\Lumora\\YerImleri"_s, lumora::reg::HKEY_CURRENT_USER);
    api->AnahtarDegerYaz(u"SOFTWARE\\Lumora\\YerImleri"_s, u"Liste"_s, u"{bozuk"_s,
                         lumora::reg::RegKind::String);
    BookmarkStore marks(*api);
    EXPECT_TRUE(marks.list().isEmpty());
    marks.add({0, u"A"_s, u"B"_s, u"1"_s, u"A"_s, 0, {}});
    EXPECT_EQ(marks.list().size(), 1);
}

// A mark of a topic removed from the library, or of a book that is gone, is
// known as gone; the others are not, the book's label matched as the tree shows it.
TEST_F(Bookmarks, TopicGoneFromTheLibrary) {
    const QString folder = dir.filePath(u"program"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    lumora::testsupport::FixtureLibrary lib(folder);
    lib.author(1, u"Nurdemli"_s).book(12, 1, u"KİTAP ADI"_s);
    lib.topic(7, 12, u"Kalan"_s, u"<P>x</P>"_s).topic(8, 12, u"Silinen"_s, u"<P>y</P>"_s);

    const Bookmark kept{1, u"Kalan"_s, u"Kitap Adı "_s, u"7"_s, u"Kalan"_s, 0, {}};
    const Bookmark removed{2, u"Silinen"_s, u"Kitap Adı "_s, u"8"_s, u"Silinen"_s, 0, {}};
    const Bookmark otherBook{3, u"Kalan"_s, u"Başka Kitap"_s, u"7"_s, u"Kalan"_s, 0, {}};
    EXPECT_TRUE(lumora::marks::topicExists(lib.con(), kept).value());
    EXPECT_TRUE(lumora::marks::topicExists(lib.con(), removed).value());
    lib.exec(u"delete from tbl_KonuBaslik where KonuID=8"_s);
    EXPECT_TRUE(lumora::marks::topicExists(lib.con(), kept).value());
    EXPECT_FALSE(lumora::marks::topicExists(lib.con(), removed).value());
    EXPECT_FALSE(lumora::marks::topicExists(lib.con(), otherBook).value());
    // A library whose topics cannot be read says so.
    lib.exec(u"drop table tbl_KonuBaslik"_s);
    const auto unread = lumora::marks::topicExists(lib.con(), kept);
    ASSERT_FALSE(unread);
    EXPECT_FALSE(unread.error().message.isEmpty());
    // The title as the tree shows it, its trailing blank left out.
    EXPECT_EQ(lumora::marks::goneText({2, u"x"_s, u"B"_s, u"8"_s, u"Silinen "_s, 0, {}}),
              u"\"Silinen\" konusu kitaplıkta artık yok."_s);
}

}  // namespace
