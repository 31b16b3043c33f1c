/*
 * Checks how start-up and saving behave when folders or files refuse writes. The parent sets up
 * the folder and its modes, then a forked child gives up its privileges and runs the code under
 * test, since permission bits do not hold back a privileged user. The child reports by exit code
 * and prints any mismatch, and the parent afterwards inspects the files itself. Modes have to be
 * in place before each child starts, and the program folder is locked last because the steps
 * before it create and remove entries there.
 */
#include "childprocess.h"
#include "notebook/notestore.h"
#include "notesfile.h"
#include "pages/pagefile.h"
#include "pages/programfolderaccess.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;
using lumora::notebook::NoteStore;

namespace {

// Both modes let other users list and enter a folder; only 0777 lets them create or remove entries
// in it. The owner may write under either.
constexpr mode_t kReadOnly = 0755;  // for the unprivileged child
constexpr mode_t kWritable = 0777;

void setMode(const QString& path, mode_t mode) {
    // A failed ASSERT here ends only setMode; the caller carries on with the failure recorded.
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// Runs `check` as an unprivileged user; it returns "" when all is as expected.
void expectInChild(const std::function<QString()>& check) {
    // The exit code carries the verdict: 0 as expected, 1 for a mismatch printed to stderr, 3 when
    // the privileges could not be dropped. A gtest failure raised in the child would not reach the
    // parent's results.
    const int code = faults::runInChild([&] {
        if (!faults::becomeUnprivileged()) return 3;
        const QString wrong = check();
        if (wrong.isEmpty()) return 0;
        std::fprintf(stderr, "%s\n", qPrintable(wrong));
        return 1;
    });
    EXPECT_EQ(code, 0);
}

// A program folder the child can walk through but not write.
class ReadOnlyFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path();
        ASSERT_TRUE(QDir().mkpath(folder + u"/OKU"_s));
        setMode(folder, kReadOnly);
        setMode(folder + u"/OKU"_s, kReadOnly);
    }
    // Runs before dir is destroyed, so its owner has full rights to the folder again when
    // QTemporaryDir removes it.
    void TearDown() override { setMode(folder, 0700); }

    QTemporaryDir dir;
    QString folder;
};

}  // namespace

TEST_F(ReadOnlyFolder, StartUpNamesWhatCannotBeWritten) {
    // Missing leaves the notes folder out, and the locked program folder then keeps the child from
    // making it. ReadOnlyFile puts an unwritable file into a writable folder.
    enum Notes { Missing, ReadOnly, Writable, ReadOnlyFile };
    const struct {
        const char* name;
        bool pagesWritable;
        Notes notes;
        QString expected;  // start of the message; "" for no message
    } cases[] = {
        {"all writable", true, Writable, {}},
        {"page folder read-only", false, Writable, u"Sayfa klasörüne yazılamıyor: "_s},
        {"notes folder read-only", true, ReadOnly, u"Not klasörüne yazılamıyor: "_s},
        {"notes folder not makeable", true, Missing, u"Not klasörüne yazılamıyor: "_s},
        {"notes file read-only", true, ReadOnlyFile, u"Not klasörüne yazılamıyor: "_s},
        {"nothing writable", false, ReadOnly, u"Program klasörüne yazılamıyor: "_s},
    };
    const QString notes = folder + u"/Notlar"_s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setMode(folder + u"/OKU"_s, c.pagesWritable ? kWritable : kReadOnly);
        // Opened again for each case so that the notes folder of the case before can be replaced;
        // on the first pass there is none to remove.
        setMode(folder, kWritable);
        QDir(notes).removeRecursively();
        if (c.notes != Missing) {
            ASSERT_TRUE(QDir().mkpath(notes));
            setMode(notes, c.notes == ReadOnly ? kReadOnly : kWritable);
        }
        if (c.notes == ReadOnlyFile) {
            // An empty file is enough here: mode 0644 lets the child read it but not write it.
            ASSERT_TRUE(faults::writeBytes(notes + u"/notlar.nd"_s, {}));
            setMode(notes + u"/notlar.nd"_s, 0644);
        }
        setMode(folder, kReadOnly);
        expectInChild([&]() -> QString {
            const auto problem = lumora::pages::programFolderWriteProblem(folder);
            if (c.expected.isEmpty()) return problem ? u"unexpected: "_s + *problem : QString();
            if (!problem) return u"no message"_s;
            // The page and notes folders both lie under the program folder, so this holds
            // whichever of the three paths the message names.
            const bool named = problem->contains(QDir::toNativeSeparators(folder));
            return problem->startsWith(c.expected) && named && problem->contains(u'\n')
                       ? QString()
                       : u"message: "_s + *problem;
        });
    }
}

// Saving into a folder that cannot be written fails with the store's
// message; the notes file and the page file stay as they were.
TEST_F(ReadOnlyFolder, SavesFailClearlyAndKeepWhatIsThere) {
    const QString notesPath = folder + u"/Notlar/notlar.nd"_s;
    setMode(folder, 0755);
    const qint32 id = faults::notesWithOneNote(notesPath, u"eski metin"_s);
    ASSERT_NE(id, 0);
    const QString page = folder + u"/OKU/oku.html"_s;
    ASSERT_TRUE(faults::writeBytes(page, "eski sayfa\r\n"));

    // The lambdas hold references to this test's locals, which stay valid because the child runs
    // them before the test returns.
    const struct {
        const char* name;
        mode_t notesFile;
        std::function<std::optional<QString>()> save;
        QString expected;
        QString kept;  // the file that must stay byte for byte
    } cases[] = {
        {"note update, file read-only", 0644,
         [&]() -> std::optional<QString> {
             auto r = NoteStore(notesPath).updateBody(id, u"yeni metin"_s);
             return r.ok() ? std::nullopt : std::optional(r.error().message);
         },
         u"Not kaydedilemedi.\n"_s, notesPath},
        {"new note, file writable but folder not", 0666,
         [&]() -> std::optional<QString> {
             // A writable database file is not enough: SQLite creates its rollback journal beside
             // it, which the read-only folder refuses.
             auto r = NoteStore(notesPath).insert(QDate(2024, 1, 2), u"yeni"_s, u"yeni metin"_s);
             return r.ok() ? std::nullopt : std::optional(r.error().message);
         },
         u"Not kaydedilemedi.\n"_s, notesPath},
        {"notes folder cannot be made", 0644,
         [&]() -> std::optional<QString> {
             // This store points at a folder that does not exist, so the failure comes from
             // opening and carries another message than a failed save.
             auto r = NoteStore(folder + u"/YeniNotlar/notlar.nd"_s)
                          .insert(QDate(2024, 1, 2), u"yeni"_s, u"x"_s);
             return r.ok() ? std::nullopt : std::optional(r.error().message);
         },
         u"Not veritabanı açılamadı.\n"_s, notesPath},
        {"page file", 0644,
         [&]() -> std::optional<QString> {
             // PageFile::write returns an error on failure and nothing on success, so the test is
             // the other way round from r.ok().
             auto e = lumora::pages::PageFile::write(page, u"yeni sayfa"_s);
             return e ? std::optional(e->message) : std::nullopt;
         },
         u"Sayfa dosyası yazılamadı: "_s, page},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setMode(notesPath, c.notesFile);
        setMode(folder + u"/Notlar"_s, kReadOnly);
        setMode(folder + u"/OKU"_s, kReadOnly);
        setMode(folder, kReadOnly);
        // Taken after the modes are set and just before the child runs, so any difference comes
        // from the attempted save.
        const QByteArray before = faults::fileBytes(c.kept);
        expectInChild([&]() -> QString {
            const auto error = c.save();
            if (!error) return u"the save succeeded"_s;
            return error->startsWith(c.expected) ? QString() : u"message: "_s + *error;
        });
        EXPECT_EQ(faults::fileBytes(c.kept), before);
        auto body = NoteStore(notesPath).note(id);
        // Tells a failed read from a note that is gone: the first gives no ok result, the second
        // an ok result holding no note.
        ASSERT_TRUE(body.ok() && body->has_value());
        EXPECT_EQ((*body)->body, u"eski metin"_s);
    }
}
