#pragma once

#include "jetimport/importplan.h"
#include "jetimport/tablereader.h"

#include <QString>
#include <vector>

namespace lumora::db {
class Connection;
}

namespace lumora::jetimport {

struct TableCount {
    QString table;
    qint64 rows = 0;
};

struct ImportResult {
    JetKind kind = JetKind::Library;
    QString target;
    QString backup;  // where the earlier target was kept; empty when none
    std::vector<TableCount> tables;
};

// Writes the tables of a plan from a source into a database of ours.
// Everything goes into a temporary file beside the target, in one
// transaction; the file takes the target's place only when every table
// holds as many rows as the source records for it. Columns keep their
// names and order; texts are Unicode, dates "yyyy-MM-dd" (with the time of
// day when there is one), numbers numbers, nulls nulls.
class JetImporter {
  public:
    JetImporter(TableReader& source, ImportPlan plan);

    Result<ImportResult> writeTo(const QString& target);
    // After a failed writeTo: whether the source was at fault (a table or
    // row could not be read, or the counts disagree), not the target.
    bool sourceFailed() const { return sourceFailed_; }

  private:
    Result<bool> fill(db::Connection& con, ImportResult& result);
    Result<qint64> copyRows(db::Connection& con, const TablePlan& table);
    Error fromSource(const Error& error);

    TableReader& source_;
    ImportPlan plan_;
    bool sourceFailed_ = false;
};

}  // namespace lumora::jetimport
