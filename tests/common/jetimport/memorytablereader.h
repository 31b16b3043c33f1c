#pragma once

#include "jetimport/tablereader.h"

#include <optional>

namespace lumora::jetimport::testing {

// Tables held in memory, for the importer's tests: a source database
// without a database file.
class MemoryTableReader final : public TableReader {
  public:
    struct Table {
        QString name;
        std::vector<Column> columns;
        std::vector<QVariantList> rows;
        std::optional<qint64> recordedRows{};  // what rowCount says; rows.size() when unset
        int failAtRow = -1;                    // reading this row (0-based) fails
    };

    MemoryTableReader& add(Table table);
    Table& table(const QString& name);

    QStringList tables() const override;
    Result<std::vector<Column>> columns(const QString& table) override;
    Result<qint64> rowCount(const QString& table) override;
    Result<qint64> readRows(const QString& table, const RowSink& sink) override;

  private:
    const Table* find(const QString& name) const;
    std::vector<Table> tables_;
};

}  // namespace lumora::jetimport::testing
