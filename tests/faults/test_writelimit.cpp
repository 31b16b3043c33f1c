/*
 * Makes page and note saves fail partway by capping how large a file may grow, then checks that
 * the earlier contents survive and the error text names the cause. Each case saves a text longer
 * than the cap inside a block that holds a WriteLimit, and the checks run after that block. Pages
 * are compared by bytes and folder listing, notes by reading them back through the same store and
 * then by the file's bytes.
 */
#include "childprocess.h"
#include "notebook/notestore.h"
#include "notesfile.h"
#include "pages/pagefile.h"
#include "pages/pagepaths.h"
#include "pages/topicpagewriter.h"
#include "support/fixturelibrary.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <functional>

using namespace Qt::StringLiterals;
using lumora::notebook::NoteStore;

namespace {

// A text far past the write limit of these tests.
QString longText(const QString& word) {
    QString s;
    // The shortest word used, "yeni", gives 20000 * 5 = 100000 characters, well over the 65536
    // bytes of kLimit in any encoding.
    for (int i = 0; i < 20000; ++i) s += word + u' ';
    return s;
}

constexpr rlim_t kLimit = 64 * 1024;

}  // namespace

// A page that cannot be written whole leaves the shown page as it was, no
// temporary file behind, and tells the reader why in Turkish.
TEST(WriteLimit, PageFileKeepsThePreviousPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    lumora::testsupport::FixtureLibrary lib(folder);
    lumora::testsupport::FixtureLibrary::writePageAssets(folder);
    lib.author(1, u"Nurdemli"_s).book(1, 1, u"KİTAP"_s);
    // The topic's own text is past the limit too, so the page built from it cannot fit either.
    lib.topic(1, 1, u"UZUN KONU"_s, longText(u"uzunçğı"_s));
    const QString page = lumora::pages::pageFilePath(folder);
    const QByteArray before = "<html>eski sayfa</html>\r\n";
    ASSERT_TRUE(faults::writeBytes(page, before));

    const struct {
        const char* name;
        std::function<std::optional<lumora::Error>()> write;
    } cases[] = {
        {"PageFile::write",
         [&] { return lumora::pages::PageFile::write(page, longText(u"sayfa"_s)); }},
        {"WriteTopicPage",
         [&]() -> std::optional<lumora::Error> {
             const lumora::pages::TopicPageInputs in{1, 1, u"KİTAP "_s, 1, u"UZUN KONU"_s};
             auto r = lumora::pages::WriteTopicPage(lib.con(), folder, in);
             if (r.ok()) return std::nullopt;
             return r.error();
         }},
    };
    // Listed once the old page is in place, hidden files included, so that a leftover temporary
    // file shows up even if its name starts with a dot.
    const QStringList entries = QDir(folder + u"/OKU"_s).entryList(QDir::Files | QDir::Hidden);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<lumora::Error> error;
        {
            // The limit covers only the save; error is declared outside the block so that it can
            // be checked once the limit is gone.
            faults::WriteLimit limit(kLimit);
            error = c.write();
        }
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->message.startsWith(u"Sayfa dosyası yazılamadı: "_s))
            << error->message.toStdString();
        // The cause in Turkish; the system's own words only on the last line.
        const QStringList lines = error->message.split(u'\n');
        // An ASSERT, because the lines are indexed next: what failed, the cause, the detail.
        ASSERT_EQ(lines.size(), 3) << error->message.toStdString();
        EXPECT_EQ(lines[1], u"Dosya, izin verilen en büyük boyutu aşıyor."_s);
        EXPECT_TRUE(lines[2].startsWith(u"Ayrıntı: "_s)) << lines[2].toStdString();
        EXPECT_EQ(faults::fileBytes(page), before);
        EXPECT_EQ(QDir(folder + u"/OKU"_s).entryList(QDir::Files | QDir::Hidden), entries);
    }
}

// A note that cannot be written whole leaves the notes file byte for byte
// and the store says so in Turkish; after the limit the store works again.
TEST(WriteLimit, NoteSaveKeepsTheNotesFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"Notlar/notlar.nd"_s);
    const qint32 id = faults::notesWithOneNote(path, u"eski metin"_s);
    ASSERT_NE(id, 0);
    const QByteArray before = faults::fileBytes(path);
    // The file has to start below the limit, so that it is the long text that runs into it and not
    // what was already there.
    ASSERT_LT(qsizetype(before.size()), qsizetype(kLimit));

    const struct {
        const char* name;
        std::function<std::optional<QString>(NoteStore&)> save;
    } cases[] = {
        {"updateBody",
         [&](NoteStore& s) -> std::optional<QString> {
             auto r = s.updateBody(id, longText(u"yeni"_s));
             return r.ok() ? std::nullopt : std::optional(r.error().message);
         }},
        {"insert",
         [&](NoteStore& s) -> std::optional<QString> {
             auto r = s.insert(QDate(2024, 1, 2), u"yeni"_s, longText(u"yeni"_s));
             return r.ok() ? std::nullopt : std::optional(r.error().message);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NoteStore store(path);
        // Opened before the limit applies, so the error below comes from saving and not from
        // opening.
        ASSERT_TRUE(store.open().ok());
        std::optional<QString> error;
        {
            faults::WriteLimit limit(kLimit);
            error = c.save(store);
        }
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->startsWith(u"Not kaydedilemedi.\n"_s)) << error->toStdString();
        // The engine's cause in Turkish, its own words only on the last line.
        const QStringList lines = error->split(u'\n');
        ASSERT_EQ(lines.size(), 4) << error->toStdString();
        EXPECT_EQ(lines[2], u"notlar.nd dosyası okunurken ya da yazılırken disk hatası oluştu."_s);
        EXPECT_TRUE(lines[3].startsWith(u"Ayrıntı: "_s)) << lines[3].toStdString();
        auto notes = store.all();
        ASSERT_TRUE(notes.ok());
        // Read through the store that just failed: one note means the insert left no row, and the
        // old text means the update was undone.
        ASSERT_EQ(notes->size(), 1u);
        EXPECT_EQ(notes->front().body, u"eski metin"_s);
        // Closed first, so that the file and its folder are compared in the state the store leaves
        // behind. A remaining journal would mean a change still waiting to be rolled back.
        store.close();
        EXPECT_EQ(faults::fileBytes(path), before);
        EXPECT_FALSE(QFileInfo::exists(path + u"-journal"_s));
    }
    NoteStore store(path);
    // The same long text that failed above now goes in, which shows that the limit alone stopped
    // it and that the file still takes writes.
    EXPECT_TRUE(store.updateBody(id, longText(u"yeni"_s)).ok());
}
