#pragma once

#include "db/connection.h"

#include <QString>
#include <optional>

// The library file kitaplar.nd of a program folder.
namespace lumora::library {

QString libraryPath(const QString& programFolder);
QString pageFolder(const QString& programFolder);  // <folder>/OKU
// The library file as messages name it: "Kitaplık dosyası".
QString libraryFileSubject();

// Opens the library; a missing file or one without the library's tables is
// an error with the message the programs show. The connection's messages
// name the file "Kitaplık dosyası".
Result<db::ConnectionPtr> openLibrary(const QString& programFolder);

// The book whose stored name equals `name`, letter case ignored (Turkish);
// failing that, the book whose display form is `name` (a name with inline tags).
struct BookRef {
    qint64 kitapId = 0;
    qint64 yazarId = 0;
};
std::optional<BookRef> findBookByName(db::Connection& con, const QString& name);

// The stored name of one book, for messages and the CLI.
std::optional<QString> bookName(db::Connection& con, qint64 kitapId);

}  // namespace lumora::library
