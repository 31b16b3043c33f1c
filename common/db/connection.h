#pragma once

#include "result.h"
#include "rowset.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

struct sqlite3;

namespace lumora::db {

// How a file is opened: an existing database only, or created when missing.
enum class OpenMode { ExistingOnly, CreateIfMissing };

// One connection to a database file. Every connection registers the
// collation TURKCE (Turkish order ignoring case), a Turkish-aware like()
// and LEN(). Words and names reach SQL only as bound parameters.
class Connection {
public:
    // A missing file (ExistingOnly), a file that is not a database, or one
    // that cannot be read gives an error; a missing file is never created.
    static Result<std::shared_ptr<Connection>> open(const QString& path,
                                                    OpenMode mode = OpenMode::ExistingOnly);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    void close();
    QString path() const { return path_; }

    // DELETE, INSERT, UPDATE or DDL; applied before it returns.
    Result<int> execute(const QString& sql, const QVariantList& params = {});

    // A row set over a SELECT. Keyset row sets hold every row (count, move
    // both ways, fixed while open); forward-only row sets step the statement.
    Result<RowSet> query(const QString& sql, const QVariantList& params = {},
                         CursorKind cursor = CursorKind::Keyset);

    // The first column of the first row, or an invalid QVariant.
    Result<QVariant> scalar(const QString& sql, const QVariantList& params = {});

    // Adds a row; returns the key the engine gave it (rowid).
    Result<qint64> insertRow(const QString& table, const QStringList& columns,
                             const QVariantList& values);

    bool tableExists(const QString& table);
    // Column names of a table in their stored order.
    QStringList columnNames(const QString& table);

    // One transaction; rollback() also runs when a guard is dropped unfinished.
    Result<bool> begin();
    Result<bool> commit();
    void rollback();

    sqlite3* handle() const { return db_; }

private:
    Connection() = default;
    QString errorText() const;

    sqlite3* db_ = nullptr;
    QString path_;
};

using ConnectionPtr = std::shared_ptr<Connection>;

// Commits on commit(); rolls back when left without it.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    bool ok() const { return ok_; }
    Result<bool> commit();

private:
    Connection& c_;
    bool ok_ = false;
    bool done_ = false;
};

}  // namespace lumora::db
