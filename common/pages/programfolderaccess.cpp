#include "pages/programfolderaccess.h"

#include "pages/pagepaths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace lumora::pages {

namespace {

// A file can be made in `folder` (and is removed again at once).
bool canCreateIn(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(QDir(folder).filePath(u".lumora-yazma-XXXXXX"_s));
    return probe.open();
}

// An existing file must be writable too: the page file is replaced and the
// notes file written in place.
bool canWrite(const QString& folder, const QString& file) {
    return canCreateIn(folder) && (!QFileInfo::exists(file) || QFileInfo(file).isWritable());
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

}  // namespace

std::optional<QString> programFolderWriteProblem(const QString& programFolder) {
    const QString pageFile = pageFilePath(programFolder);
    const QString pageDir = QFileInfo(pageFile).absolutePath();
    const bool pagesOk = canWrite(pageDir, pageFile);

    // The notes folder is made on first use when it is missing.
    const QString notesDir = QDir(programFolder).filePath(u"Notlar"_s);
    const bool notesOk = QFileInfo(notesDir).isDir()
                             ? canWrite(notesDir, QDir(notesDir).filePath(u"notlar.nd"_s))
                             : canCreateIn(programFolder);

    if (pagesOk && notesOk) return std::nullopt;
    if (!pagesOk && !notesOk)
        return u"Program klasörüne yazılamıyor: "_s + shown(programFolder) +
               u"\nKonu sayfaları gösterilemez ve notlar kaydedilemez."_s;
    if (!pagesOk)
        return u"Sayfa klasörüne yazılamıyor: "_s + shown(pageDir) +
               u"\nKonu sayfaları gösterilemez."_s;
    return u"Not klasörüne yazılamıyor: "_s + shown(notesDir) + u"\nNotlar kaydedilemez."_s;
}

}  // namespace lumora::pages
