// Topic texts stored in forms other than UTF-8 text, as other tools write
// libraries: the search lists and counts each as the engine's own
// conversion reads it, the same as that text stored plainly.
#include "search/searchrun.h"
#include "support/fixturelibrary.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "support/qstringprinter.h"

using namespace Qt::StringLiterals;
using namespace lumora::search;
using lumora::testsupport::FixtureFormat;
using lumora::testsupport::FixtureLibrary;

namespace {

// How a topic's Konu is stored, and the text the engine reads from it.
struct StoredText {
    qint64 konuId;
    QVariant stored;  // a QByteArray is stored as a BLOB
    QString text;
};

// A BLOB is read as text in the file's encoding, a malformed byte as U+FFFD;
// a null is an empty text, a number its decimal form.
const std::vector<StoredText> kTexts = {
    {1, QByteArray("deniz \xC4\xB1\xC5\x9F\xC4\xB1k \xFF deniz"), u"deniz ışık \uFFFD deniz"_s},
    {2, QByteArray("\xC4\xB1\xC5\x9F\xC4\xB1k ve deniz"), u"ışık ve deniz"_s},
    {3, QVariant(), u""_s},
    {4, qint64(4242), u"4242"_s},
    {5, u"deniz 4242"_s, u"deniz 4242"_s},
};

// The words searched and the position record each gives.
const std::vector<std::pair<QString, QByteArray>> kSearches = {
    {u"deniz"_s, "$#1;1;14#2;9#5;1"},
    {u"4242"_s, "$#4;1#5;7"},
    {u"ışık"_s, "$#1;7#2;1"},
};

void addBook(FixtureLibrary& lib) {
    lib.author(1, u"Nurdemli"_s).book(10, 1, u"DENİZ KİTABI"_s);
    for (const StoredText& t : kTexts)
        lib.topic(t.konuId, 10, u"KONU "_s + QString::number(t.konuId), std::nullopt);
}

// The shipped tables with each text stored as it comes: Konu without a
// declared type (values keep their storage class) and without NOT NULL.
void buildAsStored(const QString& folder) {
    FixtureLibrary lib(folder);
    lib.exec(u"drop table tbl_Konu"_s)
        .exec(
            u"create table tbl_Konu (KonuNo INTEGER PRIMARY KEY, KonuID INTEGER NOT NULL UNIQUE, "
            u"Konu, KonuKisim INTEGER NOT NULL DEFAULT 0, Konu_Show INTEGER NOT NULL DEFAULT 0)"_s);
    addBook(lib);
    for (const StoredText& t : kTexts)
        lib.exec(u"insert into tbl_Konu (KonuID, Konu) values (?, ?)"_s, {t.konuId, t.stored});
    // Make sure each form is stored as meant, not converted on the way in.
    auto types = lib.con().query(
        u"select group_concat(typeof(Konu), ' ') from "
        u"(select Konu from tbl_Konu order by KonuID)"_s);
    ASSERT_TRUE(types.ok());
    EXPECT_EQ(types->text(0), u"blob blob null integer text"_s);
}

void buildPlain(const QString& folder, const FixtureFormat& format = {}) {
    FixtureLibrary lib(folder, format);
    addBook(lib);
    for (const StoredText& t : kTexts)
        lib.exec(u"insert into tbl_Konu (KonuID, Konu) values (?, ?)"_s, {t.konuId, t.text});
    auto encoding = lib.con().scalar(u"pragma encoding"_s);
    ASSERT_TRUE(encoding.ok());
    EXPECT_EQ(encoding->toString(), format.encoding.isEmpty() ? u"UTF-8"_s : format.encoding);
}

// Everything a run shows: how it ended, its tree, status and position record.
QStringList outcome(const QString& folder, const QString& word) {
    auto con = lumora::db::Connection::open(folder + u"/kitaplar.nd"_s);
    if (!con) return {u"not opened: "_s + con.error().message};
    RunRecords records;
    SearchRun run(**con, records);
    SearchRequest r;
    r.strBul = word;
    r.searchBoxText = word;
    const SearchOutcome out = run.listele(r);
    QStringList l{QString::number(int(out.end)), out.statusText, out.message};
    for (const ResultNode& n : out.nodes) l << n.key + u'|' + n.text + u'|' + n.tag;
    if (const RunRecord* rec = records.find(out.runNumber))
        l << QString::fromLatin1(rec->positionRecord.text());
    return l;
}

class StoredTexts : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString folder(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(StoredTexts, OtherFormsAreSearchedAsTheirText) {
    ASSERT_NO_FATAL_FAILURE(buildAsStored(folder(u"stored"_s)));
    ASSERT_NO_FATAL_FAILURE(buildPlain(folder(u"plain"_s)));
    for (const auto& [word, record] : kSearches) {
        SCOPED_TRACE(word.toStdString());
        const QStringList plain = outcome(folder(u"plain"_s), word);
        ASSERT_FALSE(plain.isEmpty());
        EXPECT_EQ(plain.first(), QString::number(int(SearchOutcome::End::Listed)));
        EXPECT_EQ(plain.last(), QString::fromLatin1(record));
        EXPECT_EQ(outcome(folder(u"stored"_s), word), plain);
    }
}

TEST_F(StoredTexts, Utf16LibraryIsSearchedAsUtf8) {
    ASSERT_NO_FATAL_FAILURE(buildPlain(folder(u"utf8"_s)));
    ASSERT_NO_FATAL_FAILURE(buildPlain(folder(u"utf16"_s), {std::nullopt, u"UTF-16le"_s}));
    for (const auto& [word, record] : kSearches) {
        SCOPED_TRACE(word.toStdString());
        const QStringList utf8 = outcome(folder(u"utf8"_s), word);
        ASSERT_FALSE(utf8.isEmpty());
        EXPECT_EQ(utf8.last(), QString::fromLatin1(record));
        EXPECT_EQ(outcome(folder(u"utf16"_s), word), utf8);
    }
}
