/*
 * Checks the messages shown when a file can't be written. A table runs fileFailureMessage()
 * through pairs of Qt error and system error code, and a real failed PageFile::write() then shows
 * the same text with the file's name put in front.
 */
#include "pages/filefailuretext.h"
#include "pages/pagefile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;
using namespace lumora;

// Every common cause of a failed file write is one Turkish sentence; Qt's
// own words follow on a second line.
TEST(FileFailureText, EachCauseItsSentenceAndTheDetailOnTheSecondLine) {
    const QString noAccess =
        u"Yazma izni yok: klasörün ve dosyanın yazılabilir olduğunu denetleyin."_s;
    // The system code decides when it is known, and Qt's error only when it is 0: WriteError with
    // ENOSPC says the disk is full, while WriteError with 0 just says that the file could not be
    // written.
    const struct {
        const char* name;
        QFileDevice::FileError error;
        int systemError;
        QString sentence;
    } cases[] = {
        {"disk full", QFileDevice::WriteError, ENOSPC, u"Diskte yer kalmadı."_s},
        {"quota", QFileDevice::WriteError, EDQUOT, u"Diskte yer kalmadı."_s},
        {"file too large", QFileDevice::WriteError, EFBIG,
         u"Dosya, izin verilen en büyük boyutu aşıyor."_s},
        {"read-only disk", QFileDevice::OpenError, EROFS,
         u"Disk salt okunur; üzerine yazılamıyor."_s},
        {"permission denied", QFileDevice::OpenError, EACCES, noAccess},
        {"not permitted", QFileDevice::RenameError, EPERM, noAccess},
        {"I/O error", QFileDevice::WriteError, EIO,
         u"Disk okunurken ya da yazılırken bir giriş/çıkış hatası oluştu."_s},
        {"no such folder", QFileDevice::OpenError, ENOENT, u"Dosya ya da bulunduğu klasör yok."_s},
        {"a folder", QFileDevice::OpenError, EISDIR, u"Bu adda bir klasör var."_s},
        {"too many files", QFileDevice::OpenError, EMFILE,
         u"Açık dosya sınırına ulaşıldı; başka programları kapatıp yeniden deneyin."_s},
        {"open, cause unknown", QFileDevice::OpenError, 0, u"Dosya açılamadı."_s},
        {"write, cause unknown", QFileDevice::WriteError, 0, u"Dosyaya yazılamadı."_s},
        {"permissions, cause unknown", QFileDevice::PermissionsError, 0, u"Erişim izni yok."_s},
        {"rename, cause unknown", QFileDevice::RenameError, 0,
         u"Yeni dosya eskisinin yerine konamadı."_s},
        {"unspecified", QFileDevice::UnspecifiedError, 0, u"Dosya işlemi tamamlanamadı."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a system code there is no system text to quote, so a plain "x" stands in and the
        // second line can be checked in each case.
        const QString detail =
            c.systemError ? QString::fromLocal8Bit(std::strerror(c.systemError)) : u"x"_s;
        const QStringList lines =
            pages::fileFailureMessage(c.error, c.systemError, detail).split(u'\n');
        // Fatal, since the lines are indexed next.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], c.sentence);
        EXPECT_EQ(lines[1], u"Ayrıntı: "_s + detail);
    }
    // With an empty detail the message is the sentence alone, with no second line and no bare
    // "Ayrıntı:".
    EXPECT_EQ(pages::fileFailureMessage(QFileDevice::WriteError, ENOSPC, {}),
              u"Diskte yer kalmadı."_s);
}

// A page file whose name is taken by a folder: the message names the file,
// then the cause, then Qt's words.
TEST(FileFailureText, PageFileMessageEndToEnd) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"oku.html"_s);
    // Creates a folder under the very name the page is to have, which makes the write fail on a
    // real file system without touching permissions.
    ASSERT_TRUE(QDir().mkpath(path));
    const auto error = pages::PageFile::write(path, u"<html></html>"_s);
    ASSERT_TRUE(error.has_value());
    const QStringList lines = error->message.split(u'\n');
    ASSERT_EQ(lines.size(), 3) << error->message.toStdString();
    EXPECT_EQ(lines[0], u"Sayfa dosyası yazılamadı: "_s + QDir::toNativeSeparators(path));
    EXPECT_FALSE(lines[1].isEmpty());
    // The cause must be the program's own Turkish sentence; the system's English wording belongs
    // on the detail line only.
    EXPECT_FALSE(lines[1].contains(u"directory"_s, Qt::CaseInsensitive));
    EXPECT_TRUE(lines[2].startsWith(u"Ayrıntı: "_s));
    // The failure comes from the file system, so no database code is set.
    EXPECT_EQ(error->dbCode, 0);
}
