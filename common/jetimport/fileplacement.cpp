#include "jetimport/fileplacement.h"

#include "files/filereplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace lumora::jetimport {

namespace {

QString why(const std::error_code& ec) {
    return QString::fromLocal8Bit(ec.message());
}

// Keeps the target under a free backup name. A hard link never replaces a
// file, so a name taken meanwhile is skipped; where links are not
// supported the target is copied (a copy never overwrites either).
Result<QString> keepBackup(const QString& target) {
    for (int n = 1; n < 1000; ++n) {
        const QString backup = target + (n == 1 ? u".bak"_s : u".bak%1"_s.arg(n));
        if (QFileInfo::exists(backup)) continue;
        std::error_code ec;
        std::filesystem::create_hard_link(files::nativePath(target), files::nativePath(backup), ec);
        if (!ec) return backup;
        if (ec == std::errc::file_exists) continue;
        if (QFile::copy(target, backup)) return backup;
        if (QFileInfo::exists(backup)) continue;
        return Error{u"%1 yedeklenemedi: %2"_s.arg(files::shownPath(target), why(ec))};
    }
    return Error{u"%1 için boş bir yedek adı bulunamadı."_s.arg(files::shownPath(target))};
}

}  // namespace

Result<QString> placeWithBackup(const QString& finished, const QString& target) {
    QString backup;
    if (QFileInfo::exists(target)) {
        auto kept = keepBackup(target);
        if (!kept) {
            QFile::remove(finished);
            return kept.error();
        }
        backup = *kept;
    }
    if (auto placed = files::replaceFile(finished, target); !placed) {
        if (!backup.isEmpty()) QFile::remove(backup);
        return placed.error();
    }
    return backup;
}

}  // namespace lumora::jetimport
