#pragma once

#include "db/result.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace lumora::db {

enum class CursorKind { ForwardOnly, Keyset };

// Rows of one query. Fields are read by ordinal (from 0) or by name (any
// letter case); a field outside the row, or any field at EOF/BOF, is an
// invalid QVariant, as is a null field. Values are qint64, double, QString or QByteArray.
// A forward-only row set whose next row cannot be read (a damaged file, an
// I/O error, a lock) ends there as at its last row, and failed() tells that
// rows are missing: a loop over it checks failed() after the loop.
class RowSet {
  public:
    RowSet();
    RowSet(RowSet&&) noexcept;
    RowSet& operator=(RowSet&&) noexcept;
    ~RowSet();

    bool eof() const;  // after the last row (or no rows)
    bool bof() const;  // before the first row
    bool empty() const { return eof() && bof(); }
    // A row could not be read: the rows ended early. error() says why, in
    // the program's words (a Turkish sentence, then "Ayrıntı: " and the
    // engine's own words).
    bool failed() const;
    std::optional<Error> error() const;

    void moveNext();
    // Keyset only:
    void movePrevious();
    void moveFirst();
    void moveLast();
    void move(int n);         // relative to the current row
    int recordCount() const;  // -1 for forward-only
    int position() const;     // 0-based current row, -1 before first

    int fieldCount() const;
    QString fieldName(int ordinal) const;
    QVariant field(int ordinal) const;
    QVariant field(const QString& name) const;
    // Conveniences with the callers' usual conversions (null → "" / 0).
    QString text(int ordinal) const { return field(ordinal).toString(); }
    QString text(const QString& name) const { return field(name).toString(); }
    qint64 number(int ordinal) const { return field(ordinal).toLongLong(); }
    qint64 number(const QString& name) const { return field(name).toLongLong(); }

    void close();

  private:
    friend class Connection;
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace lumora::db
