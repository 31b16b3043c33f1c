#pragma once

#include "db/result.h"

#include <QString>

namespace lumora::mklibrary {

// The empty notes file that ships with the program, made by the notebook's
// own store so the two never disagree on the table. A file already at the
// path holds a reader's notes and is never touched.
class NotesFile {
  public:
    // true when the file was created, false when one was already there.
    static Result<bool> createIfMissing(const QString& path);
};

}  // namespace lumora::mklibrary
