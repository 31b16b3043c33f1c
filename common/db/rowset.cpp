/*
 * Moves over query results in two ways behind one interface. A keyset holds its rows in memory and
 * moves pos between -1 and the row count; a forward-only set steps a live statement and knows just
 * the current row. Connection::query() fills the Impl and makes the first step. Impl::step() is
 * where a forward-only set meets its end or a failure, which it keeps in error and passes to the
 * connection's read log.
 */
#include "db/rowset.h"

#include "db/failuretext.h"
#include "db/rowset_p.h"

#include <sqlite3.h>

namespace lumora::db {

RowSet::RowSet() : d_(std::make_unique<Impl>()) {}
// Defaulted here and not in the header, where Impl is incomplete and unique_ptr could not destroy
// it.
RowSet::RowSet(RowSet&&) noexcept = default;
RowSet& RowSet::operator=(RowSet&&) noexcept = default;
RowSet::~RowSet() {
    close();
}

bool RowSet::eof() const {
    if (d_->keyset) return d_->pos >= int(d_->rows.size());
    return !d_->hasRow;
}

bool RowSet::bof() const {
    if (d_->keyset) return d_->pos < 0 || d_->rows.empty();
    return !d_->hasRow && d_->steps == 0;
}

bool RowSet::failed() const {
    return d_->error.has_value();
}

std::optional<Error> RowSet::error() const {
    return d_->error;
}

void RowSet::moveNext() {
    if (d_->keyset) {
        if (d_->pos < int(d_->rows.size())) ++d_->pos;
        return;
    }
    d_->step();
}

void RowSet::movePrevious() {
    if (d_->keyset && d_->pos >= 0) --d_->pos;
}

void RowSet::moveFirst() {
    if (d_->keyset) d_->pos = 0;
}

void RowSet::moveLast() {
    if (d_->keyset) d_->pos = int(d_->rows.size()) - 1;
}

void RowSet::move(int n) {
    if (!d_->keyset) {
        for (int i = 0; i < n; ++i) d_->step();
        return;
    }
    const int target = d_->pos + n;
    // With 5 rows and pos 3, move(4) aims at 7 and stops at 5, which is EOF.
    d_->pos = std::clamp(target, -1, int(d_->rows.size()));
}

int RowSet::recordCount() const {
    return d_->keyset ? int(d_->rows.size()) : -1;
}

int RowSet::position() const {
    // The first step makes steps 1, so the first row is position 0.
    return d_->keyset ? d_->pos : (d_->hasRow ? d_->steps - 1 : -1);
}

int RowSet::fieldCount() const {
    return int(d_->names.size());
}

QString RowSet::fieldName(int ordinal) const {
    return ordinal >= 0 && ordinal < d_->names.size() ? d_->names.at(ordinal) : QString();
}

QVariant RowSet::field(int ordinal) const {
    if (ordinal < 0 || ordinal >= d_->names.size()) return {};
    if (d_->keyset) {
        if (d_->pos < 0 || d_->pos >= int(d_->rows.size())) return {};
        return d_->rows[size_t(d_->pos)][size_t(ordinal)];
    }
    if (!d_->hasRow) return {};
    return Impl::columnValue(d_->stmt, ordinal);
}

QVariant RowSet::field(const QString& name) const {
    // When two columns share a name, the leftmost one wins.
    for (int i = 0; i < d_->names.size(); ++i)
        if (d_->names.at(i).compare(name, Qt::CaseInsensitive) == 0) return field(i);
    return {};
}

void RowSet::close() {
    // A moved-from row set has no Impl, and its destructor still comes through here.
    if (!d_) return;
    if (d_->stmt) sqlite3_finalize(d_->stmt);
    d_->stmt = nullptr;
    d_->hasRow = false;
    d_->rows.clear();
    d_->pos = 0;
}

// The type is asked before any text conversion, which could change it. Text and blobs are copied,
// as SQLite's pointers do not survive the next step.
QVariant RowSet::Impl::columnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(stmt, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt, i));
        case SQLITE_TEXT: {
            const auto* data = static_cast<const char16_t*>(sqlite3_column_text16(stmt, i));
            const int bytes = sqlite3_column_bytes16(stmt, i);
            return QVariant(QString(reinterpret_cast<const QChar*>(data), bytes / 2));
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, i));
            return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, i)));
        }
        default:
            return {};
    }
}

void RowSet::Impl::step() {
    // No statement means the end was reached or the set was closed; further steps change nothing.
    if (!stmt) {
        hasRow = false;
        return;
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        hasRow = true;
        ++steps;
    } else {
        hasRow = false;
        ++steps;
        if (rc != SQLITE_DONE) {
            // Not the end of the rows: what is missing must not pass for all there is.
            error = failure(rc, log ? log->subject : QString(),
                            engineDetail(sqlite3_db_handle(stmt), rc));
            if (log) log->note(*error);
        }
        // Finalized after the error is built, since that needs the statement's database handle.
        // Doing it at once, without waiting for close(), ends the statement's hold on the file.
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
}

}  // namespace lumora::db
