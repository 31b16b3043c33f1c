/*
 * Reads the user tables of a Jet or ACE file through libmdb and delivers rows as lists of
 * QVariant. open checks the file, sets libmdb's text encodings and lists the tables; columns,
 * rowCount and readRows each load the table definition anew through Impl::load. Within a row,
 * texts come from buffers bound to libmdb, most numbers and dates from the raw page, and nulls
 * from a second parse of the row. The bind size and current page belong to the shared handle, so a
 * sink must not read from the same reader while readRows is running.
 */
#include "jetimport/mdbtablereader.h"

#include "jetimport/jetdate.h"
#include "jetimport/jetfile.h"

#include <mdbtools.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;

namespace lumora::jetimport {

namespace {

// libmdb copies every value into a caller's buffer of at most "bind size"
// bytes. Memo columns start with buffers of this size; a row whose memo
// fills its buffer is read again with buffers sixteen times larger, so
// memos come whole without every value paying for the largest.
constexpr size_t defaultMemoSize = size_t(256) * 1024;
constexpr size_t largestMemoSize = size_t(1) << 30;
// Any other value fits well within a page: 64 KiB is ample.
constexpr size_t valueBufferSize = size_t(64) * 1024;
// Only the low 13 bits of a row start are its offset in the page; the bits above are flags and
// have to go before the row is parsed.
constexpr int rowOffsetMask = 0x1fff;

// The buffers come from calloc and from libmdb's C code, so they must go back through free() and
// not delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<char, FreeDeleter>;

// Frees the definition on every way out of a method. Do not copy it: both copies would free the
// same definition.
struct TableDef {
    MdbTableDef* t = nullptr;
    ~TableDef() {
        if (t) mdb_free_tabledef(t);
    }
};

MdbColumn* columnAt(MdbTableDef* t, unsigned i) {
    return static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
}

std::optional<ColumnType> typeOf(int mdbType) {
    switch (mdbType) {
        case MDB_BOOL:
            return ColumnType::Boolean;
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT:
        case MDB_COMPLEX:
            return ColumnType::Integer;
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_NUMERIC:
            return ColumnType::Real;
        case MDB_MONEY:
            return ColumnType::Currency;
        case MDB_DATETIME:
            return ColumnType::DateTime;
        case MDB_TEXT:
            return ColumnType::Text;
        case MDB_MEMO:
            return ColumnType::Memo;
        case MDB_BINARY:
        case MDB_OLE:
            return ColumnType::Binary;
        case MDB_REPID:
            return ColumnType::Guid;
        default:
            return std::nullopt;
    }
}

// A single-precision number as the double its shortest decimal form names
// (0.15f gives 0.15, not 0.1500000059604645).
double singleAsDouble(float f) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, f).ptr;
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

struct MdbTableReader::Impl {
    MdbHandle* mdb = nullptr;
    QString path;
    size_t firstMemoSize = defaultMemoSize;
    QStringList tables;

    ~Impl() {
        if (mdb) mdb_close(mdb);
    }

    // Only names listed by open are found, so system tables cannot be loaded. The lookup ignores
    // case, but libmdb is given the file's own spelling.
    Result<bool> load(TableDef& def, const QString& table) {
        QString found;
        for (const QString& name : tables)
            if (name.compare(table, Qt::CaseInsensitive) == 0) found = name;
        if (found.isEmpty()) return Error{u"%1 tablosu yok."_s.arg(table)};
        QByteArray name = found.toUtf8();
        def.t = mdb_read_table_by_name(mdb, name.data(), MDB_TABLE);
        // def.t is already set when reading the columns fails, so the caller's TableDef still
        // frees it.
        if (!def.t || !mdb_read_columns(def.t))
            return Error{u"%1 tablosu okunamadı (%2)."_s.arg(found, shown(path))};
        return true;
    }

    // row counts from zero, as in readRows; the message counts from one.
    Error rowError(const QString& table, qint64 row, const QString& why) const {
        return Error{u"%1 tablosunun %2. satırı okunamadı: %3 (%4)"_s.arg(
            table, QString::number(row + 1), why, shown(path))};
    }
};

MdbTableReader::MdbTableReader(std::unique_ptr<Impl> d) : d_(std::move(d)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
MdbTableReader::~MdbTableReader() = default;

Result<std::unique_ptr<MdbTableReader>> MdbTableReader::open(const QString& path,
                                                             qsizetype firstMemoBuffer) {
    if (!QFileInfo(path).isFile()) return Error{u"%1 dosyası bulunamadı."_s.arg(shown(path))};
    if (!QFileInfo(path).isReadable()) return Error{u"%1 dosyası okunamıyor."_s.arg(shown(path))};
    if (!isJetFile(path))
        return Error{u"%1 bir Access (Jet) veritabanı dosyası değil."_s.arg(shown(path))};

    // libmdb reads its text encodings from the environment when it opens a
    // file: our texts are UTF-8, and old single-byte files are Turkish.
    if (qgetenv("MDBICONV") != "UTF-8") qputenv("MDBICONV", "UTF-8");
    // Set only when empty, so a user can choose another code page through the environment. Both
    // variables must be in place before mdb_open and apply to the whole process.
    if (qEnvironmentVariableIsEmpty("MDB_JET3_CHARSET")) qputenv("MDB_JET3_CHARSET", "CP1254");

    auto d = std::make_unique<Impl>();
    d->path = path;
    if (firstMemoBuffer > 0) d->firstMemoSize = size_t(firstMemoBuffer);
    d->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    // On this early return Impl's destructor closes the handle if there is one.
    if (!d->mdb || !mdb_read_catalog(d->mdb, MDB_TABLE))
        return Error{u"%1 Access (Jet) veritabanı olarak açılamadı."_s.arg(shown(path))};
    mdb_set_boolean_fmt_numbers(d->mdb);
    for (unsigned i = 0; i < d->mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(d->mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            d->tables << QString::fromUtf8(entry->object_name);
    }
    return std::unique_ptr<MdbTableReader>(new MdbTableReader(std::move(d)));
}

QStringList MdbTableReader::tables() const {
    return d_->tables;
}

Result<std::vector<Column>> MdbTableReader::columns(const QString& table) {
    TableDef def;
    auto loaded = d_->load(def, table);
    if (!loaded) return loaded.error();
    std::vector<Column> cols;
    for (unsigned i = 0; i < def.t->num_cols; ++i) {
        const MdbColumn* c = columnAt(def.t, i);
        const auto type = typeOf(c->col_type);
        // One column of an unknown type refuses the whole table, so no column is dropped
        // unnoticed.
        if (!type)
            return Error{u"%1 tablosunun %2 sütununun türü (%3) aktarılamıyor."_s.arg(
                table, QString::fromUtf8(c->name), QString::number(c->col_type))};
        // The order here must match the order of values in readRows, because the importer pairs
        // names and values by position.
        cols.push_back({QString::fromUtf8(c->name), *type, c->is_long_auto != 0});
    }
    return cols;
}

Result<qint64> MdbTableReader::rowCount(const QString& table) {
    TableDef def;
    auto loaded = d_->load(def, table);
    if (!loaded) return loaded.error();
    // This is the number recorded in the table definition, not a count of rows read. The importer
    // relies on that difference to notice rows that could not be reached.
    return qint64(def.t->num_rows);
}

// Returns how many rows the sink accepted. An error from the sink stops the reading and is
// returned unchanged.
Result<qint64> MdbTableReader::readRows(const QString& table, const RowSink& sink) {
    TableDef def;
    auto loaded = d_->load(def, table);
    if (!loaded) return loaded.error();
    MdbHandle* mdb = d_->mdb;
    MdbTableDef* t = def.t;
    const unsigned n = t->num_cols;

    // libmdb keeps raw pointers into both vectors' contents, so neither may be resized once the
    // columns are bound.
    std::vector<Buffer> buffers(n);
    std::vector<int> lengths(n);
    size_t memoSize = d_->firstMemoSize;
    auto bind = [&](bool memosOnly) {
        for (unsigned i = 0; i < n; ++i) {
            const bool memo = columnAt(t, i)->col_type == MDB_MEMO;
            if (memosOnly && !memo) continue;
            // reset() frees the earlier buffer, so the column must be bound again right away or
            // libmdb would write into freed memory.
            buffers[i].reset(static_cast<char*>(std::calloc(1, memo ? memoSize : valueBufferSize)));
            if (!buffers[i]) return false;
            mdb_bind_column(t, int(i) + 1, buffers[i].get(), &lengths[i]);
        }
        return true;
    };
    mdb_set_bind_size(mdb, memoSize);
    if (!bind(false)) return Error{u"Bellek yetersiz."_s};
    // A value that filled the bind size may have been cut.
    auto valueCut = [&] {
        // The margin of 8 counts a nearly full buffer as cut: with 262,144 bytes, a length of
        // 262,136 already leads to another read. A false alarm costs only a larger buffer.
        for (unsigned i = 0; i < n; ++i)
            if (size_t(lengths[i]) + 8 >= memoSize) return true;
        return false;
    };

    mdb_rewind_table(t);
    std::vector<MdbField> fields(n);
    qint64 count = 0;
    while (mdb_fetch_row(t)) {
        while (valueCut()) {
            if (memoSize >= largestMemoSize)
                return d_->rowError(table, count, u"uzun metin alanı 1 GB sınırını aşıyor"_s);
            // From the default size the steps are 256 KiB, 4 MiB, 64 MiB and 1 GiB. The larger
            // size stays for the rows that follow, so later long memos need no second read.
            memoSize *= 16;
            mdb_set_bind_size(mdb, memoSize);
            if (!bind(true)) return Error{u"Bellek yetersiz."_s};
            // The fetch has already moved the cursor on, so the same row is one back. It must be
            // read again because the new buffers are still empty.
            if (!mdb_read_row(t, t->cur_row - 1))
                return d_->rowError(table, count, u"satır yeniden okunamadı"_s);
        }
        // The null flags of the row just read (libmdb binds a null and an
        // empty text alike): the row is the one before the cursor, on the
        // page libmdb still holds.
        int start = 0;
        size_t size = 0;
        if (mdb_find_row(mdb, int(t->cur_row) - 1, &start, &size) != 0 ||
            mdb_crack_row(t, start & rowOffsetMask, size, fields.data()) < 0)
            return d_->rowError(table, count, u"satır yapısı bozuk"_s);

        QVariantList row;
        row.reserve(int(n));
        for (unsigned i = 0; i < n; ++i) {
            MdbColumn* c = columnAt(t, i);
            const bool isNull = fields[i].is_null != 0;
            // Must come before the null test: a false value looks like a null there and would
            // otherwise be delivered as one.
            if (c->col_type == MDB_BOOL) {  // stored in the null flags
                row << QVariant(!isNull);
                continue;
            }
            if (isNull) {
                row << QVariant();
                continue;
            }
            // The bound read and the second parse must agree on where the value starts; otherwise
            // raw would point at bytes of something else.
            if (c->cur_value_len > 0 && c->cur_value_start != fields[i].start)
                return d_->rowError(table, count, u"satır konumu tutmuyor"_s);
            const unsigned char* raw = mdb->pg_buf + c->cur_value_start;
            const char* text = buffers[i].get();
            switch (c->col_type) {
                case MDB_BYTE:
                    // A byte is unsigned, so 200 stays 200, while the wider integers below are
                    // signed: the bytes FF FF give -1.
                    row << qint64(raw[0]);
                    break;
                case MDB_INT:
                    row << qint64(qFromLittleEndian<qint16>(raw));
                    break;
                case MDB_LONGINT:
                case MDB_COMPLEX:
                    row << qint64(qFromLittleEndian<qint32>(raw));
                    break;
                case MDB_FLOAT:
                    row << singleAsDouble(qFromLittleEndian<float>(raw));
                    break;
                case MDB_DOUBLE:
                    row << qFromLittleEndian<double>(raw);
                    break;
                case MDB_MONEY:
                    // Currency is a 64-bit integer in ten-thousandths: 123450 becomes 12.345.
                    row << double(qFromLittleEndian<qint64>(raw)) / 10000.0;
                    break;
                case MDB_NUMERIC:
                    // Taken from the text libmdb has formatted, unlike the other numbers, which
                    // are decoded from the page.
                    row << QString::fromLatin1(text, lengths[i]).toDouble();
                    break;
                case MDB_DATETIME:
                    row << jetDateTime(qFromLittleEndian<double>(raw));
                    break;
                case MDB_BINARY:
                    // Copies the bytes, since libmdb reuses the page buffer for later rows.
                    row << QByteArray(reinterpret_cast<const char*>(raw), c->cur_value_len);
                    break;
                case MDB_OLE: {
                    size_t oleSize = 0;
                    // The row may hold only a reference to the object, so libmdb collects the full
                    // content into a new block, which Buffer frees after the copy.
                    Buffer ole(static_cast<char*>(mdb_ole_read_full(mdb, c, &oleSize)));
                    row << QByteArray(ole.get(), qsizetype(oleSize));
                    break;
                }
                default:
                    // Texts, memos and GUIDs arrive here as UTF-8, the encoding set in open.
                    row << QString::fromUtf8(text, lengths[i]);
            }
        }
        ++count;
        auto taken = sink(row);
        if (!taken) return taken.error();
    }
    return count;
}

}  // namespace lumora::jetimport
