/*
 * Turns the loaded library sources into table rows and writes them into a new database file. The
 * write method clears the temporary path, opens a connection there and hands it to fill, which
 * creates the schema and inserts what rowsOf lists, all in one transaction. The connection has to
 * be closed before the finished file takes the target's name. An error from any step comes back as
 * a Result, so the steps after it don't run.
 */
#include "mklibrary/librarywriter.h"

#include "db/connection.h"
#include "files/filereplace.h"
#include "mklibrary/libraryschema.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace lumora::mklibrary {

namespace {

// One row to insert. Columns and values pair up by position, so both lists must change together
// and keep the same length.
struct Insert {
    QString table;
    QStringList columns;
    QVariantList values;
};

std::vector<Insert> rowsOf(const LibrarySource& src) {
    std::vector<Insert> rows;
    for (const Author& a : src.authors)
        rows.push_back({u"tbl_Yazar"_s, {u"YazarID"_s, u"Yazar"_s}, {a.id, a.name}});
    for (const Book& b : src.books)
        rows.push_back({u"tbl_Kitaplar"_s,
                        {u"KitapID"_s, u"KitapAdi"_s, u"YazarID"_s, u"KitapSiraID"_s},
                        {b.id, b.name, b.authorId, b.order}});
    // KonuNo is a running number, separate from KonuID: topics with ids 7 and 9 get 1 and 2. It
    // follows the order of src.topics, so sorted topics give the same numbers on each run.
    qint64 number = 0;
    for (const Topic& t : src.topics) {
        rows.push_back({u"tbl_KonuBaslik"_s,
                        {u"KonuID"_s, u"KitapID"_s, u"KonuBaslik"_s, u"Konu_Sira"_s},
                        {t.id, t.bookId, t.title, t.order}});
        rows.push_back({u"tbl_Konu"_s,
                        {u"KonuNo"_s, u"KonuID"_s, u"Konu"_s, u"KonuKisim"_s, u"Konu_Show"_s},
                        {++number, t.id, t.text, t.part, 0}});
    }
    for (const SpecialWord& w : src.specialWords)
        rows.push_back({u"tbl_KelimeKont"_s,
                        {u"KelimeKontYazili"_s, u"KelimeKontAra"_s},
                        {w.typed, w.searched}});
    rows.push_back({u"tbl_scripts"_s, {u"ScriptID"_s, u"Script"_s}, {1, src.script}});
    return rows;
}

Result<void> fill(db::Connection& con, const LibrarySource& src) {
    // Runs before the transaction and the first table, because SQLite settles the page size once
    // the file has content.
    if (auto r = con.execute(libraryPageSize()); !r) return r.error();
    db::Transaction tx(con);
    if (!tx.ok()) return Error{u"Yazma işlemi başlatılamadı."_s};
    for (const QString& sql : librarySchema()) {
        auto r = con.execute(sql);
        if (!r) return r.error();
    }
    for (const Insert& row : rowsOf(src)) {
        auto r = con.insertRow(row.table, row.columns, row.values);
        if (!r) return Error{row.table + u": "_s + r.error().message};
    }
    // The early returns above skip this, so a failed row is never committed with the rows before
    // it.
    if (auto c = tx.commit(); !c) return c.error();
    return {};
}

}  // namespace

Result<void> LibraryWriter::write(const LibrarySource& src, const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Error{u"%1 klasörü oluşturulamadı."_s.arg(
            QDir::toNativeSeparators(QFileInfo(path).absolutePath()))};
    const QString temp = path + u".yeni"_s;
    // A leftover from an interrupted run would otherwise be opened as it is, with its tables
    // already in place. Its journal goes too, since SQLite could try to roll it back into the new
    // file.
    QFile::remove(temp);
    QFile::remove(temp + u"-journal"_s);
    // Starts as an error and is overwritten by fill; it lives outside the block so that the
    // connection is gone before the result is acted on.
    Result<void> filled = Error{{}};
    {
        auto con = db::Connection::open(temp, db::OpenMode::CreateIfMissing);
        if (!con) return con.error();
        filled = fill(**con, src);
        (*con)->close();
    }
    if (!filled) {
        QFile::remove(temp);
        return Error{u"Kitaplık yazılamadı: "_s + filled.error().message};
    }
    return files::replaceFile(temp, path);
}

}  // namespace lumora::mklibrary
