#pragma once

#include <QString>

namespace lumora::jetimport {

// True when the file at `path` is a Jet (or ACE) database: its first page
// carries the engine's signature. Reads 32 bytes; never changes the file.
bool isJetFile(const QString& path);

}  // namespace lumora::jetimport
