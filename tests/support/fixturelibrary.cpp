/*
 * Builds a small SQLite library file for tests and the few page files that go with it. The
 * constructor makes the folder, opens the database and creates the tables; the row methods then
 * pass their inserts through exec, which hands back the fixture so that calls can be chained. A
 * failed statement or file write ends the process through qFatal, so callers have no results to
 * check. The GIF and page helpers are static and work without a database, writing plain bytes
 * straight into the folder they are given.
 */
#include "fixturelibrary.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace lumora::testsupport {

namespace {

// The library's tables. Columns read by position come first, in their order.
const char16_t* const kSchema[] = {
    u"create table tbl_Yazar (YazarID integer primary key, Yazar text)",
    u"create table tbl_Kitaplar (KitapID integer primary key, KitapAdi text, "
    u"YazarID integer, KitapSiraID integer)",
    u"create table tbl_KonuBaslik (KonuID integer primary key, KitapID integer, "
    u"KonuBaslik text, Konu_Sira integer)",
    // Konu_Bolum has no type so a test can store a number or a text there.
    u"create table tbl_Konu (Konu_No integer primary key autoincrement, KonuID integer, "
    u"Konu text, Konu_Bolum, Konu_Show integer default 0)",
    u"create table tbl_KelimeKont (KelimeKontID integer primary key autoincrement, "
    u"KelimeKontYazili text, KelimeKontAra text)",
    u"create table tbl_scripts (ScriptID integer primary key, Script text)",
};

// The folder must already exist, since QFile does not create one. A short write counts as a
// failure just like a file that cannot be opened.
void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        qFatal("fixture: cannot write %s", qPrintable(path));
}

// LZW data of a GIF with 2-bit codes, written without compression: a clear
// code before every second pixel keeps every code 3 bits wide.
QByteArray gifPixels(const QByteArray& indices) {
    // Codes go in from the lowest bit up. For the pixels 1 and 3 the codes are 4, 1, 3 and 5: the
    // first three fill CC and leave one bit over, and the last makes 0A, so the result is 02 02 CC
    // 0A 00.
    QByteArray packed;
    quint32 bits = 0;
    int count = 0;
    auto put = [&](int code) {
        bits |= quint32(code) << count;
        count += 3;
        // At most 7 bits wait here between calls, so adding a code gives at most 10 and the 32-bit
        // store cannot overflow.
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
    // The last bits rarely fill a byte; the unused high bits stay zero.
    if (count > 0) packed += char(bits & 0xFF);
    QByteArray out(1, char(2));  // minimum code size
    // A block carries its length in one byte, so the data is cut into pieces of at most 255 bytes.
    // The zero length after the loop ends the list.
    for (qsizetype i = 0; i < packed.size(); i += 255) {
        const QByteArray block = packed.mid(i, 255);
        out += char(block.size());
        out += block;
    }
    out += char(0);
    return out;
}

// GIF stores 16-bit numbers low byte first: 67 becomes 43 00 and 300 becomes 2C 01.
void putWord(QByteArray& out, int v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

}  // namespace

FixtureLibrary::FixtureLibrary(const QString& programFolder) : folder_(programFolder) {
    QDir().mkpath(folder_);
    auto con = db::Connection::open(path(), db::OpenMode::CreateIfMissing);
    if (!con) qFatal("fixture: %s", qPrintable(con.error().message));
    con_ = *con;
    // Tests build many small libraries; they need no protection from power loss.
    exec(u"pragma synchronous = off"_s);
    // The statements have no "if not exists", so a folder that already holds these tables ends the
    // run here instead of mixing old rows with new ones.
    for (const char16_t* sql : kSchema) exec(QString::fromUtf16(sql));
}

// Needs only folder_, which is why the constructor can call it before con_ is set.
QString FixtureLibrary::path() const {
    return QDir(folder_).filePath(u"kitaplar.nd"_s);
}

FixtureLibrary& FixtureLibrary::exec(const QString& sql, const QVariantList& params) {
    auto r = con_->execute(sql, params);
    if (!r) qFatal("fixture: %s: %s", qPrintable(sql), qPrintable(r.error().message));
    return *this;
}

FixtureLibrary& FixtureLibrary::author(qint64 yazarId, const QString& name) {
    return exec(u"insert into tbl_Yazar (YazarID, Yazar) values (?, ?)"_s, {yazarId, name});
}

FixtureLibrary& FixtureLibrary::book(qint64 kitapId, qint64 yazarId, const QString& name,
                                     std::optional<qint64> sira) {
    // Without a sira the book sorts by its own number: book 12 gets KitapSiraID 12.
    return exec(
        u"insert into tbl_Kitaplar (KitapID, KitapAdi, YazarID, KitapSiraID) values (?, ?, ?, ?)"_s,
        {kitapId, name, yazarId, sira.value_or(kitapId)});
}

FixtureLibrary& FixtureLibrary::topic(const FixtureTopic& t) {
    exec(
        u"insert into tbl_KonuBaslik (KonuID, KitapID, KonuBaslik, Konu_Sira) "
        u"values (?, ?, ?, ?)"_s,
        {t.konuId, t.kitapId, t.title, t.sira.value_or(t.konuId)});
    // A topic without text gets no row in tbl_Konu at all, which differs from a topic whose text
    // is empty. Konu_No is left out so that SQLite numbers the row.
    if (t.text) {
        exec(u"insert into tbl_Konu (KonuID, Konu, Konu_Bolum, Konu_Show) values (?, ?, ?, ?)"_s,
             {t.konuId, *t.text, t.part, t.show});
    }
    return *this;
}

FixtureLibrary& FixtureLibrary::scripts(const QString& block) {
    // The row is written with the fixed key 1, so a second call would break the primary key if the
    // old row were still there.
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
            // A picture less than 3 pixels wide or high has no inside and comes out all border.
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
    // Creates OKU as well, as the parent of duaimages, so the three writes below find their
    // folders.
    QDir().mkpath(oku.filePath(u"duaimages"_s));
    // The bytes FE and FD are ş and ı in Windows-1254. The page is written as raw bytes, so it is
    // not valid UTF-8.
    writeFile(
        oku.filePath(u"ND.htm"_s),
        "<html><head><title>Giri\xFE</title></head><body>Giri\xFE Sayfas\xFD</body></html>\r\n");
    writeFile(oku.filePath(u"print.gif"_s), gif(67, 17));
    writeFile(oku.filePath(u"duaimages/dua.gif"_s), gif(20, 10));
}

}  // namespace lumora::testsupport
