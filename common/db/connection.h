#pragma once

#include "db/result.h"
#include "db/rowset.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>

struct sqlite3;

namespace lumora::db {

struct ReadLog;

// How a file is opened: an existing database only, or created when missing.
enum class OpenMode { ExistingOnly, CreateIfMissing };

// One connection to a database file. Every connection registers the
// collation TURKCE (Turkish order ignoring case), a Turkish-aware like()
// and LEN(). Words and names reach SQL only as bound parameters.
class Connection {
  public:
    // A missing file (ExistingOnly), a file that is not a database, or one
    // that cannot be read gives an error; a missing file is never created.
    // `subject`: the file as messages name it (see subject()). `vfs`: the
    // SQLite file layer to read it through (null: the default one).
    static Result<std::shared_ptr<Connection>> open(const QString& path,
                                                    OpenMode mode = OpenMode::ExistingOnly,
                                                    const QString& subject = {},
                                                    const char* vfs = nullptr);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    void close();
    QString path() const { return path_; }

    // The file as messages name it: "<file name> dosyası" unless set
    // ("Kitaplık dosyası").
    QString subject() const;
    void setSubject(const QString& subject);

    // Reads that failed on this connection so far (a query's rows, a row
    // set's step), and the last of them.
    int readFailures() const;
    std::optional<Error> lastReadFailure() const;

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
    Result<void> begin();
    Result<void> commit();
    void rollback();

    sqlite3* handle() const { return db_; }

  private:
    Connection();
    // The last failure of the engine on this connection, as an error.
    Error failure(int resultCode) const;
    // A failed read: noted in the read log when it is the file's failure.
    Error readFailure(int resultCode);

    sqlite3* db_ = nullptr;
    QString path_;
    std::shared_ptr<ReadLog> log_;
};

using ConnectionPtr = std::shared_ptr<Connection>;

// Tells whether a read on a connection failed since the watch was made:
// for code that reads through helpers which take a failed read for a
// missing row (a page builder's sources), so that what was not read is not
// shown as all there is.
class ReadFailureWatch {
  public:
    explicit ReadFailureWatch(const Connection& c) : c_(c), start_(c.readFailures()) {}
    // The last read that failed since, if any.
    std::optional<Error> failure() const;

  private:
    const Connection& c_;
    int start_;
};

// Commits on commit(); rolls back when left without it. A transaction in
// which a read failed is not committed: what it wrote may rest on rows
// that were never read.
class Transaction {
  public:
    explicit Transaction(Connection& c);
    ~Transaction();
    bool ok() const { return ok_; }
    Result<void> commit();

  private:
    Connection& c_;
    ReadFailureWatch reads_;
    bool ok_ = false;
    bool done_ = false;
};

}  // namespace lumora::db
