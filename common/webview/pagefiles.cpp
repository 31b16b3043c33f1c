/*
 * Maps a path as a page spells it to a file that exists on disk. contains() compares text only and
 * never touches the disk, while resolve() walks down from the root one name at a time and then
 * checks where links lead. The content type comes from the file name, not from the file's data.
 */
#include "webview/pagefiles.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

using namespace Qt::StringLiterals;

namespace lumora {

namespace {

// The entry of a folder whose name matches, the exact spelling first.
std::optional<QString> findEntry(const QString& folder, const QString& name) {
    // This saves listing the folder, and where a.gif and A.gif both exist it gives the one asked
    // for.
    if (QFileInfo::exists(folder + u'/' + name)) return folder + u'/' + name;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder + u'/' + entry;
    }
    return std::nullopt;
}

// The added slash keeps /app/data2 from counting as inside /app/data; the folder itself is not
// inside either.
bool isWithin(const QString& path, const QString& folder) {
    return path.startsWith(folder + u'/', Qt::CaseInsensitive);
}

}  // namespace

// Absolute and cleaned, because the prefix comparisons and the cut in resolve() count on this
// form.
PageFiles::PageFiles(const QString& programFolder)
    : root_(QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath())) {}

// Cleaning comes first, so with the root /app the path /app/../etc/x is compared as /etc/x and
// refused.
bool PageFiles::contains(const QString& absolutePath) const {
    return isWithin(QDir::cleanPath(absolutePath), root_);
}

std::optional<QString> PageFiles::resolve(const QString& absolutePath) const {
    if (!absolutePath.startsWith(u'/') || !isWithin(absolutePath, root_)) return std::nullopt;
    // With the root /app, /APP/Img/A.gif loses 5 characters and leaves Img and A.gif to look up.
    const QStringList parts = absolutePath.mid(root_.size() + 1).split(u'/', Qt::SkipEmptyParts);
    QString path = root_;
    for (const QString& part : parts) {
        // The path is not cleaned here, so dot parts end the search even where contains() would
        // accept the path.
        if (part == "."_L1 || part == ".."_L1) return std::nullopt;
        const auto entry = findEntry(path, part);
        if (!entry) return std::nullopt;
        path = *entry;
    }
    // A link inside the folder must not lead out of it either.
    const QFileInfo found(path);
    // The root may itself be reached through a link, so both sides are compared in canonical form.
    const QString canonicalRoot = QFileInfo(root_).canonicalFilePath();
    if (!found.isFile() || !found.canonicalFilePath().startsWith(canonicalRoot + u'/'))
        return std::nullopt;
    return path;
}

QByteArray PageFiles::contentType(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == "htm"_L1 || suffix == "html"_L1) return "text/html;charset=windows-1254";
    if (suffix == "gif"_L1) return "image/gif";
    if (suffix == "jpg"_L1 || suffix == "jpeg"_L1) return "image/jpeg";
    if (suffix == "png"_L1) return "image/png";
    if (suffix == "bmp"_L1) return "image/bmp";
    if (suffix == "css"_L1) return "text/css";
    if (suffix == "js"_L1) return "text/javascript";
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    return type.isDefault() ? QByteArrayLiteral("application/octet-stream")
                            : type.name().toLatin1();
}

}  // namespace lumora
