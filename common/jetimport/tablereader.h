#pragma once

#include "db/result.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

namespace lumora::jetimport {

// The kinds of value a source column holds. Values arrive as: Boolean bool,
// Integer qint64, Real and Currency double, DateTime QDateTime (UTC, so no
// time of day is shifted by daylight saving), Text, Memo and Guid QString,
// Binary QByteArray; a null is an invalid QVariant.
enum class ColumnType { Boolean, Integer, Real, Currency, DateTime, Text, Memo, Binary, Guid };

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    bool autoNumber = false;  // numbered by the database on insert
};

// Read access to the tables of a source database: what the importer needs
// and nothing more, so that a database file and an in-memory stand-in serve
// alike. Table names are looked up without regard to letter case.
class TableReader {
  public:
    // Receives one row (values in column order); an error stops the reading.
    using RowSink = std::function<Result<bool>(const QVariantList&)>;

    virtual ~TableReader() = default;

    // The user tables, in the source's order.
    virtual QStringList tables() const = 0;
    // The columns of a table in their stored order.
    virtual Result<std::vector<Column>> columns(const QString& table) = 0;
    // The number of rows the source records for the table.
    virtual Result<qint64> rowCount(const QString& table) = 0;
    // Hands every row to `sink` in stored order and returns how many it
    // handed over; a row that cannot be read is an error.
    virtual Result<qint64> readRows(const QString& table, const RowSink& sink) = 0;
};

}  // namespace lumora::jetimport
