/*
 * Checks the Jet table reader against two real sample databases, nwind.mdb and
 * DateTestDatabase.mdb. Each test opens a reader through the fixture, pulls rows and column types
 * with its helpers and compares them with values known to be in the samples. The last tests go one
 * step further out: planning an import from a file that is neither library nor notes, telling Jet
 * files from others, and converting notes in place. Those that write do so only in a temporary
 * folder, so the samples stay as they are.
 */
#include "db/connection.h"
#include "jetfixtures.h"
#include "jetimport/importplan.h"
#include "jetimport/jetdate.h"
#include "jetimport/jetfile.h"
#include "jetimport/mdbtablereader.h"
#include "jetimport/notesconversion.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace lumora::jetimport;
using namespace lumora::jetimport::testing;

namespace {

// The shared Jet samples are test input from outside the repository.
class JetSamples : public ::testing::Test {
  protected:
    // GTEST_SKIP() in SetUp() keeps the test body from running, so without the samples each test
    // here is reported as skipped, not failed. Both files must be present even for a test that
    // reads just one.
    void SetUp() override {
        if (!QFileInfo::exists(jetSample(u"nwind.mdb"_s)) ||
            !QFileInfo::exists(jetSample(u"DateTestDatabase.mdb"_s)))
            GTEST_SKIP() << "Jet samples not found in " << jetSamples().toStdString();
    }

    // A failed open is recorded as a test failure and gives a null pointer, but the calling test
    // goes on. Callers therefore need ASSERT_TRUE(reader) before the first use.
    static std::unique_ptr<MdbTableReader> open(const QString& name) {
        auto r = MdbTableReader::open(jetSample(name));
        EXPECT_TRUE(r.ok()) << (r ? "" : r.error().message.toStdString());
        return r ? std::move(*r) : nullptr;
    }

    // Copies each row out of the callback, since readRows() hands rows over one at a time. If
    // reading fails, the failure is recorded and the rows gathered so far are still returned.
    static std::vector<QVariantList> rows(TableReader& reader, const QString& table) {
        std::vector<QVariantList> all;
        auto n = reader.readRows(table, [&](const QVariantList& row) -> lumora::Result<bool> {
            all.push_back(row);
            return true;
        });
        EXPECT_TRUE(n.ok()) << (n ? "" : n.error().message.toStdString());
        return all;
    }

    // Reads the whole table on each call and compares only the first column, so `first` should be
    // its key. With no match the list is empty, and at() on it would be out of range; check the
    // size first when the row may be absent.
    static QVariantList rowWith(TableReader& reader, const QString& table, const QVariant& first) {
        for (const QVariantList& row : rows(reader, table))
            if (row.value(0) == first) return row;
        return {};
    }

    static std::vector<ColumnType> types(TableReader& reader, const QString& table) {
        std::vector<ColumnType> t;
        auto columns = reader.columns(table);  // kept alive through the loop
        // Columns that can't be read give an empty list, which then fails the caller's comparison
        // with the expected types.
        if (!columns) return t;
        for (const Column& c : *columns) t.push_back(c.type);
        return t;
    }
};

QString dateText(const QVariant& v) {
    return storedDateText(v.toDateTime());
}

}  // namespace

TEST_F(JetSamples, DatesTextsAndMemosOfJet4) {
    auto reader = open(u"DateTestDatabase.mdb"_s);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->tables(), QStringList{u"DateTest"_s});
    const auto cols = *reader->columns(u"datetest"_s);  // letter case ignored
    QStringList names;
    for (const Column& c : cols) names << c.name;
    EXPECT_EQ(names, (QStringList{u"IDCol"_s, u"DateTimeCol"_s, u"DateCol"_s, u"TimeCol"_s,
                                  u"LongTextCol"_s, u"ShortTextCol"_s}));
    EXPECT_EQ(
        types(*reader, u"DateTest"_s),
        (std::vector<ColumnType>{ColumnType::Integer, ColumnType::DateTime, ColumnType::DateTime,
                                 ColumnType::DateTime, ColumnType::Memo, ColumnType::Text}));
    EXPECT_EQ(*reader->rowCount(u"DateTest"_s), 6);

    // Edge dates that libmdb's own date text gets wrong: year 9999, before
    // 1900 and before 1000.
    struct Expected {
        // One expected row. The three dates stand for columns 1 to 3, the memo for column 4 and
        // the text for column 5.
        qint64 id;
        const char* dates[3];
        QString memo;
        QString text;
    };
    // Rows 5 and 6 differ on purpose: \\r\\n is four visible characters, a backslash and a letter
    // twice, while \r\n is a real line break. Neither may be turned into the other.
    const Expected expected[] = {
        {1, {"2021-12-02", "2021-12-02", "2021-12-02"}, u"Hello"_s, u"Hello"_s},
        {2, {"9999-01-01", "9999-01-01", "9999-01-01"}, u"Year 9999"_s, u"Year 1999"_s},
        {3, {"1898-01-01", "1899-01-01", "1900-01-01"}, u"Pre-1900 years"_s, u"Pre-1900 years"_s},
        {4, {"0632-01-01", "0633-01-01", "0634-01-01"}, u"Pre-1000 years"_s, u"Pre-1000 years"_s},
        {5,
         {"2021-12-02", "2021-12-02", "2021-12-02"},
         u"Escaped new line \\r\\n in field"_s,
         u"Escaped new line \\r\\n in field"_s},
        {6,
         {"2021-12-02", "2021-12-02", "2021-12-02"},
         u"New line\r\nin field"_s,
         u"No new line"_s},
    };
    const auto all = rows(*reader, u"DateTest"_s);
    // Has to be fatal, because the loop below indexes expected[] by the row number.
    ASSERT_EQ(all.size(), std::size(expected));
    for (size_t i = 0; i < all.size(); ++i) {
        const QVariantList& row = all[i];
        const Expected& e = expected[i];
        EXPECT_EQ(row.at(0).typeId(), QMetaType::LongLong);
        EXPECT_EQ(row.at(0).toLongLong(), e.id);
        // d runs from 0 to 2 over columns 1 to 3; for row 3 and d = 1 this compares DateCol with
        // 1899-01-01.
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(dateText(row.at(1 + d)).toStdString(), e.dates[d]) << "row " << e.id;
        EXPECT_EQ(row.at(4).toString(), e.memo);
        EXPECT_EQ(row.at(5).toString(), e.text);
    }
}

TEST_F(JetSamples, MemosLongerThanTheirFirstBufferComeWhole) {
    // Buffers of 16 bytes would cut most texts of this file.
    auto small = MdbTableReader::open(jetSample(u"DateTestDatabase.mdb"_s), 16);
    auto normal = MdbTableReader::open(jetSample(u"DateTestDatabase.mdb"_s));
    ASSERT_TRUE(small.ok() && normal.ok());
    // The first star opens the Result, the second the pointer to the reader inside it.
    const auto all = rows(**small, u"DateTest"_s);
    EXPECT_EQ(all, rows(**normal, u"DateTest"_s));
    ASSERT_EQ(all.size(), 6u);
    // Guards against both readers cutting alike, which the comparison above would miss. This memo
    // has 30 characters, more than a 16-byte buffer can hold.
    EXPECT_EQ(all[4].at(4).toString(), u"Escaped new line \\r\\n in field"_s);
}

TEST_F(JetSamples, EveryColumnTypeOfJet3WithNonAsciiText) {
    auto reader = open(u"nwind.mdb"_s);
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->tables().contains(u"Umsätze"_s));

    using T = ColumnType;
    EXPECT_EQ(types(*reader, u"Products"_s),
              (std::vector<T>{T::Integer, T::Text, T::Integer, T::Integer, T::Text, T::Currency,
                              T::Integer, T::Integer, T::Integer, T::Boolean}));
    EXPECT_EQ(types(*reader, u"Order Details"_s),
              (std::vector<T>{T::Integer, T::Integer, T::Currency, T::Integer, T::Real}));
    EXPECT_EQ(types(*reader, u"Categories"_s),
              (std::vector<T>{T::Integer, T::Text, T::Memo, T::Binary}));
    // Both first columns have the type Integer, so the type alone doesn't tell a counter; the flag
    // has to come from the column's own properties.
    EXPECT_TRUE(reader->columns(u"Orders"_s)->front().autoNumber);
    EXPECT_FALSE(reader->columns(u"Order Details"_s)->front().autoNumber);

    // Numbers as numbers: currency and single precision as their decimals,
    // yes/no as a boolean.
    const QVariantList gumbo = rowWith(*reader, u"Products"_s, qint64(5));
    // Ten values, one for each type listed above for Products: index 5 is the currency column and
    // index 9 the boolean.
    ASSERT_EQ(gumbo.size(), 10);
    EXPECT_EQ(gumbo.at(1).toString(), u"Chef Anton's Gumbo Mix"_s);
    EXPECT_EQ(gumbo.at(5).typeId(), QMetaType::Double);
    // An exact comparison, so the value must be the very double that the decimal 21.35 gives.
    EXPECT_EQ(gumbo.at(5).toDouble(), 21.35);
    EXPECT_EQ(gumbo.at(9), QVariant(true));
    // QVariant(false) differs from an invalid QVariant, so a "no" that came back as null would
    // fail here.
    EXPECT_EQ(rowWith(*reader, u"Products"_s, qint64(1)).at(9), QVariant(false));
    // A single-precision 0.15 merely widened to double is about 0.150000006 and would not equal
    // the literal 0.15. At least one row must match exactly.
    bool sawFifteen = false;
    for (const QVariantList& row : rows(*reader, u"Order Details"_s))
        sawFifteen |= row.at(4).toDouble() == 0.15;
    EXPECT_TRUE(sawFifteen);

    // Non-ASCII texts, and null told apart from text.
    const QVariantList bergs = rowWith(*reader, u"Customers"_s, u"BERGS"_s);
    ASSERT_EQ(bergs.size(), 11);
    EXPECT_EQ(bergs.at(1).toString(), u"Berglunds snabbköp"_s);
    EXPECT_EQ(bergs.at(4).toString(), u"Berguvsvägen  8"_s);
    EXPECT_EQ(bergs.at(5).toString(), u"Luleå"_s);
    // An empty string would still be a valid QVariant; only a null leaves it invalid.
    EXPECT_FALSE(bergs.at(6).isValid());  // Region is null
    const QVariantList folko = rowWith(*reader, u"Customers"_s, u"FOLKO"_s);
    EXPECT_EQ(folko.at(4).toString(), u"Åkergatan 24"_s);
    EXPECT_FALSE(folko.at(10).isValid());  // no fax

    // Memo and OLE fields whole.
    const QVariantList fuller = rowWith(*reader, u"Employees"_s, qint64(2));
    // The length and the ending together show that the memo is neither cut nor padded.
    EXPECT_EQ(fuller.at(15).toString().size(), 448);
    EXPECT_TRUE(fuller.at(15).toString().endsWith(u"the Pacific Rim Importers Association."_s));
    EXPECT_FALSE(fuller.at(16).isValid());  // reports to nobody
    EXPECT_EQ(dateText(fuller.at(5)), u"1952-02-19"_s);
    const QVariantList beverages = rowWith(*reader, u"Categories"_s, qint64(1));
    EXPECT_EQ(beverages.at(3).typeId(), QMetaType::QByteArray);
    EXPECT_EQ(beverages.at(3).toByteArray().size(), 10746);
    EXPECT_TRUE(beverages.at(3).toByteArray().startsWith("\x15\x1c"));  // OLE object header

    // Every row the file records is read.
    for (const QString& table : reader->tables()) {
        // Three counts must agree for each table: the calls of the callback, the number readRows()
        // returns and the row count recorded in the file.
        qint64 read = 0;
        auto n = reader->readRows(table, [&](const QVariantList&) -> lumora::Result<bool> {
            ++read;
            return true;
        });
        ASSERT_TRUE(n.ok()) << table.toStdString();
        EXPECT_EQ(*n, *reader->rowCount(table)) << table.toStdString();
        EXPECT_EQ(read, *n);
    }
}

TEST_F(JetSamples, NeitherLibraryNorNotesIsRefused) {
    for (const QString& name : {u"nwind.mdb"_s, u"DateTestDatabase.mdb"_s}) {
        auto reader = open(name);
        ASSERT_TRUE(reader);
        // The file opens and reads well; it is the plan that refuses it. The message has to
        // mention both the library and the notes table that were looked for.
        auto plan = planImport(*reader);
        ASSERT_FALSE(plan.ok()) << name.toStdString();
        EXPECT_TRUE(plan.error().message.contains(u"ne bir kitaplık"_s));
        EXPECT_TRUE(plan.error().message.contains(u"tbl_Notlar"_s));
    }
}

TEST_F(JetSamples, OnlyJetFilesAreOpened) {
    EXPECT_TRUE(isJetFile(jetSample(u"nwind.mdb"_s)));
    EXPECT_TRUE(isJetFile(jetSample(u"DateTestDatabase.mdb"_s)));

    QTemporaryDir dir;
    const QString sqlite = dir.filePath(u"notlar.nd"_s);
    {
        auto con = lumora::db::Connection::open(sqlite, lumora::db::OpenMode::CreateIfMissing);
        ASSERT_TRUE(con.ok());
        // SQLite writes nothing to a new file until something is stored, so the table is what
        // gives it a real header. The connection closes with the block, before the file is
        // examined.
        ASSERT_TRUE((*con)->execute(u"create table t (a)"_s).ok());
    }
    const QString garbage = dir.filePath(u"bozuk.nd"_s);
    QFile g(garbage);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(QByteArray(8192, '\x01'));
    g.close();
    const QString truncated = dir.filePath(u"yarim.nd"_s);
    QFile::copy(jetSample(u"nwind.mdb"_s), truncated);
    // The first 100 bytes keep the signature but hold no whole page, so isJetFile() accepts the
    // file and open() must be the one to refuse it.
    QFile::resize(truncated, 100);

    const QString missing = dir.filePath(u"yok.nd"_s);
    for (const QString& path : {sqlite, garbage, missing})
        EXPECT_FALSE(isJetFile(path)) << path.toStdString();
    EXPECT_TRUE(isJetFile(truncated));  // the signature is there, the pages are not
    for (const QString& path : {sqlite, garbage, truncated, missing}) {
        auto r = MdbTableReader::open(path);
        ASSERT_FALSE(r.ok()) << path.toStdString();
        EXPECT_FALSE(r.error().message.isEmpty());
    }
}

TEST_F(JetSamples, NotesConversionLeavesOtherFilesAlone) {
    QTemporaryDir dir;
    const QString notes = dir.filePath(u"notlar.nd"_s);
    ASSERT_TRUE(QFile::copy(jetSample(u"nwind.mdb"_s), notes));
    // Read before the conversion and closed again when the lambda returns. If the file can't be
    // read, the empty array makes the comparison below fail.
    const QByteArray before = [&] {
        QFile f(notes);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    auto converted = convertNotesInPlace(notes);
    ASSERT_FALSE(converted.ok());
    EXPECT_FALSE(converted.error().message.isEmpty());
    QFile f(notes);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // No backup or half-written file may stay beside the notes after a refused conversion.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"notlar.nd"_s});

    EXPECT_FALSE(convertNotesInPlace(dir.filePath(u"yok.nd"_s)).ok());
    EXPECT_TRUE(notesConversionQuestion(notes).contains(u".bak"_s));
}
