#pragma once

#include "db/result.h"
#include "mklibrary/librarysource.h"

#include <QString>

namespace lumora::mklibrary {

// Writes the library file: built in a temporary file beside the target and
// renamed over it only when complete, so a failed run leaves the old file.
// The same sources always give the same bytes.
class LibraryWriter {
  public:
    static Result<void> write(const LibrarySource& src, const QString& path);
};

}  // namespace lumora::mklibrary
