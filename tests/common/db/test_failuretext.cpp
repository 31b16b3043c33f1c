/*
 * Checks the wording of database failures, first by calling the message functions directly and
 * then by provoking real failures through a connection. A message has a Turkish sentence about the
 * subject on its first line and, when there is a detail, the engine's words on a second line
 * beginning with Ayrıntı. The numeric code travels separately in dbCode. The end-to-end tests also
 * show where the subject comes from: the file name by default, or a text given to open() or
 * setSubject().
 */
#include "db/connection.h"
#include "db/failuretext.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace lumora;

namespace {

const QString kSubject = u"Kitaplık dosyası"_s;

}  // namespace

// Every common cause of an engine failure, primary and extended codes, is
// one Turkish sentence; the engine's own words follow on a second line.
TEST(FailureText, EachCauseItsSentenceAndTheDetailOnTheSecondLine) {
    const QString full =
        u"Kitaplık dosyası yazılamıyor: disk dolu ya da dosya en büyük boyutuna ulaştı."_s;
    const QString readOnly = u"Kitaplık dosyası salt okunur; değişiklik yazılamıyor."_s;
    const QString locked =
        u"Kitaplık dosyası başka bir program tarafından kullanılıyor "
        "(kilitli); biraz sonra yeniden deneyin."_s;
    const QString notADb =
        u"Kitaplık dosyası geçerli bir veritabanı değil: başı bozuk ya da "
        "başka türden bir dosya."_s;
    const QString corrupt = u"Kitaplık dosyası bozuk; bazı bölümleri okunamıyor."_s;
    const QString io = u"Kitaplık dosyası okunurken ya da yazılırken disk hatası oluştu."_s;
    const QString cantOpen =
        u"Kitaplık dosyası açılamıyor: dosya ya da bulunduğu klasör yok, "
        "ya da erişim izni yok."_s;
    const QString permission = u"Kitaplık dosyası için erişim izni yok."_s;
    const QString memory = u"Kitaplık dosyası işlenirken bellek yetmedi."_s;
    // An extended code carries its primary code in the low byte, and most rows expect the
    // primary's sentence. Some do not: SQLITE_IOERR_NOMEM is 3082, whose low byte is 10 for an I/O
    // error, yet it must give the memory sentence. Such codes have to be told apart before the
    // code is reduced to its low byte.
    const struct {
        const char* name;
        int code;
        QString sentence;
    } cases[] = {
        {"full", SQLITE_FULL, full},
        {"read-only", SQLITE_READONLY, readOnly},
        {"read-only, moved", SQLITE_READONLY_DBMOVED, readOnly},
        {"read-only, cannot lock", SQLITE_READONLY_CANTLOCK, readOnly},
        {"read-only folder", SQLITE_READONLY_DIRECTORY,
         u"Kitaplık dosyası yazılamıyor: bulunduğu klasör salt okunur."_s},
        {"busy", SQLITE_BUSY, locked},
        {"busy, snapshot", SQLITE_BUSY_SNAPSHOT, locked},
        {"locked", SQLITE_LOCKED, locked},
        {"locked, shared cache", SQLITE_LOCKED_SHAREDCACHE, locked},
        {"not a database", SQLITE_NOTADB, notADb},
        {"corrupt", SQLITE_CORRUPT, corrupt},
        {"corrupt index", SQLITE_CORRUPT_INDEX, corrupt},
        {"I/O", SQLITE_IOERR, io},
        {"I/O read", SQLITE_IOERR_READ, io},
        {"I/O write", SQLITE_IOERR_WRITE, io},
        {"I/O fsync", SQLITE_IOERR_FSYNC, io},
        {"short read", SQLITE_IOERR_SHORT_READ,
         u"Kitaplık dosyası beklenenden kısa; dosya yarıda kesilmiş olabilir."_s},
        {"cannot open", SQLITE_CANTOPEN, cantOpen},
        {"cannot open, full path", SQLITE_CANTOPEN_FULLPATH, cantOpen},
        {"cannot open, a folder", SQLITE_CANTOPEN_ISDIR,
         u"Kitaplık dosyası açılamıyor: bu adda bir klasör var."_s},
        {"permission", SQLITE_PERM, permission},
        {"authorisation", SQLITE_AUTH, permission},
        {"no memory", SQLITE_NOMEM, memory},
        {"no memory for I/O", SQLITE_IOERR_NOMEM, memory},
        {"constraint", SQLITE_CONSTRAINT_TRIGGER,
         u"Kitaplık dosyası değiştirilemedi: değişiklik veritabanının kurallarına uymuyor."_s},
        {"plain SQL error", SQLITE_ERROR,
         u"Kitaplık dosyası kullanılırken bir veritabanı hatası oluştu."_s},
    };
    for (const auto& c : cases) {
        // Adds the row's name to a failure report, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        // The engine's own text for the code serves as the detail, so the second line can be
        // compared exactly.
        const QString detail = QString::fromUtf8(sqlite3_errstr(c.code));
        const QString message = db::failureMessage(c.code, kSubject, detail);
        const QStringList lines = message.split(u'\n');
        // ASSERT, because the checks below index both lines.
        ASSERT_EQ(lines.size(), 2) << message.toStdString();
        EXPECT_EQ(lines[0], c.sentence);
        EXPECT_EQ(lines[1], u"Ayrıntı: "_s + detail);
        EXPECT_FALSE(lines[0].contains(detail)) << "the engine's words only on the second line";
        // dbCode keeps the full extended code, not just its low byte.
        EXPECT_EQ(db::failure(c.code, kSubject, detail).dbCode, c.code);
    }
}

// Without a detail there is no detail line; a sentence joins the Turkish
// part and the detail stays last.
TEST(FailureText, SentencesJoinBeforeTheDetail) {
    // An empty detail leaves neither a line break nor an Ayrıntı label behind.
    EXPECT_EQ(db::failureMessage(SQLITE_CORRUPT, kSubject, {}),
              u"Kitaplık dosyası bozuk; bazı bölümleri okunamıyor."_s);
    const QString m = db::failureMessage(SQLITE_CORRUPT, kSubject, u"malformed"_s);
    // The added sentence goes in before the line break, not at the end of the whole text.
    EXPECT_EQ(db::withSentence(m, u"Arama tamamlanamadı."_s),
              u"Kitaplık dosyası bozuk; bazı bölümleri okunamıyor. Arama tamamlanamadı.\n"
              "Ayrıntı: malformed"_s);
    EXPECT_EQ(db::withSentence(u"Bir."_s, u"İki."_s), u"Bir. İki."_s);
    // Only the detail is taken over from m; its Turkish sentence is dropped. In the next check the
    // source has no detail, so the text comes back unchanged.
    EXPECT_EQ(db::withDetailOf(u"Başka."_s, m), u"Başka.\nAyrıntı: malformed"_s);
    EXPECT_EQ(db::withDetailOf(u"Başka."_s, u"Yok."_s), u"Başka."_s);
}

// A real SQLITE_FULL: the file may not grow past its page limit.
TEST(FailureText, FullDatabaseEndToEnd) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto con = db::Connection::open(dir.filePath(u"dolu.nd"_s), db::OpenMode::CreateIfMissing);
    ASSERT_TRUE(con.ok());
    ASSERT_TRUE((*con)->execute(u"create table t (x blob)"_s).ok());
    // Measured after the table exists, so the limit below leaves room for exactly one more page.
    const int pages = (*con)->scalar(u"pragma page_count"_s)->toInt();
    ASSERT_TRUE((*con)->execute(u"pragma max_page_count = "_s + QString::number(pages + 1)).ok());

    // With 4096-byte pages the 65536-byte blob needs about 16 more pages where one is allowed, so
    // the insert fails without filling a disk.
    auto r = (*con)->execute(u"insert into t values (?)"_s, {QByteArray(64 * 1024, 'x')});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().dbCode, SQLITE_FULL);
    const QStringList lines = r.error().message.split(u'\n');
    ASSERT_EQ(lines.size(), 2) << r.error().message.toStdString();
    // No subject was given to open(), so the sentence names the file itself.
    EXPECT_EQ(lines[0],
              u"dolu.nd dosyası yazılamıyor: disk dolu ya da dosya en büyük boyutuna ulaştı."_s);
    // Through a connection the detail also ends with the SQLite code, which failureMessage alone
    // does not add in the tests above.
    EXPECT_EQ(lines[1], u"Ayrıntı: database or disk is full (SQLite kodu 13)"_s);

    // The same inside a transaction, and with a subject of the caller's.
    (*con)->setSubject(u"Not dosyası"_s);
    // Declared after con and so destroyed before it: the transaction ends, uncommitted, while its
    // connection still exists.
    db::Transaction tx(**con);
    ASSERT_TRUE(tx.ok());
    r = (*con)->execute(u"insert into t values (?)"_s, {QByteArray(64 * 1024, 'y')});
    ASSERT_FALSE(r.ok());
    // The sentence now starts with the new subject, which shows that setSubject() takes effect on
    // a connection already open.
    EXPECT_TRUE(r.error().message.startsWith(u"Not dosyası yazılamıyor: disk dolu"_s));
}

// A real SQLITE_NOTADB: a file of other bytes; the file stays as it was.
TEST(FailureText, NotADatabaseEndToEnd) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"resim.nd"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is longer than a database header but starts with other bytes, so the engine reads
    // it and rejects its content.
    f.write(QByteArray(8192, 'G'));
    f.close();

    auto con = db::Connection::open(path);
    ASSERT_FALSE(con.ok());
    EXPECT_EQ(con.error().dbCode, SQLITE_NOTADB);
    EXPECT_EQ(con.error().message,
              u"resim.nd dosyası geçerli bir veritabanı değil: başı bozuk ya da başka türden bir "
              "dosya.\nAyrıntı: file is not a database (SQLite kodu 26)"_s);
    // When opening fails there is no connection on which to call setSubject(), so the subject has
    // to be passed to open().
    auto named = db::Connection::open(path, db::OpenMode::ExistingOnly, u"Kitaplık dosyası"_s);
    ASSERT_FALSE(named.ok());
    EXPECT_TRUE(
        named.error().message.startsWith(u"Kitaplık dosyası geçerli bir veritabanı değil"_s));
}

// A plain SQL mistake is said in Turkish too, the engine's words kept.
TEST(FailureText, StatementErrorsAreTurkish) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto con = db::Connection::open(dir.filePath(u"t.nd"_s), db::OpenMode::CreateIfMissing);
    ASSERT_TRUE(con.ok());
    // The database is new and empty, so any table name is unknown to it.
    auto rs = (*con)->query(u"select * from yok"_s);
    ASSERT_FALSE(rs.ok());
    // Code 1 is the general SQL error: the Turkish sentence stays general too, and the detail is
    // what names the missing table.
    EXPECT_EQ(rs.error().message,
              u"t.nd dosyası kullanılırken bir veritabanı hatası oluştu.\n"
              "Ayrıntı: no such table: yok (SQLite kodu 1)"_s);
    // A missing table is the statement's mistake, not the file's: no read failure.
    EXPECT_EQ((*con)->readFailures(), 0);
}
