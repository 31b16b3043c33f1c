/*
 * Encodes a page and replaces its file in one step, returning an error text or nullopt on success.
 */
#include "pagefile.h"

#include "windows1254.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace lumora::pages {

QByteArray PageFile::bytes(const QString& page) {
    return toWindows1254(page) + "\r\n";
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
    // The order matters: commit() does the rename and is reached only after a complete write. On a
    // failed open or a short write the QSaveFile is destroyed uncommitted, leaving the old file
    // untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        return Error{u"Sayfa dosyası yazılamadı: "_s + shown + u"\n"_s + file.errorString() +
                     u"\nSayfa klasörünün yazılabilir olduğunu denetleyin."_s};
    }
    return std::nullopt;
}

}  // namespace lumora::pages
