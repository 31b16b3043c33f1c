#pragma once

#include "rowset.h"

struct sqlite3_stmt;

namespace lumora::db {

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

    void step();
    static QVariant columnValue(sqlite3_stmt* stmt, int i);
};

}  // namespace lumora::db
