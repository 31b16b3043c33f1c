/*
 * Writes the page folder one file at a time: the home page converted from the sources, then
 * pictures drawn in memory and encoded as GIF. The first failure ends the run and is returned;
 * files saved before it stay in place.
 */
#include "mklibrary/pagefolder.h"

#include "mklibrary/gifwriter.h"
#include "mklibrary/librarysource.h"
#include "mklibrary/pictures.h"
#include "text/windows1254.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace lumora::mklibrary {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Whole file or nothing: QSaveFile renames only a completely written file.
Result<void> save(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // The checks run left to right, so commit is reached only after a full-length write; a short
    // write counts as failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Error{u"%1 yazılamadı: %2"_s.arg(shown(path), file.errorString())};
    return {};
}

Result<QByteArray> homePage(const QString& sourceFolder) {
    auto text = readText(QDir(sourceFolder).filePath(u"ND.htm"_s));
    if (!text) return text.error();
    // readText delivers bare line feeds, so this can't double a carriage return. The line ends are
    // changed while the text is still a QString, before it becomes code page bytes.
    return text::toWindows1254(text->replace(u'\n', u"\r\n"_s));
}

}  // namespace

Result<void> PageFolder::write(const QString& sourceFolder, const QString& pageFolder) {
    const QDir out(pageFolder);
    // mkpath creates missing parents as well, so this one call also makes the page folder itself.
    if (!QDir().mkpath(out.filePath(u"duaimages"_s)))
        return Error{u"%1 klasörü oluşturulamadı."_s.arg(shown(out.filePath(u"duaimages"_s)))};
    // Read before the first save, so an unreadable source leaves an existing ND.htm untouched.
    auto home = homePage(sourceFolder);
    if (!home) return home.error();
    auto ok = save(out.filePath(u"ND.htm"_s), *home);
    if (!ok) return ok;
    ok = save(out.filePath(u"print.gif"_s), GifWriter::encode(Pictures::printButton()));
    if (!ok) return ok;
    for (const auto& [name, picture] : Pictures::ornaments()) {
        ok = save(out.filePath(u"duaimages/"_s + name), GifWriter::encode(picture));
        if (!ok) return ok;
    }
    return {};
}

}  // namespace lumora::mklibrary
