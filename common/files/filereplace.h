#pragma once

#include "db/result.h"

#include <QString>
#include <filesystem>

namespace lumora::files {

// A path as the file system takes it, and as a message shows it.
std::filesystem::path nativePath(const QString& path);
QString shownPath(const QString& path);

// Moves a finished temporary file to its place in one step, replacing what
// was there. On failure the temporary file is removed and the target kept;
// the error reads "<target> yerine konamadı: <reason>".
Result<void> replaceFile(const QString& temp, const QString& target);

// Moves a finished temporary file to its place only when nothing is there
// yet; returns false (and drops the temporary file) when the target exists.
Result<bool> placeFileIfMissing(const QString& temp, const QString& target);

}  // namespace lumora::files
