#include "registry/registrystore.h"

#include "db/failuretext.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace lumora::reg {

namespace {

constexpr int kBusyTimeoutMs = 10000;

// The store's file as its messages name it.
QString subject() {
    return u"Kayıt defteri dosyası"_s;
}

// Key paths are backslash-separated, empty parts ignored; keys and value
// names compare in upper case, as the registry compares them.
QString foldPath(const QString& path) {
    // "\Software\\Demo\" folds to "SOFTWARE\DEMO". QString::toUpper ignores the user's locale, so
    // "i" becomes "I" on a Turkish system too and stored rows keep matching.
    return path.split(u'\\', Qt::SkipEmptyParts).join(u'\\').toUpper();
}

const QString& runFold() {
    static const QString fold = foldPath(RegistryStore::runKeyPath());
    return fold;
}

// The Run key and the keys above it always exist.
bool onRunPath(const QString& fold) {
    // The added backslash makes whole parts match: "SOFTWARE\MICROSOFT" lies above the Run key,
    // "SOFTWARE\MICRO" does not. An empty path gives false here, so callers test for it
    // themselves.
    return fold == runFold() || runFold().startsWith(fold + u'\\');
}

// One prepared statement, finalised when dropped.
class Statement {
  public:
    // A failed prepare leaves stmt_ null, which ok() reports; callers check it before they bind.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalise the same handle twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    // Parameters count from 1, while the columns read below count from 0. SQLITE_TRANSIENT makes
    // SQLite copy the bytes, which is needed because u is gone when this returns.
    void bind(int i, const QString& s) {
        const QByteArray u = s.toUtf8();
        sqlite3_bind_text(stmt_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    // String and Dword data are converted to fit their kind, so a Dword given text that is no
    // number is stored as 0. Other kinds follow the type held in the QVariant, and one that fits
    // no branch is stored as NULL.
    void bind(int i, const QVariant& v, int kind) {
        if (kind == RegKind::String) {
            bind(i, v.toString());
        } else if (kind == RegKind::Dword) {
            sqlite3_bind_int64(stmt_, i, v.toInt());
        } else if (v.typeId() == QMetaType::QByteArray) {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(stmt_, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::QString) {
            bind(i, v.toString());
        } else if (v.canConvert<qint64>() && v.isValid()) {
            sqlite3_bind_int64(stmt_, i, v.toLongLong());
        } else {
            sqlite3_bind_null(stmt_, i);
        }
    }
    int step() { return sqlite3_step(stmt_); }
    // A statement that has been stepped must be reset before it is bound again. The bindings
    // themselves survive the reset.
    bool reset() { return sqlite3_reset(stmt_) == SQLITE_OK; }
    int columnInt(int i) { return sqlite3_column_int(stmt_, i); }
    QString columnText(int i) {
        // The byte count is passed along, so text with a zero character inside is read whole.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                 sqlite3_column_bytes(stmt_, i));
    }
    // The data column is declared without a type, so SQLite keeps each value in the form it was
    // bound in, and that form picks the type here. NULL gives an invalid QVariant.
    QVariant column(int i) {
        switch (sqlite3_column_type(stmt_, i)) {
            case SQLITE_INTEGER:
                return qint64(sqlite3_column_int64(stmt_, i));
            case SQLITE_FLOAT:
                return sqlite3_column_double(stmt_, i);
            case SQLITE_TEXT:
                return columnText(i);
            case SQLITE_BLOB:
                return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)),
                                  sqlite3_column_bytes(stmt_, i));
            default:
                return {};
        }
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs all statements in sql in order and stops at the first that fails.
bool run(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

RegistryStore::RegistryStore(const QString& dbPath, const QString& autostartDir)
    : autostart_(autostartDir) {
    if (!QDir().mkpath(QFileInfo(dbPath).absolutePath())) {
        error_ = u"Kayıt defteri klasörü oluşturulamadı: "_s + QFileInfo(dbPath).absolutePath();
        return;
    }
    const QByteArray file = QFile::encodeName(dbPath);
    if (sqlite3_open_v2(file.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        if (run(db_, "PRAGMA journal_mode=WAL") && run(db_, "BEGIN IMMEDIATE") &&
            run(db_,
                "CREATE TABLE IF NOT EXISTS reg_keys(fold TEXT PRIMARY KEY, path TEXT NOT NULL);"
                "CREATE TABLE IF NOT EXISTS reg_values(key TEXT NOT NULL, fold TEXT NOT NULL,"
                " name TEXT NOT NULL, kind INTEGER NOT NULL, data, PRIMARY KEY(key, fold))") &&
            run(db_, "COMMIT"))
            return;
    }
    const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    error_ = u"Kayıt defteri dosyası açılamadı: "_s + dbPath + u'\n' +
             db::failureMessage(code, subject(), db::engineDetail(db_, code));
    sqlite3_close(db_);
    db_ = nullptr;
}

RegistryStore::~RegistryStore() {
    // Statements are local to the methods that use them, so none is left to keep the connection
    // open. Closing a null handle does nothing.
    sqlite3_close(db_);
}

QString RegistryStore::configHome() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return QDir::cleanPath(xdg);
    return QDir::homePath() + u"/.config"_s;
}

QString RegistryStore::defaultPath() {
    return configHome() + u"/lumora/registry.db"_s;
}

QString RegistryStore::defaultAutostartDir() {
    return configHome() + u"/autostart"_s;
}

QString RegistryStore::runKeyPath() {
    return u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run"_s;
}

long RegistryStore::fail() {
    const int code = sqlite3_extended_errcode(db_);
    error_ = db::failureMessage(code, subject(), db::engineDetail(db_, code));
    return RegCode::IoFailed;
}

// Sets *code on each path, so a missing key (FileNotFound) can be told from a database failure.
// The empty path is the root and exists even without a database.
bool RegistryStore::keyExists(const QString& fold, long* code) {
    *code = RegCode::Success;
    if (fold.isEmpty() || onRunPath(fold)) return true;
    if (!db_) {
        *code = RegCode::AccessDenied;
        return false;
    }
    Statement q(db_, "SELECT 1 FROM reg_keys WHERE fold = ?");
    if (!q.ok()) {
        *code = fail();
        return false;
    }
    q.bind(1, fold);
    const int rc = q.step();
    if (rc == SQLITE_ROW) return true;
    *code = rc == SQLITE_DONE ? RegCode::FileNotFound : fail();
    return false;
}

// The handle is cleared before anything can fail, so an error never leaves an earlier key in it.
long RegistryStore::openKey(Hive root, const QString& path, RegKey* key) {
    *key = {};
    if (root != Hive::CurrentUser) return RegCode::InvalidHandle;
    const QString fold = foldPath(path);
    long code = RegCode::Success;
    if (!keyExists(fold, &code)) return code;
    *key = {fold, true};
    return RegCode::Success;
}

long RegistryStore::createKey(Hive root, const QString& path, RegKey* key) {
    *key = {};
    if (root != Hive::CurrentUser) return RegCode::InvalidHandle;
    // Split here rather than through foldPath, because the parts are also needed in the caller's
    // spelling for the path column.
    const QStringList parts = path.split(u'\\', Qt::SkipEmptyParts);
    const QString fold = parts.join(u'\\').toUpper();
    if (fold.isEmpty() || onRunPath(fold)) {
        *key = {fold, true};
        return RegCode::Success;
    }
    if (!db_) return RegCode::AccessDenied;

    // One transaction covers the key and its parents, so either all of them are stored or none.
    if (!run(db_, "BEGIN IMMEDIATE")) return fail();
    Statement ins(db_, "INSERT OR IGNORE INTO reg_keys(fold, path) VALUES(?, ?)");
    bool ok = ins.ok();
    // "A\B\C" inserts "A", "A\B" and "A\B\C" in turn. Rows that exist are ignored and keep their
    // first spelling.
    for (qsizetype n = 1; ok && n <= parts.size(); ++n) {
        const QString prefix = parts.mid(0, n).join(u'\\');
        ins.bind(1, prefix.toUpper());
        ins.bind(2, prefix);
        ok = ins.step() == SQLITE_DONE && ins.reset();
    }
    if (!ok || !run(db_, "COMMIT")) {
        // The error is taken before ROLLBACK, which would overwrite it.
        const long code = fail();
        run(db_, "ROLLBACK");
        return code;
    }
    *key = {fold, true};
    return RegCode::Success;
}

// *value is written only on success; callers must check the code first.
long RegistryStore::queryValue(const RegKey& key, const QString& name, RegValue* value) {
    if (!key.open) return RegCode::InvalidHandle;
    if (key.path == runFold()) {
        const auto command = autostart_.read(name);
        if (!command) return RegCode::FileNotFound;
        *value = {RegKind::String, *command};
        return RegCode::Success;
    }
    if (!db_) return RegCode::AccessDenied;
    Statement q(db_, "SELECT kind, data FROM reg_values WHERE key = ? AND fold = ?");
    if (!q.ok()) return fail();
    q.bind(1, key.path);
    q.bind(2, name.toUpper());
    const int rc = q.step();
    if (rc == SQLITE_DONE) return RegCode::FileNotFound;
    if (rc != SQLITE_ROW) return fail();
    // A Dword is narrowed back to 32 bits and a String is read as text; other kinds come back in
    // the form they were stored in.
    value->kind = q.columnInt(0);
    if (value->kind == RegKind::String)
        value->data = q.columnText(1);
    else if (value->kind == RegKind::Dword)
        value->data = qint32(q.column(1).toLongLong());
    else
        value->data = q.column(1);
    return RegCode::Success;
}

// Does not look the key up in reg_keys; it relies on the open handle for that.
long RegistryStore::setValue(const RegKey& key, const QString& name, int kind,
                             const QVariant& data) {
    if (!key.open) return RegCode::InvalidHandle;
    if (key.path == runFold()) {
        if (kind != RegKind::String) return RegCode::InvalidParameter;
        return autostart_.write(name, data.toString());
    }
    if (!db_) return RegCode::AccessDenied;
    // The first spelling of a value name is kept, as the registry does.
    Statement q(db_,
                "INSERT INTO reg_values(key, fold, name, kind, data) VALUES(?, ?, ?, ?, ?)"
                " ON CONFLICT(key, fold) DO UPDATE SET kind = excluded.kind, data = excluded.data");
    if (!q.ok()) return fail();
    q.bind(1, key.path);
    q.bind(2, name.toUpper());
    q.bind(3, name);
    // The kind number itself goes through the Dword branch, to be bound as an integer.
    q.bind(4, QVariant(kind), RegKind::Dword);
    q.bind(5, data, kind);
    return q.step() == SQLITE_DONE ? RegCode::Success : fail();
}

long RegistryStore::deleteValue(const RegKey& key, const QString& name) {
    if (!key.open) return RegCode::InvalidHandle;
    if (key.path == runFold()) return autostart_.remove(name);
    if (!db_) return RegCode::AccessDenied;
    Statement q(db_, "DELETE FROM reg_values WHERE key = ? AND fold = ?");
    if (!q.ok()) return fail();
    q.bind(1, key.path);
    q.bind(2, name.toUpper());
    if (q.step() != SQLITE_DONE) return fail();
    // The count belongs to the latest change on this connection, so it is read right after the
    // step. Zero means there was no such value.
    return sqlite3_changes(db_) > 0 ? RegCode::Success : RegCode::FileNotFound;
}

}  // namespace lumora::reg
