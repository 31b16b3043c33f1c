/*
 * Checks how notes are kept in their database file: creating it, adding, reading, rewriting and
 * removing notes, and the errors given when the file cannot be used. Most tests work through a
 * NoteStore and look at or change the same file through a second connection, so what they see has
 * really reached the file. Writes are made to fail with triggers placed in the database.
 */
#include "db/connection.h"
#include "notebook/notestore.h"
#include "support/qstringprinter.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace lumora;
using namespace lumora::notebook;
using namespace Qt::StringLiterals;

namespace {

class NoteStoreTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // The "Notlar" folder does not exist at first; creating it is part of what is tested.
    QString path() const { return dir.path() + u"/Notlar/notlar.nd"_s; }

    // A second connection, as another tool would see the file.
    db::ConnectionPtr raw() const {
        auto c = db::Connection::open(path());
        EXPECT_TRUE(c.ok());
        return c.ok() ? *c : nullptr;
    }

    // Opens a connection of its own on each call, so it counts the rows in the file and nothing a
    // store may hold in memory. The file and its table must exist by then.
    qint64 count() const {
        return raw()->scalar(u"select count(*) from tbl_Notlar"_s)->toLongLong();
    }
};

}  // namespace

TEST_F(NoteStoreTest, CreatesFolderFileAndTableOnce) {
    ASSERT_FALSE(QFileInfo::exists(dir.path() + u"/Notlar"_s));
    auto made = ensureNotesDatabase(path());
    ASSERT_TRUE(made.ok()) << made.error().message.toStdString();
    // The order of the columns is compared too, not only their names.
    EXPECT_EQ(raw()->columnNames(u"tbl_Notlar"_s),
              (QStringList{u"NotID"_s, u"NotTarihi"_s, u"NotBaslik"_s, u"NotIcerik"_s}));

    NoteStore store(path());
    ASSERT_TRUE(store.insert(QDate(2024, 3, 1), u"bir"_s, u" "_s).ok());
    // Closed first, so that the second ensureNotesDatabase() meets a finished file that no store
    // holds open.
    store.close();
    ASSERT_TRUE(ensureNotesDatabase(path()).ok());  // an existing database is kept
    EXPECT_EQ(count(), 1);
}

TEST_F(NoteStoreTest, KeepsTitlesAsTypedAndRewritesOnlyTheBody) {
    NoteStore store(path());  // opens on first use, creating the file
    const QDate day(2024, 12, 31);
    // Both notes share date and title on purpose: neither is a key, so only the number can tell
    // which body to rewrite or which note to remove.
    auto first = store.insert(day, u"  Başlık # 1  "_s, u"{\\rtf1 a}"_s);
    auto second = store.insert(day, u"  Başlık # 1  "_s, u" "_s);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_NE(*first, *second);  // same title, told apart by number

    ASSERT_TRUE(store.updateBody(*first, u"{\\rtf1 b}"_s).ok());
    auto note = store.note(*first);
    ASSERT_TRUE(note.ok() && note->has_value());
    EXPECT_EQ((*note)->title, u"  Başlık # 1  "_s);
    EXPECT_EQ((*note)->date, day);
    EXPECT_EQ((*note)->body, u"{\\rtf1 b}"_s);

    auto all = store.all();
    ASSERT_TRUE(all.ok());
    ASSERT_EQ(all->size(), 2u);
    // The second note still has its blank body, so the update touched one row, and the notes come
    // back in the order they were added.
    EXPECT_EQ(all->at(1).body, u" "_s);

    ASSERT_TRUE(store.remove(*first).ok());
    EXPECT_FALSE(store.note(*first)->has_value());
    EXPECT_FALSE(store.updateBody(*first, u"x"_s).ok());  // a gone note is not silently skipped
}

TEST_F(NoteStoreTest, StoredBodyIsTrimmedAndNeverEmpty) {
    // Empty text and text of nothing but white space both become one blank; other text loses just
    // its outer blanks and line ends.
    EXPECT_EQ(NoteStore::storedBody(QString()), u" "_s);
    EXPECT_EQ(NoteStore::storedBody(u" \r\n "_s), u" "_s);
    EXPECT_EQ(NoteStore::storedBody(u"  {\\rtf1 x}\r\n"_s), u"{\\rtf1 x}"_s);
}

TEST_F(NoteStoreTest, NumbersGoBeyondSixteenBitsAndAreNotReused) {
    NoteStore store(path());
    // The table must exist before the second connection writes: SQLite adds sqlite_sequence itself
    // when the first AUTOINCREMENT table is created.
    ASSERT_TRUE(store.open().ok());
    ASSERT_TRUE(
        raw()
            ->execute(u"insert into sqlite_sequence(name, seq) values('tbl_Notlar', 40000)"_s)
            .ok());
    auto id = store.insert(QDate(2024, 1, 1), u"büyük"_s, u" "_s);
    ASSERT_TRUE(id.ok());
    EXPECT_EQ(*id, 40001);
    EXPECT_EQ((*store.note(40001))->title, u"büyük"_s);
    ASSERT_TRUE(store.remove(40001).ok());
    // The table is empty again at this point. The number still goes on to 40002, so an old
    // reference to 40001 cannot reach a different note.
    EXPECT_EQ(*store.insert(QDate(2024, 1, 1), u"sonraki"_s, u" "_s), 40002);
}

TEST_F(NoteStoreTest, RefusedWritesChangeNothing) {
    NoteStore store(path());
    // Stored before the triggers exist, so there is a row that the refused writes could damage.
    auto id = store.insert(QDate(2024, 1, 1), u"eski"_s, u"eski gövde"_s);
    ASSERT_TRUE(id.ok());
    // The database refuses every write from now on.
    ASSERT_TRUE(raw()
                    ->execute(u"create trigger no_insert before insert on tbl_Notlar "
                              "begin select raise(abort, 'disk dolu'); end"_s)
                    .ok());
    ASSERT_TRUE(raw()
                    ->execute(u"create trigger no_update before update on tbl_Notlar "
                              "begin select raise(abort, 'disk dolu'); end"_s)
                    .ok());

    auto inserted = store.insert(QDate(2024, 1, 2), u"yeni"_s, u"yeni gövde"_s);
    ASSERT_FALSE(inserted.ok());
    EXPECT_TRUE(inserted.error().message.startsWith(u"Not kaydedilemedi."_s));
    // The text raised by the trigger is passed on behind the Turkish opening, so the user learns
    // the cause as well.
    EXPECT_TRUE(inserted.error().message.contains(u"disk dolu"_s));
    EXPECT_FALSE(store.updateBody(*id, u"değişti"_s).ok());

    EXPECT_EQ(count(), 1);
    EXPECT_EQ((*store.note(*id))->body, u"eski gövde"_s);
}

TEST_F(NoteStoreTest, UnusableFilesGiveTurkishMessages) {
    // A folder where the file should be, a file that is no database, and a
    // table of another shape.
    ASSERT_TRUE(QDir().mkpath(path()));
    NoteStore folder(path());
    auto opened = folder.open();
    ASSERT_FALSE(opened.ok());
    EXPECT_TRUE(opened.error().message.startsWith(u"Not veritabanı açılamadı."_s));

    const QString junk = dir.path() + u"/junk.nd"_s;
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // SQLite files begin with a fixed header, which a run of x does not match, so the content is
    // refused although the file itself opens.
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_FALSE(NoteStore(junk).open().ok());
    // The creating function must refuse as well, and not take the file for a new database.
    EXPECT_FALSE(ensureNotesDatabase(junk).ok());

    const QString other = dir.path() + u"/other.nd"_s;
    {
        auto c = db::Connection::open(other, db::OpenMode::CreateIfMissing);
        ASSERT_TRUE(c.ok());
        // The table has the right name but not the columns of a note, so a check by name alone
        // would let it through.
        ASSERT_TRUE((*c)->execute(u"create table tbl_Notlar (NotID integer, Baslik text)"_s).ok());
    }
    auto shaped = NoteStore(other).open();
    ASSERT_FALSE(shaped.ok());
    // The message names the table, so the user can tell a wrong layout from an unreadable file.
    EXPECT_TRUE(shaped.error().message.contains(u"tbl_Notlar"_s));
}
