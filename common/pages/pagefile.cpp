/*
 * Encodes a page and replaces the page file with it through QSaveFile. Opening, writing and
 * committing each run through one small helper that records the system error of the step that
 * fails, and the message is built from that number and Qt's own error.
 */
#include "pages/pagefile.h"

#include "pages/filefailuretext.h"
#include "text/windows1254.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace lumora::pages {

QByteArray PageFile::bytes(const QString& page) {
    return text::toWindows1254(page) + "\r\n";
}

std::optional<Error> PageFile::write(const QString& path, const QString& page) {
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.dir().exists()) {
        return Error{u"Sayfa klasörü bulunamadı: "_s + QDir::toNativeSeparators(info.path()) +
                     u"\nSayfa gösterilemiyor."_s};
    }
    QSaveFile file(path);
    const QByteArray data = bytes(page);
    // The system's error number of the step that failed names the cause
    // (a full disk, no access) more closely than Qt's error kind.
    int systemError = 0;
    // errno is cleared first because successful calls need not reset it, and read at once before
    // another call can change it.
    auto step = [&systemError](auto&& run) {
        errno = 0;
        const bool done = run();
        if (!done) systemError = errno;
        return done;
    };
    // The chain stops at the first failure, so systemError belongs to that step. A short write
    // counts as failed, and without commit() the target file would not be replaced.
    if (!step([&] { return file.open(QIODevice::WriteOnly); }) ||
        !step([&] { return file.write(data) == data.size(); }) ||
        !step([&] { return file.commit(); })) {
        return Error{u"Sayfa dosyası yazılamadı: "_s + shown + u"\n"_s +
                     fileFailureMessage(file.error(), systemError, file.errorString())};
    }
    return std::nullopt;
}

}  // namespace lumora::pages
