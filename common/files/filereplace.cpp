#include "files/filereplace.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace lumora::files {

namespace {
std::filesystem::path native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}
}  // namespace

Result<void> replaceFile(const QString& temp, const QString& target) {
    std::error_code ec;
    std::filesystem::rename(native(temp), native(target), ec);
    if (ec) {
        QFile::remove(temp);
        return Error{
            u"%1 yerine konamadı: %2"_s.arg(shown(target), QString::fromLocal8Bit(ec.message()))};
    }
    return {};
}

Result<bool> placeFileIfMissing(const QString& temp, const QString& target) {
    // A hard link never replaces an existing file, so a file that appeared
    // meanwhile is kept.
    std::error_code ec;
    std::filesystem::create_hard_link(native(temp), native(target), ec);
    QFile::remove(temp);
    if (ec == std::errc::file_exists) return false;
    if (ec)
        return Error{
            u"%1 oluşturulamadı: %2"_s.arg(shown(target), QString::fromLocal8Bit(ec.message()))};
    return true;
}

}  // namespace lumora::files
