/*
 * Builds a new SQLite file from a plan and moves it to the target once its contents have been
 * checked. writeTo prepares the temporary file, fill creates and loads the tables in one
 * transaction, copyRows streams rows from the reader into the database, and placeWithBackup makes
 * the swap. Errors that come from the source go through fromSource, which sets the flag behind
 * sourceFailed(); errors on the writing side leave it unset.
 */
#include "jetimport/jetimporter.h"

#include "db/connection.h"
#include "jetimport/fileplacement.h"
#include "jetimport/jetdate.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace lumora::jetimport {

namespace {

// Column names come from the source and may hold spaces or quotes, so each identifier is quoted
// with inner quotes doubled: a"b becomes "a""b".
QString quoted(const QString& name) {
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Declared types give SQLite's column affinity: texts stay texts (also a
// text that looks like a number), dates are stored as text.
QString declaredType(ColumnType type) {
    switch (type) {
        case ColumnType::Boolean:
            return u"BOOLEAN"_s;
        case ColumnType::Integer:
            return u"INTEGER"_s;
        case ColumnType::Real:
        case ColumnType::Currency:
            return u"REAL"_s;
        case ColumnType::DateTime:
            return u"DATETIME"_s;
        case ColumnType::Binary:
            return u"BLOB"_s;
        case ColumnType::Text:
        case ColumnType::Memo:
        case ColumnType::Guid:
            break;
    }
    return u"TEXT"_s;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString createTable(const TablePlan& t) {
    QStringList defs;
    for (const Column& c : t.columns) {
        // The key clause replaces the declared type. In SQLite such a column keeps the numbers
        // given to it, and later rows without one continue after the largest, so references
        // between imported tables still hold.
        const bool key = !t.key.isEmpty() && sameName(c.name, t.key);
        defs << quoted(c.name) + u' ' +
                    (key ? u"INTEGER PRIMARY KEY AUTOINCREMENT"_s : declaredType(c.type));
    }
    return u"CREATE TABLE "_s + quoted(t.name) + u" ("_s + defs.join(u", "_s) + u')';
}

QString createIndex(const TablePlan& t, const QStringList& columns) {
    QStringList cols;
    for (const QString& c : columns) cols << quoted(c);
    // SQLite keeps index names unique across the whole database, so the table name is part of it,
    // as in ix_tbl_Kitaplar_YazarID_KitapSiraID.
    const QString name = u"ix_"_s + t.name + u'_' + columns.join(u'_');
    return u"CREATE INDEX "_s + quoted(name) + u" ON "_s + quoted(t.name) + u" ("_s +
           cols.join(u", "_s) + u')';
}

QVariant stored(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    switch (v.typeId()) {
        case QMetaType::QDateTime:
            return storedDateText(v.toDateTime());
        case QMetaType::QDate:
            return v.toDate().toString(u"yyyy-MM-dd"_s);
        // SQLite has no boolean storage class, so true and false are written as 1 and 0.
        case QMetaType::Bool:
            return qint64(v.toBool() ? 1 : 0);
        default:
            return v;
    }
}

}  // namespace

JetImporter::JetImporter(TableReader& source, ImportPlan plan)
    : source_(source), plan_(std::move(plan)) {}

// Hands the error back unchanged, so that marking the source as at fault fits into a return
// statement.
Error JetImporter::fromSource(const Error& error) {
    sourceFailed_ = true;
    return error;
}

Result<qint64> JetImporter::copyRows(db::Connection& con, const TablePlan& table) {
    QStringList names;
    for (const Column& c : table.columns) names << c.name;
    // An error from the sink comes back through readRows just like a read error. This flag tells
    // them apart, so that a failed insert, say on a full disk, is not blamed on the source.
    bool writeFailed = false;
    qint64 row = 0;
    auto sink = [&](const QVariantList& values) -> Result<bool> {
        ++row;
        if (values.size() != names.size())
            return fromSource(Error{u"%1 tablosunun %2. satırında %3 değer var, %4 olmalı."_s.arg(
                table.name, QString::number(row), QString::number(values.size()),
                QString::number(names.size()))});
        QVariantList out;
        out.reserve(values.size());
        for (const QVariant& v : values) out << stored(v);
        auto added = con.insertRow(table.name, names, out);
        if (!added) {
            writeFailed = true;
            return Error{u"%1 tablosunun %2. satırı yazılamadı: %3"_s.arg(
                table.name, QString::number(row), added.error().message)};
        }
        return true;
    };
    auto read = source_.readRows(table.source, sink);
    if (!read && !writeFailed) return fromSource(read.error());
    return read;
}

Result<bool> JetImporter::fill(db::Connection& con, ImportResult& result) {
    db::Transaction tx(con);
    if (!tx.ok()) return Error{u"Yazma işlemi başlatılamadı."_s};
    for (const TablePlan& table : plan_.tables) {
        auto made = con.execute(createTable(table));
        if (!made) return Error{table.name + u": "_s + made.error().message};
        auto declared = source_.rowCount(table.source);
        if (!declared) return fromSource(declared.error());
        auto copied = copyRows(con, table);
        if (!copied) return copied.error();
        // A source that records 120 rows but yields 119 is refused here, before the commit, rather
        // than imported with a silent gap.
        if (*copied != *declared)
            return fromSource(
                Error{u"%1 tablosunda %2 satır kayıtlı, ancak %3 satır okunabildi."_s.arg(
                    table.name, QString::number(*declared), QString::number(*copied))});
        // Indexes come after the rows, so SQLite builds each one once instead of updating it with
        // every insert.
        for (const QStringList& index : table.indexes) {
            auto indexed = con.execute(createIndex(table, index));
            if (!indexed) return Error{table.name + u": "_s + indexed.error().message};
        }
        result.tables.push_back({table.name, *declared});
    }
    auto done = tx.commit();
    if (!done) return done.error();

    // Read back what was written: every table as many rows as the source's.
    for (const TableCount& t : result.tables) {
        auto n = con.scalar(u"select count(*) from "_s + quoted(t.table));
        if (!n || n->toLongLong() != t.rows)
            return Error{u"%1 tablosu eksik yazıldı."_s.arg(t.table)};
    }
    return true;
}

Result<ImportResult> JetImporter::writeTo(const QString& target) {
    // Cleared first, so that a second call does not report the fault of an earlier one.
    sourceFailed_ = false;
    const QFileInfo info(target);
    const QString path = info.absoluteFilePath();
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder)) return Error{u"%1 klasörü oluşturulamadı."_s.arg(shown(folder))};
    // SQLite keeps these files beside a database that is open or was not closed properly. Swapping
    // the database under them could lose changes they still hold, or pair an old journal with the
    // new file.
    for (const QString& side : {u"-journal"_s, u"-wal"_s})
        if (QFileInfo::exists(path + side))
            return Error{
                u"%1 şu anda kullanımda görünüyor (%2 var); programı kapatıp yeniden "
                "deneyin."_s.arg(shown(path), info.fileName() + side)};

    // Created in the target's own folder so that the final rename stays within one file system,
    // where it is a single step.
    QTemporaryFile temp(folder + u'/' + info.fileName() + u".aktarim-XXXXXX"_s);
    if (!temp.open())
        return Error{u"%1 klasörüne yazılamıyor: %2"_s.arg(shown(folder), temp.errorString())};
    const QString tempPath = temp.fileName();
    temp.close();
    // QTemporaryFile creates its file for the owner alone. The new database takes over the
    // permissions of the file it replaces, or becomes readable by others when there is none.
    QFile::setPermissions(tempPath, info.exists() ? QFile::permissions(path)
                                                  : QFile::ReadOwner | QFile::WriteOwner |
                                                        QFile::ReadGroup | QFile::ReadOther);

    ImportResult result{plan_.kind, path, {}, {}};
    {
        // The connection is confined to this block and closed on both outcomes before the file is
        // moved or deleted.
        auto con = db::Connection::open(tempPath, db::OpenMode::CreateIfMissing);
        if (!con) return con.error();
        auto filled = fill(**con, result);
        (*con)->close();
        if (!filled) {
            // QTemporaryFile deletes only its own file, so a journal left by the failed
            // transaction is removed by name.
            QFile::remove(tempPath + u"-journal"_s);
            return Error{u"Aktarma yapılamadı; hiçbir dosya değişmedi.\n"_s +
                         filled.error().message};
        }
    }
    // From here placeWithBackup is responsible for the file: it either becomes the target or is
    // removed there on failure. Until this line each early return lets the QTemporaryFile delete
    // it.
    temp.setAutoRemove(false);
    auto placed = placeWithBackup(tempPath, path);
    if (!placed) return placed.error();
    result.backup = *placed;
    return result;
}

}  // namespace lumora::jetimport
