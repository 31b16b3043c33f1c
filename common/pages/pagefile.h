#pragma once

#include "db/result.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace lumora::pages {

// The page file as every builder writes it: the page in Windows-1254 (numeric
// character references for anything outside it) followed by CR LF.
class PageFile {
  public:
    static QByteArray bytes(const QString& page);

    // Writes the page through a temporary file in the same folder and a
    // rename, so the previous file stays whole when anything fails. An error
    // carries the message the programs show.
    static std::optional<Error> write(const QString& path, const QString& page);
};

}  // namespace lumora::pages
