/*
 * Puts a finished temporary file at its target through the file system alone, copying no content
 * itself. Whatever the outcome, neither function leaves the file under its temporary name for the
 * caller: it becomes the target or is deleted.
 */
#include "files/filereplace.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace lumora::files {

std::filesystem::path nativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

Result<void> replaceFile(const QString& temp, const QString& target) {
    std::error_code ec;
    std::filesystem::rename(nativePath(temp), nativePath(target), ec);
    if (ec) {
        QFile::remove(temp);
        return Error{u"%1 yerine konamadı: %2"_s.arg(shownPath(target),
                                                     QString::fromLocal8Bit(ec.message()))};
    }
    return {};
}

Result<bool> placeFileIfMissing(const QString& temp, const QString& target) {
    // A hard link never replaces an existing file, so a file that appeared
    // meanwhile is kept.
    std::error_code ec;
    std::filesystem::create_hard_link(nativePath(temp), nativePath(target), ec);
    // Runs for each outcome: after a successful link the data lives on under the target's name,
    // otherwise the temporary file is dropped. The result is still judged by the link's own error
    // code.
    QFile::remove(temp);
    if (ec == std::errc::file_exists) return false;
    if (ec)
        return Error{u"%1 oluşturulamadı: %2"_s.arg(shownPath(target),
                                                    QString::fromLocal8Bit(ec.message()))};
    return true;
}

}  // namespace lumora::files
