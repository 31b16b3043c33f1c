#pragma once

#include "result.h"

#include <QString>

namespace lumora::mklibrary {

// The empty notes file that ships with the program. A file already at the
// path is a reader's notes and is never touched.
class NotesFile {
public:
    // The notes table; the notebook reads its columns by position.
    static QString tableSql();

    // true when the file was created, false when one was already there.
    static Result<bool> createIfMissing(const QString& path);
};

}  // namespace lumora::mklibrary
