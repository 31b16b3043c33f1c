// mklibrary itself: the same sources give the same file, bad sources leave
// the old file as it was, and a notes file is made once and never replaced.

#include "db/connection.h"
#include "toolrun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

using namespace Qt::StringLiterals;
using lumora::db::Connection;

namespace {

// A file that cannot be opened reads as an empty array, the same as an empty file, so a test that
// compares two reads must also check that something was read.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes missing parent folders, then replaces what the file held. The result is false when the
// file does not open or takes fewer bytes than given.
bool writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A private copy of the library sources to break.
QString copySources(const QTemporaryDir& dir) {
    const QDir from(QStringLiteral(LUMORA_LIBRARY_SOURCES));
    const QString to = dir.filePath(u"library"_s);
    QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path below the source root is kept, so topics/1/101.htm lands in
        // library/topics/1/101.htm of the copy, where the cases below look for it.
        writeAll(QDir(to).filePath(from.relativeFilePath(file)), readAll(file));
    }
    return to;
}

TEST(MkLibrary, SameSourcesGiveTheSameBytes) {
    QTemporaryDir dir;
    const QString a = dir.filePath(u"a/kitaplar.nd"_s), b = dir.filePath(u"b/kitaplar.nd"_s);
    // Each run writes to a folder of its own under the same file name, so the second file is built
    // afresh and not over the first.
    for (const QString& out : {a, b}) {
        const auto run =
            runMklibrary({u"--library"_s, QStringLiteral(LUMORA_LIBRARY_SOURCES), out});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    const QByteArray first = readAll(a);
    // Two failed reads would compare equal as empty arrays; this check rules that out before the
    // comparisons.
    EXPECT_GT(first.size(), 0);
    EXPECT_EQ(first, readAll(b));
    EXPECT_EQ(first, readAll(programFile(u"kitaplar.nd"_s))) << "the build's file is the same";
}

TEST(MkLibrary, BadSourcesAreNamedAndTheOldFileStays) {
    // One way to break the sources: append goes to the end of file, and message is a piece of text
    // the error output must then contain.
    struct Case {
        const char* what;
        QString file;
        QByteArray append;
        QString message;
    };
    const Case cases[] = {
        {"unknown author", u"books.tsv"_s, "99\t7\t1\tYOK\n", u"books.tsv, satır"_s},
        {"name differing only in case", u"books.tsv"_s, "98\t1\t9\tkaşağı ve diğer hikâyeler\n",
         u"adıyla aynı"_s},
        {"author id the chooser cannot split", u"authors.tsv"_s, "19\tDokuz\n",
         u"999 içermemeli"_s},
        {"include of a missing topic", u"topics/1/101.htm"_s, "{{konu 4242}}\n", u"4242"_s},
        {"text file without a row", u"topics/1/199.htm"_s, "<P>yok</P>\n", u"topics.tsv"_s},
        {"text that is not UTF-8", u"topics/1/102.htm"_s, "<P>\xFE\xFF</P>\n", u"UTF-8"_s},
        {"missing column", u"topics.tsv"_s, "4243\t1\t99\n", u"5 sütun"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder and a new copy for each case, so only one fault is present at a time and
        // the message can come from no earlier case.
        QTemporaryDir dir;
        const QString sources = copySources(dir);
        const QString path = QDir(sources).filePath(c.file);
        // When the copy has no such file, readAll() gives nothing and the appended bytes become
        // the whole new file.
        ASSERT_TRUE(writeAll(path, readAll(path) + c.append));
        const QString target = dir.filePath(u"kitaplar.nd"_s);
        // These four bytes play the old library. They need not be a database, since the test only
        // asks that they survive the failed run.
        ASSERT_TRUE(writeAll(target, "eski"));

        const auto run = runMklibrary({u"--library"_s, sources, target});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_EQ(readAll(target), QByteArray("eski"));
        // A failed run must also leave no file with the added ".yeni" suffix beside the target.
        EXPECT_FALSE(QFile::exists(target + u".yeni"_s));
    }
}

TEST(MkLibrary, NotesFileIsMadeOnceAndNeverReplaced) {
    QTemporaryDir dir;
    // The Notlar folder does not exist yet, so the first run has to make it along with the file.
    const QString path = dir.filePath(u"Notlar/notlar.nd"_s);
    auto run = runMklibrary({u"--notes"_s, path});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    {
        // The inner block lets go of this connection before mklibrary is run on the same path
        // again.
        auto con = Connection::open(path);
        ASSERT_TRUE(con);
        EXPECT_EQ((*con)->columnNames(u"tbl_Notlar"_s),
                  (QStringList{u"NotID"_s, u"NotTarihi"_s, u"NotBaslik"_s, u"NotIcerik"_s}));
        EXPECT_EQ((*con)->scalar(u"select count(*) from tbl_Notlar"_s)->toInt(), 0);
        // The inserted row is the mark to look for later: a file made anew by the second run would
        // have an empty table, as the count above shows.
        ASSERT_TRUE((*con)->execute(
            u"insert into tbl_Notlar (NotTarihi, NotBaslik, NotIcerik) values (?, ?, ?)"_s,
            {u"2024-05-01"_s, u"Okurun notu"_s, u"{\\rtf1 not}"_s}));
    }
    // Finding the file already there counts as success: exit code 0, with the notice on standard
    // output and not on the error stream.
    run = runMklibrary({u"--notes"_s, path});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(u"dokunulmadı"_s));
    auto con = Connection::open(path);
    ASSERT_TRUE(con);
    EXPECT_EQ((*con)->scalar(u"select NotBaslik from tbl_Notlar"_s)->toString(), u"Okurun notu"_s);

    // Whatever lies at the path is the reader's, even when it is no database.
    const QString other = dir.filePath(u"other.nd"_s);
    ASSERT_TRUE(writeAll(other, "bozuk not dosyası"));
    EXPECT_EQ(runMklibrary({u"--notes"_s, other}).exitCode, 0);
    EXPECT_EQ(readAll(other), QByteArray("bozuk not dosyası"));
}

}  // namespace
