#pragma once

#include "db/rowset.h"

#include <memory>
#include <optional>

struct sqlite3_stmt;

namespace lumora::db {

// The reads that failed on one connection, shared with its row sets: a
// caller that read through code unaware of row-set errors can still tell
// that something was not read (ReadFailureWatch).
struct ReadLog {
    QString subject;  // the file as messages name it
    int failures = 0;
    std::optional<Error> last;

    void note(const Error& e) {
        ++failures;
        last = e;
    }
};

struct RowSet::Impl {
    bool keyset = true;
    QStringList names;
    // Keyset: all rows read at open; pos is -1 before first, size() after last.
    std::vector<std::vector<QVariant>> rows;
    int pos = 0;
    // Forward-only: the live statement.
    sqlite3_stmt* stmt = nullptr;
    bool hasRow = false;
    int steps = 0;
    // A step that failed: the rows end there, and this says why.
    std::optional<Error> error;
    std::shared_ptr<ReadLog> log;

    void step();
    static QVariant columnValue(sqlite3_stmt* stmt, int i);
};

}  // namespace lumora::db
