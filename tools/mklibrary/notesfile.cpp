#include "mklibrary/notesfile.h"

#include "files/filereplace.h"
#include "notebook/notestore.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace lumora::mklibrary {

Result<bool> NotesFile::createIfMissing(const QString& path) {
    const QFileInfo info(path);
    if (info.exists()) return false;
    // Made beside the target and put in place whole, so an interrupted run
    // never leaves a half-made file that would then count as existing.
    const QString temp = path + u".yeni"_s;
    QFile::remove(temp);
    auto made = notebook::ensureNotesDatabase(temp);
    if (!made) {
        QFile::remove(temp);
        return Error{u"Not dosyası oluşturulamadı: "_s + made.error().message};
    }
    return files::placeFileIfMissing(temp, path);
}

}  // namespace lumora::mklibrary
