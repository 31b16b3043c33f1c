#pragma once

struct sqlite3;

namespace lumora::search {

// Name of an SQLite file layer over the default one that reads a database
// file in windows of kReadAheadWindow bytes and serves the reads that fall
// inside the window last read from memory. A text longer than a page is a
// chain of overflow pages, one read each; with small pages (4 KB, SQLite's
// default) that is a read call per 4 KB, and most of the whole-library
// search's time in the kernel. The window holds the file's bytes only while
// nothing can change them: any lock or shared-memory lock change (a read
// transaction starting or ending, in rollback and WAL mode alike), write,
// truncation or sync drops it, so it lives no longer than SQLite's own view
// of the file within a read transaction. Registered on first use; null if
// it cannot be.
const char* readAheadVfs();

// Reads at or above this size go to the file as asked.
inline constexpr int kReadAheadWindow = 64 * 1024;

}  // namespace lumora::search
