/*
 * Opens SQLite files, gives each connection the Turkish text functions, and runs statements with
 * bound values. execute() and query() do the work through bindAll(); scalar(), insertRow(), the
 * schema lookups and the transaction calls are built on them. A connection shares its read log
 * with the row sets it hands out, so a row that fails after query() has returned is still seen by
 * a ReadFailureWatch. Transaction relies on that when it chooses between COMMIT and ROLLBACK.
 */
#include "db/connection.h"

#include "db/failuretext.h"
#include "db/rowset_p.h"
#include "text/casefold.h"

#include <sqlite3.h>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace lumora::db {

namespace {

// Fetching the text may convert it to UTF-16, so the byte count is asked for afterwards. Six bytes
// make three QChars. Callers rule out NULL first.
QString argText(sqlite3_value* v) {
    const auto* data = static_cast<const QChar*>(sqlite3_value_text16(v));
    return QString(data, sqlite3_value_bytes16(v) / 2);
}

int collateTurkish(void*, int la, const void* a, int lb, const void* b) {
    const QString sa(static_cast<const QChar*>(a), la / 2);
    const QString sb(static_cast<const QChar*>(b), lb / 2);
    return text::turkishCompare(sa, sb);
}

// SQLite turns x LIKE y into like(y, x), so argv[0] is the pattern and argv[1] the text.
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc < 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL ||
        sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, text::turkishLike(argText(argv[0]), argText(argv[1])) ? 1 : 0);
}

void lenFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, argText(argv[0]).size());
}

// SQLITE_OK, or the code of the first parameter that could not be bound.
int bindAll(sqlite3_stmt* stmt, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& p = params.at(i);
        int rc = SQLITE_OK;
        // SQLite numbers parameters from 1. A value too many ends in SQLITE_RANGE; a placeholder
        // without a value reads as NULL.
        const int idx = i + 1;
        if (!p.isValid() || p.isNull()) {
            rc = sqlite3_bind_null(stmt, idx);
        } else {
            switch (p.typeId()) {
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Short:
                case QMetaType::UShort:
                case QMetaType::Bool:
                    rc = sqlite3_bind_int64(stmt, idx, p.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(stmt, idx, p.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const QByteArray b = p.toByteArray();
                    // SQLITE_TRANSIENT makes SQLite copy the bytes now; b is gone before the
                    // statement is stepped.
                    rc = sqlite3_bind_blob(stmt, idx, b.constData(), int(b.size()),
                                           SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    const QString s = p.toString();
                    rc = sqlite3_bind_text16(stmt, idx, s.utf16(), int(s.size() * 2),
                                             SQLITE_TRANSIENT);
                }
            }
        }
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

}  // namespace

Connection::Connection() : log_(std::make_shared<ReadLog>()) {}

Result<std::shared_ptr<Connection>> Connection::open(const QString& path, OpenMode mode,
                                                     const QString& subject, const char* vfs) {
    const QFileInfo info(path);
    if (mode == OpenMode::ExistingOnly && !info.isFile())
        return Error{u"%1 dosyası bulunamadı."_s.arg(info.fileName())};

    std::shared_ptr<Connection> c(new Connection);
    c->path_ = path;
    c->log_->subject = subject.isEmpty() ? u"%1 dosyası"_s.arg(info.fileName()) : subject;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
    if (mode == OpenMode::CreateIfMissing) flags |= SQLITE_OPEN_CREATE;
    const QByteArray native = QFile::encodeName(path);
    int rc = sqlite3_open_v2(native.constData(), &c->db_, flags, vfs);
    // Extended codes are still off, so rc is a primary code and this also matches variants such as
    // SQLITE_CANTOPEN_ISDIR. A failed open can leave a handle, which is closed before the second
    // try.
    if (rc == SQLITE_CANTOPEN && mode == OpenMode::ExistingOnly) {
        // A read-only file or folder still lets the reader read.
        sqlite3_close(c->db_);
        c->db_ = nullptr;
        rc = sqlite3_open_v2(native.constData(), &c->db_, SQLITE_OPEN_READONLY, vfs);
    }
    if (rc != SQLITE_OK) {
        // The handle's own code is the extended one.
        const Error e = c->failure(c->db_ ? sqlite3_extended_errcode(c->db_) : rc);
        // The error is built before this, because close() clears db_ and the engine's message is
        // read from the handle.
        c->close();
        return e;
    }
    sqlite3_busy_timeout(c->db_, 5000);
    // failureSentence() needs extended codes to tell, for example, a short read from other I/O
    // errors.
    sqlite3_extended_result_codes(c->db_, 1);
    sqlite3_create_collation(c->db_, "TURKCE", SQLITE_UTF16_ALIGNED, nullptr, collateTurkish);
    const int fflags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    // Replacing like() also changes the LIKE operator, which calls the three-argument form when
    // ESCAPE is given.
    sqlite3_create_function(c->db_, "like", 2, fflags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(c->db_, "like", 3, fflags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(c->db_, "LEN", 1, fflags, nullptr, lenFunction, nullptr, nullptr);

    // Touch the schema so that a file that is not a database fails here.
    rc = sqlite3_exec(c->db_, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const Error e = c->failure(rc);
        c->close();
        return e;
    }
    return c;
}

Connection::~Connection() {
    close();
}

// sqlite3_close_v2() keeps the engine's handle alive until the last statement on it is finalized,
// so a forward-only row set may outlast this call. Calling it twice does nothing more.
void Connection::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

QString Connection::subject() const {
    return log_->subject;
}

void Connection::setSubject(const QString& subject) {
    log_->subject = subject;
}

int Connection::readFailures() const {
    return log_->failures;
}

std::optional<Error> Connection::lastReadFailure() const {
    return log_->last;
}

Error Connection::failure(int resultCode) const {
    return db::failure(resultCode, log_->subject, engineDetail(db_, resultCode));
}

// A statement error such as a missing table is returned but not noted, so it does not stop a later
// Transaction::commit().
Error Connection::readFailure(int resultCode) {
    Error e = failure(resultCode);
    if (isFileFailure(resultCode)) log_->note(e);
    return e;
}

std::optional<Error> ReadFailureWatch::failure() const {
    if (c_.readFailures() == start_) return std::nullopt;
    return c_.lastReadFailure();
}

namespace {
// Finalizes the statement on every way out of a method, unless release() has handed it on.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
    sqlite3_stmt* release() { return std::exchange(stmt, nullptr); }
};
}  // namespace

Result<int> Connection::execute(const QString& sql, const QVariantList& params) {
    if (!db_) return Error{u"Veritabanı bağlantısı kapalı."_s};
    Statement s;
    // The length is in bytes. With no tail pointer asked for, just the first statement in the text
    // is compiled.
    int rc = sqlite3_prepare16_v2(db_, sql.utf16(), int(sql.size() * 2), &s.stmt, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    if ((rc = bindAll(s.stmt, params)) != SQLITE_OK) return failure(rc);
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) return failure(rc);
    // Meaningful after INSERT, UPDATE or DELETE; DDL and BEGIN leave the count of an earlier
    // statement standing.
    return sqlite3_changes(db_);
}

Result<RowSet> Connection::query(const QString& sql, const QVariantList& params,
                                 CursorKind cursor) {
    if (!db_) return Error{u"Veritabanı bağlantısı kapalı."_s};
    Statement s;
    int rc = sqlite3_prepare16_v2(db_, sql.utf16(), int(sql.size() * 2), &s.stmt, nullptr);
    if (rc != SQLITE_OK) return readFailure(rc);
    if ((rc = bindAll(s.stmt, params)) != SQLITE_OK) return failure(rc);

    RowSet rs;
    RowSet::Impl& d = *rs.d_;
    // The shared log lets the row set report a failed step even after the connection object is
    // gone.
    d.log = log_;
    const int n = sqlite3_column_count(s.stmt);
    for (int i = 0; i < n; ++i) {
        const auto* name = static_cast<const QChar*>(sqlite3_column_name16(s.stmt, i));
        d.names << QString(name);
    }
    d.keyset = cursor == CursorKind::Keyset;
    // Rows are copied out here and the statement is finalized on return, so an open keyset holds
    // no read lock.
    if (d.keyset) {
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            std::vector<QVariant> row(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) row[size_t(i)] = RowSet::Impl::columnValue(s.stmt, i);
            d.rows.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE) {
            // Every row or none: a keyset that lacks rows would count them wrong.
            Error e = failure(rc);
            log_->note(e);
            return e;
        }
        d.pos = 0;
    } else {
        d.stmt = s.release();
        // Stands on the first row at once. A failure here becomes the query's error; a later one
        // shows in the row set's failed().
        d.step();
        if (d.error) return *d.error;
    }
    return rs;
}

// Forward-only, so one row is stepped at most. A NULL value and a missing row both come back as an
// invalid QVariant.
Result<QVariant> Connection::scalar(const QString& sql, const QVariantList& params) {
    auto rs = query(sql, params, CursorKind::ForwardOnly);
    if (!rs) return rs.error();
    return rs->eof() ? QVariant() : rs->field(0);
}

// Names cannot be bound, so they are quoted with inner quotes doubled: a"b becomes "a""b". Columns
// x and y give ("x","y") VALUES (?,?), and values must follow the same order.
Result<qint64> Connection::insertRow(const QString& table, const QStringList& columns,
                                     const QVariantList& values) {
    QStringList quoted, marks;
    for (const QString& c : columns) {
        quoted << u'"' + QString(c).replace(u'"', u"\"\""_s) + u'"';
        marks << u"?"_s;
    }
    const QString sql = u"INSERT INTO \""_s + QString(table).replace(u'"', u"\"\""_s) + u"\" ("_s +
                        quoted.join(u',') + u") VALUES ("_s + marks.join(u',') + u')';
    auto r = execute(sql, values);
    if (!r) return r.error();
    return qint64(sqlite3_last_insert_rowid(db_));
}

// False can also mean that the lookup failed.
bool Connection::tableExists(const QString& table) {
    auto r =
        scalar(u"select count(*) from sqlite_master where type='table' and name=? COLLATE NOCASE"_s,
               {table});
    return r && r->toInt() > 0;
}

QStringList Connection::columnNames(const QString& table) {
    QStringList names;
    auto rs = query(u"select name from pragma_table_info(?)"_s, {table});
    if (!rs) return names;
    for (; !rs->eof(); rs->moveNext()) names << rs->text(0);
    return names;
}

// IMMEDIATE takes the write lock now, so a busy file shows here and not at the first write. Inside
// an open transaction it fails.
Result<void> Connection::begin() {
    auto r = execute(u"BEGIN IMMEDIATE"_s);
    if (!r) return r.error();
    return {};
}

Result<void> Connection::commit() {
    auto r = execute(u"COMMIT"_s);
    if (!r) return r.error();
    return {};
}

void Connection::rollback() {
    // SQLite ends a transaction by itself after some errors, and ROLLBACK would then be an error
    // of its own.
    if (db_ && !sqlite3_get_autocommit(db_)) execute(u"ROLLBACK"_s);
}

Transaction::Transaction(Connection& c) : c_(c), reads_(c) {
    ok_ = bool(c_.begin());
}

// When begin() failed, a transaction that is open belongs to someone else and is left alone.
Transaction::~Transaction() {
    if (ok_ && !done_) c_.rollback();
}

Result<void> Transaction::commit() {
    if (!ok_) return Error{u"İşlem başlatılamadı."_s};
    // Set first because both paths below finish the transaction themselves, leaving the destructor
    // nothing to do.
    done_ = true;
    if (const auto unread = reads_.failure()) {
        c_.rollback();
        return withSentence(*unread, u"Değişiklikler kaydedilmedi."_s);
    }
    auto r = c_.commit();
    // A COMMIT that fails, for example with SQLITE_BUSY, can leave the transaction open and the
    // lock held.
    if (!r) c_.rollback();
    return r;
}

}  // namespace lumora::db
