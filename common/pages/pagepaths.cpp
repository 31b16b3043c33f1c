/*
 * Builds the paths of the home page and the page file; only the latter is matched against the
 * names really present in the folder.
 */
#include "pages/pagepaths.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace lumora::pages {

QString entryIgnoringCase(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name))) return dir.filePath(name);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    }
    // With no match the name comes back as asked for, which gives a usable path for a file still
    // to be created.
    return dir.filePath(name);
}

QString homePagePath(const QString& programFolder) {
    return QDir(programFolder).filePath(u"OKU/ND.htm"_s);
}

QString pageFilePath(const QString& programFolder) {
    // The folder is resolved first, so the file is looked for under the folder's real spelling.
    return entryIgnoringCase(entryIgnoringCase(programFolder, u"OKU"_s), u"oku.html"_s);
}

}  // namespace lumora::pages
