#include "notesfile.h"

#include "connection.h"
#include "filereplace.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace lumora::mklibrary {

QString NotesFile::tableSql()
{
    return u"CREATE TABLE tbl_Notlar (NotID INTEGER PRIMARY KEY AUTOINCREMENT, NotTarihi DATE, "
           "NotBaslik TEXT, NotIcerik TEXT)"_s;
}

Result<bool> NotesFile::createIfMissing(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists()) return false;
    if (!QDir().mkpath(info.absolutePath()))
        return Error{u"%1 klasörü oluşturulamadı."_s.arg(
            QDir::toNativeSeparators(info.absolutePath()))};
    const QString temp = path + u".yeni"_s;
    QFile::remove(temp);
    Result<int> made = Error{{}};
    {
        auto con = db::Connection::open(temp, db::OpenMode::CreateIfMissing);
        if (!con) return con.error();
        made = (*con)->execute(tableSql());
        (*con)->close();
    }
    if (!made) {
        QFile::remove(temp);
        return Error{u"Not dosyası oluşturulamadı: "_s + made.error().message};
    }
    return placeFileIfMissing(temp, path);
}

}  // namespace lumora::mklibrary
