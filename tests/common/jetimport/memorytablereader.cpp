/*
 * Serves tables from a vector through the TableReader interface, with names matched regardless of
 * case. A test fills it with add, may then change a table in place through table, and hands it to
 * the importer, which reads it row by row.
 */
#include "memorytablereader.h"

using namespace Qt::StringLiterals;

namespace lumora::jetimport::testing {

MemoryTableReader& MemoryTableReader::add(Table table) {
    tables_.push_back(std::move(table));
    return *this;
}

MemoryTableReader::Table& MemoryTableReader::table(const QString& name) {
    // The name must belong to a table already added, as find's null is not handled here. A later
    // add may move the tables and invalidate the reference.
    return *const_cast<Table*>(find(name));
}

const MemoryTableReader::Table* MemoryTableReader::find(const QString& name) const {
    for (const Table& t : tables_)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QStringList MemoryTableReader::tables() const {
    QStringList names;
    for (const Table& t : tables_) names << t.name;
    return names;
}

Result<std::vector<Column>> MemoryTableReader::columns(const QString& table) {
    const Table* t = find(table);
    if (!t) return Error{u"%1 tablosu yok."_s.arg(table)};
    return t->columns;
}

Result<qint64> MemoryTableReader::rowCount(const QString& table) {
    const Table* t = find(table);
    if (!t) return Error{u"%1 tablosu yok."_s.arg(table)};
    return t->recordedRows.value_or(qint64(t->rows.size()));
}

Result<qint64> MemoryTableReader::readRows(const QString& table, const RowSink& sink) {
    const Table* t = find(table);
    if (!t) return Error{u"%1 tablosu yok."_s.arg(table)};
    qint64 n = 0;
    for (const QVariantList& row : t->rows) {
        // n counts the rows already delivered: failAtRow = 2 passes on rows 0 and 1, then fails.
        // The default -1 matches no row.
        if (n == t->failAtRow) return Error{u"%1 tablosu okunamadı (deneme)."_s.arg(table)};
        auto taken = sink(row);
        if (!taken) return taken.error();
        ++n;
    }
    return n;
}

}  // namespace lumora::jetimport::testing
