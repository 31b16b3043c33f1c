#pragma once

#include "db/result.h"

#include <QString>

namespace lumora::jetimport {

// Puts a finished file in place of `target`. An existing target is kept
// first under the first free name of "<target>.bak", "<target>.bak2", ...
// (an older backup is never overwritten); then the finished file replaces
// the target in one step. Returns the backup's path, empty when there was
// no target. On failure the target is as it was, the finished file is
// removed and so is a backup made for this call.
Result<QString> placeWithBackup(const QString& finished, const QString& target);

}  // namespace lumora::jetimport
