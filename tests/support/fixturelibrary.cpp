/*
 * Builds small SQLite libraries for tests and damages them on purpose. A fixture creates the file
 * from the generator's schema, then chained calls add rows through its one connection; a failing
 * step ends the process with qFatal, so callers have no errors to handle. A second group of
 * functions works on the finished file by its path: it lists the pages, picks some from the middle
 * and overwrites them. The fixture has to be gone between the two stages.
 */
#include "support/fixturelibrary.h"

#include "mklibrary/libraryschema.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace lumora::testsupport {

namespace {

// Stops on a short write as well as on a failed open, so no test goes on with half a file. The
// folder must exist already, since QFile does not create it.
void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        qFatal("fixture: cannot write %s", qPrintable(path));
}

// LZW data of a GIF with 2-bit codes, written without compression: a clear
// code before every second pixel keeps every code 3 bits wide.
QByteArray gifPixels(const QByteArray& indices) {
    // With 2-bit pixels, code 4 clears the table and 5 ends the data. The two pixels after a clear
    // add a single entry, number 6, which stays short of the 8 that would widen the codes to 4
    // bits.
    QByteArray packed;
    quint32 bits = 0;
    int count = 0;
    // Packs codes from the low bit up and emits a byte whenever 8 bits are ready. Pixels 1 and 3
    // become codes 4, 1, 3, 5: the first byte is 4 + 8 + 192 = 204, and the bits left at the end
    // make a second byte, 10.
    auto put = [&](int code) {
        bits |= quint32(code) << count;
        count += 3;
        while (count >= 8) {
            packed += char(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    };
    for (qsizetype i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0) put(4);  // clear
        put(indices.at(i));
    }
    put(5);  // end of information
    if (count > 0) packed += char(bits & 0xFF);
    QByteArray out(1, char(2));  // minimum code size
    // A block's length is one byte, so the data is cut at 255 and closed by a block of length 0. A
    // 67 x 17 picture packs to 642 bytes, written as blocks of 255, 255 and 132.
    for (qsizetype i = 0; i < packed.size(); i += 255) {
        const QByteArray block = packed.mid(i, 255);
        out += char(block.size());
        out += block;
    }
    out += char(0);
    return out;
}

// Low byte first, as GIF stores its 16-bit numbers: 300 is written as 2C 01.
void putWord(QByteArray& out, int v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

}  // namespace

FixtureLibrary::FixtureLibrary(const QString& programFolder, const FixtureFormat& format)
    : folder_(programFolder) {
    QDir().mkpath(folder_);
    auto con = db::Connection::open(path(), db::OpenMode::CreateIfMissing);
    if (!con) qFatal("fixture: %s", qPrintable(con.error().message));
    // Set before the first exec(), which runs on this member.
    con_ = *con;
    // Tests build many small libraries; they need no protection from power loss.
    exec(u"pragma synchronous = off"_s);
    // Page size and encoding are fixed by the first table, so they come first.
    exec(format.pageSize ? u"pragma page_size = "_s + QString::number(*format.pageSize)
                         : mklibrary::libraryPageSize());
    if (!format.encoding.isEmpty()) exec(u"pragma encoding = '"_s + format.encoding + u"'"_s);
    // The tables, keys and indexes the library generator writes.
    for (const QString& sql : mklibrary::librarySchema()) exec(sql);
    // The key column of tbl_Konu is one the programs never name; some tests
    // order by it under the name they were written with.
    exec(u"alter table tbl_Konu rename column KonuNo to Konu_No"_s);
}

QString FixtureLibrary::path() const {
    return QDir(folder_).filePath(u"kitaplar.nd"_s);
}

FixtureLibrary& FixtureLibrary::exec(const QString& sql, const QVariantList& params) {
    // A refused statement is reported together with its SQL. Returning the fixture is what lets
    // calls be chained.
    auto r = con_->execute(sql, params);
    if (!r) qFatal("fixture: %s: %s", qPrintable(sql), qPrintable(r.error().message));
    return *this;
}

FixtureLibrary& FixtureLibrary::author(qint64 yazarId, const QString& name) {
    return exec(u"insert into tbl_Yazar (YazarID, Yazar) values (?, ?)"_s, {yazarId, name});
}

FixtureLibrary& FixtureLibrary::book(qint64 kitapId, qint64 yazarId, const QString& name,
                                     std::optional<qint64> sira) {
    return exec(
        u"insert into tbl_Kitaplar (KitapID, KitapAdi, YazarID, KitapSiraID) values (?, ?, ?, ?)"_s,
        {kitapId, name, yazarId, sira.value_or(kitapId)});
}

FixtureLibrary& FixtureLibrary::topic(const FixtureTopic& t) {
    exec(
        u"insert into tbl_KonuBaslik (KonuID, KitapID, KonuBaslik, Konu_Sira) "
        u"values (?, ?, ?, ?)"_s,
        {t.konuId, t.kitapId, t.title, t.sira.value_or(t.konuId)});
    // A default text argument is a null QString inside a set optional, so it still gets a row;
    // std::nullopt leaves a title with no row in tbl_Konu.
    if (t.text) {
        // The shipped columns hold no nulls: no text is an empty one, no part
        // number the column's default.
        const QVariant part = t.part.isNull() ? QVariant(0) : t.part;
        exec(u"insert into tbl_Konu (KonuID, Konu, KonuKisim, Konu_Show) values (?, ?, ?, ?)"_s,
             {t.konuId, t.text->isNull() ? u""_s : *t.text, part, t.show});
    }
    return *this;
}

FixtureLibrary& FixtureLibrary::scripts(const QString& block) {
    // Emptied first, so the new block is the single row and the fixed key 1 cannot clash with an
    // older one.
    exec(u"delete from tbl_scripts"_s);
    return exec(u"insert into tbl_scripts (ScriptID, Script) values (1, ?)"_s, {block});
}

FixtureLibrary& FixtureLibrary::specialWord(const QString& yazili, const QString& ara) {
    return exec(u"insert into tbl_KelimeKont (KelimeKontYazili, KelimeKontAra) values (?, ?)"_s,
                {yazili, ara});
}

QByteArray FixtureLibrary::gif(int width, int height) {
    QByteArray out("GIF89a");
    putWord(out, width);
    putWord(out, height);
    // The top bit announces the table; the low three bits hold 1, which means 2 to the power 1 + 1
    // = 4 entries, filled by the 12 bytes below at three per colour.
    out += char(0x81);  // global colour table of 4 entries
    out += char(0);
    out += char(0);
    out += QByteArray::fromHex("ffffff000000c0c0c0336699");  // white, black, grey, blue
    out += char(0x2C);                                       // image descriptor
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, width);
    putWord(out, height);
    out += char(0);
    QByteArray indices;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Border pixels take entry 1, black, and inner ones entry 3, blue. A picture no more
            // than 2 pixels wide or high is therefore all border.
            const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            indices += char(border ? 1 : 3);
        }
    }
    out += gifPixels(indices);
    out += char(0x3B);
    return out;
}

void FixtureLibrary::writePageAssets(const QString& programFolder) {
    const QDir oku(QDir(programFolder).filePath(u"OKU"_s));
    // Creating the inner folder creates OKU as well, which the writes below need.
    QDir().mkpath(oku.filePath(u"duaimages"_s));
    // FE and FD are ş and ı in Windows-1254. A hex escape swallows any hex digits that follow it,
    // so the character after one must not be a digit or a letter from A to F.
    writeFile(
        oku.filePath(u"ND.htm"_s),
        "<html><head><title>Giri\xFE</title></head><body>Giri\xFE Sayfas\xFD</body></html>\r\n");
    writeFile(oku.filePath(u"print.gif"_s), gif(67, 17));
    writeFile(oku.filePath(u"duaimages/dua.gif"_s), gif(20, 10));
}

// --- Damaged files -----------------------------------------------------------

std::vector<FilePage> filePages(const QString& path) {
    std::vector<FilePage> pages;
    auto con = db::Connection::open(path);
    if (!con) qFatal("fixture: %s", qPrintable(con.error().message));
    // The dbstat table exists only where SQLite was built with it; elsewhere this query fails and
    // ends the run.
    auto rs = (*con)->query(u"select pageno, name, pagetype from dbstat order by pageno"_s);
    if (!rs) qFatal("fixture: dbstat: %s", qPrintable(rs.error().message));
    for (; !rs->eof(); rs->moveNext()) pages.push_back({rs->number(0), rs->text(1), rs->text(2)});
    return pages;
}

// The connection is local and closes on return, so overwritePages() can ask for the size before it
// opens the plain file.
int filePageSize(const QString& path) {
    auto con = db::Connection::open(path);
    if (!con) qFatal("fixture: %s", qPrintable(con.error().message));
    auto size = (*con)->scalar(u"pragma page_size"_s);
    if (!size) qFatal("fixture: page_size: %s", qPrintable(size.error().message));
    return size->toInt();
}

std::vector<qint64> pagesOf(const QString& path, const QString& owner, const QString& type) {
    std::vector<qint64> numbers;
    // Owners are compared without regard to case, as SQLite treats table names; the type has to
    // match exactly.
    for (const FilePage& p : filePages(path))
        if (p.owner.compare(owner, Qt::CaseInsensitive) == 0 && (type.isEmpty() || p.type == type))
            numbers.push_back(p.number);
    return numbers;
}

std::vector<qint64> middleOf(const std::vector<qint64>& pages, size_t count) {
    // Checked before the subtraction below, which is unsigned and would wrap round to a huge
    // start.
    if (pages.size() < count) qFatal("fixture: %zu pages asked of %zu", count, pages.size());
    // For 3 of 10 pages the start is (10 - 3) / 2 = 3, giving the entries at 3, 4 and 5. They are
    // neighbours in the list, not necessarily in the file.
    const size_t first = (pages.size() - count) / 2;
    return {pages.begin() + qsizetype(first), pages.begin() + qsizetype(first + count)};
}

QByteArray garbage(qsizetype size) {
    // Starts with bytes above every page type and page number of a test file.
    QByteArray b(size, Qt::Uninitialized);
    // The remainder is 0 to 14, so the bytes run from F0 to FE: the first three are F7, F3 and FE.
    // The pattern is the same on every run, so damage can be repeated.
    for (qsizetype i = 0; i < size; ++i) b[i] = char(0xF0 + (i * 131 + 7) % 15);
    return b;
}

void overwritePages(const QString& path, const std::vector<qint64>& pages) {
    const int size = filePageSize(path);
    QFile file(path);
    // Opened for reading too, because QFile empties a file opened for writing alone.
    if (!file.open(QIODevice::ReadWrite)) qFatal("fixture: cannot open %s", qPrintable(path));
    const qint64 length = file.size();
    for (const qint64 page : pages) {
        // Pages count from 1: with 4096-byte pages, page 2 starts at byte 4096.
        const qint64 at = (page - 1) * size;
        // Page 1 is refused because it holds the file header and the schema; without them the
        // whole file would be unreadable, not just a part.
        if (page < 2 || at + size > length) qFatal("fixture: no page %lld to damage", page);
        if (!file.seek(at) || file.write(garbage(size)) != size)
            qFatal("fixture: cannot damage %s", qPrintable(path));
    }
    if (file.size() != length) qFatal("fixture: %s changed its size", qPrintable(path));
}

QString longTopicText(qint64 konuId) {
    QString t;
    // A paragraph has about 115 characters, so some 104 are written and the special ones, 3, 20
    // and 40, are always reached. The text stops at a paragraph's end, a little past 12000.
    for (int p = 0; t.size() < 12000; ++p) {
        t += u"<P>"_s + QString::number(p) + u". paragraf: sabır ve şükür üzerine uzun bir söz"_s;
        if (p == 3 || p == 40) t += u" ve deniz kıyısında"_s;
        if (p == 20) t += u" konu"_s + QString::number(konuId);
        t += u" ile biten cümle, ışığın ve gölgenin anlatıldığı bir bölüm.</P>"_s;
    }
    return t;
}

void buildLongLibrary(const QString& programFolder, int topics, int pageSize) {
    FixtureLibrary lib(programFolder, {pageSize, {}});
    lib.author(1, u"Nurdemli"_s).author(2, u"Başka Yazar"_s);
    for (int b = 1; b <= 4; ++b) lib.book(b, 1, u"KİTAP "_s + QString::number(b));
    lib.book(5, 2, u"BAŞKA KİTAP"_s);
    lib.scripts(u"<!-- betik -->"_s);
    // One transaction around the inserts spares SQLite a commit for every row.
    lib.exec(u"begin"_s);
    for (int t = 1; t <= topics; ++t) {
        // Topics 1 to 5 go to books 1 to 5 and topic 6 to book 1 again. Every fifth topic thus
        // belongs to the other author; the default 90 topics make 18 per book.
        lib.topic(t, 1 + (t - 1) % 5,
                  u"KONU "_s + QString::number(t) + u": "_s + QString(180, u'Ş'), longTopicText(t));
    }
    lib.exec(u"commit"_s);
    // Left without the title index, as a library from another tool may be:
    // the damaged-tree tests build it themselves to compare both reads.
    lib.exec(u"drop index ix_KonuBaslik_Kitap"_s);
    // The fixture is local, so its connection is released on return and the file can then be
    // damaged.
    FixtureLibrary::writePageAssets(programFolder);
}

std::vector<qint64> unreadableTopics(const QString& programFolder) {
    std::vector<qint64> ids;
    auto con = db::Connection::open(QDir(programFolder).filePath(u"kitaplar.nd"_s));
    if (!con) qFatal("fixture: %s", qPrintable(con.error().message));
    // The titles are the list of topics to try, so their table has to be readable: damage there
    // ends the run instead of shortening the result.
    auto titles = (*con)->query(u"select KonuID from tbl_KonuBaslik order by KonuID"_s);
    if (!titles) qFatal("fixture: %s", qPrintable(titles.error().message));
    for (; !titles->eof(); titles->moveNext()) {
        const qint64 id = titles->number(0);
        // A topic is listed when this query reports an error; the text it returns is not looked
        // at.
        auto text = (*con)->query(u"select Konu from tbl_Konu where KonuID=?"_s, {id});
        if (!text) ids.push_back(id);
    }
    return ids;
}

}  // namespace lumora::testsupport
