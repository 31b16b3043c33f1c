/*
 * Keeps the notes in one SQL table and turns its rows into Note values. Every read and write gets
 * its connection from connection(), which opens the database on first use and keeps it until
 * close(). Opening makes the folder and the table when they are missing and refuses a table with
 * other columns, because rows are read by column position. Errors inside the class pass through
 * failure(), which adds what was tried and the path. The two writes of a body commit explicitly,
 * after their result has been checked.
 */
#include "notebook/notestore.h"

#include "db/rowset.h"
#include "programfolder/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <limits>

using namespace Qt::StringLiterals;

namespace lumora::notebook {

namespace {

// The order matters: noteOf() reads by these positions, ensureTable() compares against them, and
// insert() takes everything after the first as the columns it fills.
const QStringList columns = {u"NotID"_s, u"NotTarihi"_s, u"NotBaslik"_s, u"NotIcerik"_s};

// AUTOINCREMENT: a deleted note's number is never given out again.
const QString createTable =
    u"CREATE TABLE tbl_Notlar (NotID INTEGER PRIMARY KEY AUTOINCREMENT, NotTarihi DATETIME, "
    "NotBaslik TEXT, NotIcerik TEXT)"_s;

// A missing table is created; an existing one is only compared, never altered.
Result<void> ensureTable(db::Connection& con) {
    if (!con.tableExists(u"tbl_Notlar"_s)) {
        auto made = con.execute(createTable);
        if (!made) return made.error();
        return {};
    }
    const QStringList found = con.columnNames(u"tbl_Notlar"_s);
    bool same = found.size() == columns.size();
    // Names must match in order but not in case. The size test comes first, so columns.at(i) stays
    // in range.
    for (int i = 0; same && i < found.size(); ++i)
        same = found.at(i).compare(columns.at(i), Qt::CaseInsensitive) == 0;
    if (!same)
        return Error{u"tbl_Notlar tablosunun sütunları beklenen biçimde değil (%1)."_s.arg(
            found.join(u", "_s))};
    return {};
}

Result<db::ConnectionPtr> openDatabase(const QString& path) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return Error{
            u"%1 klasörü oluşturulamadı."_s.arg(QDir::toNativeSeparators(info.absolutePath()))};
    auto con = db::Connection::open(path, db::OpenMode::CreateIfMissing);
    if (!con) return con.error();
    auto table = ensureTable(**con);
    if (!table) return table.error();
    return *con;
}

Note noteOf(const db::RowSet& rs) {
    Note n;
    n.id = qint32(rs.number(0));
    // Only the first 10 characters count, so "2024-03-05 00:00:00" gives 5 March 2024. Text that
    // is no ISO date gives an invalid QDate, not an error.
    n.date = QDate::fromString(rs.text(1).left(10), Qt::ISODate);
    n.title = rs.text(2);
    n.body = rs.text(3);
    return n;
}

}  // namespace

// The connection is local to this call: it serves to prepare the file, and a NoteStore opens its
// own.
Result<void> ensureNotesDatabase(const QString& path) {
    auto con = openDatabase(path);
    if (!con)
        return Error{u"Not veritabanı hazırlanamadı (%1): %2"_s.arg(QDir::toNativeSeparators(path),
                                                                    con.error().message)};
    return {};
}

NoteStore::NoteStore(QString path) : path_(std::move(path)) {}

QString NoteStore::defaultPath() {
    // The folder the programs use: a read-only install's is the user's own.
    return programfolder::folderFor(QCoreApplication::applicationDirPath()) +
           u"/Notlar/notlar.nd"_s;
}

Error NoteStore::failure(const QString& what, const Error& why) const {
    return Error{what + u"\n"_s + QDir::toNativeSeparators(path_) + u"\n"_s + why.message};
}

Result<void> NoteStore::open() {
    auto c = connection();
    if (!c) return c.error();
    return {};
}

void NoteStore::close() {
    con_.reset();
}

// The pointer belongs to con_ and must not be used after close(). A failed open leaves con_ empty,
// so the next call tries again.
Result<db::Connection*> NoteStore::connection() {
    if (!con_) {
        auto con = openDatabase(path_);
        if (!con) return failure(u"Not veritabanı açılamadı."_s, con.error());
        con_ = *con;
    }
    return con_.get();
}

Result<std::optional<Note>> NoteStore::note(qint32 id) {
    auto con = connection();
    if (!con) return con.error();
    auto rs = (*con)->query(u"select * from tbl_Notlar where NotID=?"_s, {id});
    if (!rs) return failure(u"Not okunamadı."_s, rs.error());
    // No row is a normal answer here, kept apart from a failed query.
    if (rs->eof()) return std::optional<Note>();
    return std::optional<Note>(noteOf(*rs));
}

Result<std::vector<Note>> NoteStore::all() {
    auto con = connection();
    if (!con) return con.error();
    auto rs = (*con)->query(u"select * from tbl_Notlar"_s);
    if (!rs) return failure(u"Notlar okunamadı."_s, rs.error());
    std::vector<Note> notes;
    for (; !rs->eof(); rs->moveNext()) notes.push_back(noteOf(*rs));
    return notes;
}

Result<qint32> NoteStore::insert(const QDate& date, const QString& title, const QString& body) {
    auto con = connection();
    if (!con) return con.error();
    db::Transaction tx(**con);
    if (!tx.ok()) return failure(u"Not kaydedilemedi."_s, Error{u"Veritabanına yazılamıyor."_s});
    // NotID is left out so that the database assigns the number.
    auto key = (*con)->insertRow(u"tbl_Notlar"_s, columns.mid(1),
                                 {date.toString(Qt::ISODate), title, body});
    if (!key) return failure(u"Not kaydedilemedi."_s, key.error());
    // Checked before the commit, so a row whose number does not fit in 32 bits is not committed.
    if (*key <= 0 || *key > std::numeric_limits<qint32>::max())
        return failure(u"Not kaydedilemedi."_s, Error{u"Not numaraları tükendi."_s});
    auto done = tx.commit();
    if (!done) return failure(u"Not kaydedilemedi."_s, done.error());
    return qint32(*key);
}

Result<void> NoteStore::updateBody(qint32 id, const QString& body) {
    auto con = connection();
    if (!con) return con.error();
    db::Transaction tx(**con);
    if (!tx.ok()) return failure(u"Not kaydedilemedi."_s, Error{u"Veritabanına yazılamıyor."_s});
    auto changed =
        (*con)->execute(u"update tbl_Notlar set NotIcerik=? where NotID=?"_s, {body, id});
    if (!changed) return failure(u"Not kaydedilemedi."_s, changed.error());
    // An update that matches no row succeeds in SQL; the count is what shows that the note is
    // gone.
    if (*changed != 1)
        return failure(u"Not kaydedilemedi."_s, Error{u"Not veritabanında bulunamadı."_s});
    auto done = tx.commit();
    if (!done) return failure(u"Not kaydedilemedi."_s, done.error());
    return {};
}

// Unlike updateBody(), this does not look at the number of rows, so removing a note that is
// already gone succeeds.
Result<void> NoteStore::remove(qint32 id) {
    auto con = connection();
    if (!con) return con.error();
    auto r = (*con)->execute(u"delete from tbl_Notlar where NotID=?"_s, {id});
    if (!r) return failure(u"Not silinemedi."_s, r.error());
    return {};
}

QString NoteStore::storedBody(const QString& rtf) {
    const QString trimmed = rtf.trimmed();
    return trimmed.isEmpty() ? u" "_s : trimmed;
}

}  // namespace lumora::notebook
