/*
 * Runs whole imports from in-memory sources into temporary folders and compares the written SQLite
 * files with the expected tables. importInto plans first and writes second; the other helpers read
 * files, folder listings and tables back in a form that can be compared. The tests cover a library
 * and a notes import, backups of an earlier target, failures while reading or writing, and sources
 * refused during planning. Where a failed import finds a file at its target, the bytes there must
 * be the same afterwards.
 */
#include "jetfixtures.h"
#include "jetimport/importplan.h"
#include "jetimport/jetimporter.h"
#include "library/bookstree.h"
#include "library/librarydb.h"
#include "sqlitedump.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace lumora;
using namespace lumora::jetimport;
using namespace lumora::jetimport::testing;

namespace {

// sourceFailed is set only once planning has succeeded and writeTo has run. When the plan is
// refused, the caller's value stays as it was, so a test should start it at the opposite of what
// it expects.
Result<ImportResult> importInto(MemoryTableReader& src, const QString& target,
                                bool* sourceFailed = nullptr) {
    auto plan = planImport(src);
    if (!plan) return plan.error();
    JetImporter importer(src, *plan);
    auto done = importer.writeTo(target);
    if (sourceFailed) *sourceFailed = importer.sourceFailed();
    return done;
}

// An unreadable file gives the same empty result as an empty one, so callers compare with content
// that is not empty.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Missing parent folders are created first. The ASSERT returns from this helper alone; the calling
// test runs on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList filesIn(const QString& folder) {
    // Hidden files are listed too, so a leftover temporary cannot escape the exact comparisons.
    // Sorting by name fixes the order they rely on.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

db::ConnectionPtr openDb(const QString& path) {
    auto con = db::Connection::open(path);
    // EXPECT is used because gtest's ASSERT macros need a function returning void. Callers get
    // null on failure and must check it before use.
    EXPECT_TRUE(con.ok());
    return con ? *con : nullptr;
}

// What one table should look like, in the notation of sqlitedump.h: schema as schemaOf writes it,
// rows as typed values such as "integer:12", indexes sorted by name.
struct TableExpectation {
    QString table;
    QStringList schema;
    std::vector<QStringList> rows;
    QStringList indexes;
};

void expectTables(db::Connection& con, const std::vector<TableExpectation>& expected) {
    for (const TableExpectation& e : expected) {
        SCOPED_TRACE(e.table.toStdString());
        EXPECT_EQ(schemaOf(con, e.table), e.schema);
        const auto rows = rowsOf(con, e.table);
        // A different row count ends the whole check here, because the loop below would otherwise
        // index past the end of e.rows.
        ASSERT_EQ(rows.size(), e.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], e.rows[i]) << "row " << i;
        EXPECT_EQ(indexesOf(con, e.table), e.indexes);
    }
}

}  // namespace

TEST(JetImporter, LibraryTablesBecomeOurLibraryFile) {
    QTemporaryDir dir;
    MemoryTableReader src = librarySource();
    auto done = importInto(src, defaultTarget(JetKind::Library, dir.path()));
    ASSERT_TRUE(done.ok()) << done.error().message.toStdString();
    EXPECT_EQ(done->kind, JetKind::Library);
    EXPECT_TRUE(done->backup.isEmpty());
    // The source has seven tables; Switchboard Items is the one left out.
    ASSERT_EQ(done->tables.size(), 6u);
    EXPECT_EQ(done->tables[3].table, u"tbl_Konu"_s);
    EXPECT_EQ(done->tables[3].rows, 3);
    EXPECT_EQ(filesIn(dir.path()), QStringList{u"kitaplar.nd"_s});

    auto con = openDb(dir.filePath(u"kitaplar.nd"_s));
    ASSERT_TRUE(con);
    // Only the format's tables; the first and fourth columns of tbl_Konu
    // get names by position; the long topic text is checked whole below.
    auto tables = con->query(
        u"select name from sqlite_master where type='table' and name "
        "not like 'sqlite%' order by name"_s);
    QStringList names;
    for (; !tables->eof(); tables->moveNext()) names << tables->text(0);
    EXPECT_EQ(names, (QStringList{u"tbl_KelimeKont"_s, u"tbl_Kitaplar"_s, u"tbl_Konu"_s,
                                  u"tbl_KonuBaslik"_s, u"tbl_Yazar"_s, u"tbl_scripts"_s}));
    // The source spells one table TBL_KITAPLAR, and the file must hold it as tbl_Kitaplar. Dates
    // become text: 2003-05-17 with 09:45:30 keeps its time, while midnight on 1899-12-30 is
    // written as the date alone. The missing date of book 35 stays null.
    expectTables(
        *con,
        {
            {u"tbl_Yazar"_s,
             {u"YazarID INTEGER"_s, u"Yazar TEXT"_s},
             {{u"integer:1"_s, u"text:Nurdemli"_s}, {u"integer:2"_s, u"text:Şükrü İğdeli"_s}},
             {u"ix_tbl_Yazar_YazarID"_s}},
            {u"tbl_Kitaplar"_s,
             {u"KitapID INTEGER PK"_s, u"KitapAdi TEXT"_s, u"YazarID INTEGER"_s,
              u"KitapSiraID INTEGER"_s, u"Eklenme DATETIME"_s},
             {{u"integer:12"_s, u"text:<B>İLK KİTAP</B>"_s, u"integer:1"_s, u"integer:2"_s,
               u"text:2003-05-17T09:45:30"_s},
              {u"integer:35"_s, u"text:GİZLİ KİTAP"_s, u"integer:1"_s, u"integer:1"_s, u"null"_s},
              {u"integer:40"_s, u"text:Işık ve Gölge"_s, u"integer:2"_s, u"integer:1"_s,
               u"text:1899-12-30"_s}},
             {u"ix_tbl_Kitaplar_KitapID"_s, u"ix_tbl_Kitaplar_YazarID_KitapSiraID"_s}},
            {u"tbl_KonuBaslik"_s,
             {u"KonuID INTEGER"_s, u"KitapID INTEGER"_s, u"KonuBaslik TEXT"_s,
              u"Konu_Sira INTEGER"_s},
             {{u"integer:100"_s, u"integer:12"_s, u"text:GİRİŞ"_s, u"integer:1"_s},
              {u"integer:101"_s, u"integer:12"_s, u"text:ÇAĞRI"_s, u"integer:2"_s},
              {u"integer:200"_s, u"integer:40"_s, u"text:IŞIK"_s, u"integer:1"_s}},
             {u"ix_tbl_KonuBaslik_KitapID_Konu_Sira"_s, u"ix_tbl_KonuBaslik_KonuID"_s}},
            {u"tbl_scripts"_s,
             {u"Kimlik INTEGER"_s, u"Betik TEXT"_s},
             {{u"integer:1"_s,
               u"text:<DIV class=menuitems url=\"homehomehomehome\">Giriş Sayfası</DIV>\r\n<HR>"_s}},
             {}},
            {u"tbl_KelimeKont"_s,
             {u"KelimeKontID INTEGER PK"_s, u"KelimeKontYazili TEXT"_s, u"KelimeKontAra TEXT"_s},
             {{u"integer:1"_s, u"text:allah"_s, u"text:Allah"_s},
              {u"integer:7"_s, u"text:ışık"_s, u"text:IŞIK"_s}},
             {}},
        });
    // Positions count from 1, so the nameless columns become Alan1 and Alan4. The autonumber
    // column turns into the primary key.
    EXPECT_EQ(schemaOf(*con, u"tbl_Konu"_s),
              (QStringList{u"Alan1 INTEGER PK"_s, u"KonuID INTEGER"_s, u"Konu TEXT"_s,
                           u"Alan4 TEXT"_s, u"Konu_Show INTEGER"_s}));
    const auto konu = rowsOf(*con, u"tbl_Konu"_s);
    ASSERT_EQ(konu.size(), 3u);
    EXPECT_EQ(konu[0].at(2), u"text:"_s + longTopic());  // a memo of 200,000 characters, whole
    // mid(3) leaves the last two columns, Alan4 and Konu_Show. The "2" was text in the source and
    // must not turn into an integer.
    EXPECT_EQ(konu[0].mid(3), (QStringList{u"text:2"_s, u"integer:0"_s}));
    EXPECT_EQ(konu[1],
              (QStringList{u"integer:2"_s, u"integer:101"_s, u"text:<html><P>İkinci konu</P>"_s,
                           u"null"_s, u"integer:3"_s}));
    // The source's QString() is an empty text and not a null, unlike the empty QVariant() in the
    // row before. "007" keeps its zeros because it stays text.
    EXPECT_EQ(konu[2], (QStringList{u"integer:3"_s, u"integer:200"_s, u"text:"_s, u"text:007"_s,
                                    u"integer:0"_s}));

    // The programs open it and find what they look for.
    con.reset();
    // The test has let go of its own connection, and the library now opens the same file by its
    // folder.
    auto lib = library::openLibrary(dir.path());
    ASSERT_TRUE(lib.ok()) << lib.error().message.toStdString();
    // The name is given in lower case while the file has "<B>İLK KİTAP</B>", so the search has to
    // fold the Turkish İ as well as the plain letters.
    const auto book = library::findBookByName(**lib, u"<b>ilk kitap</b>"_s);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->kitapId, 12);
    const auto tree = library::buildBooksTree(**lib);
    EXPECT_TRUE(tree.complete);
    int topics = 0;
    // The comparison adds 1 for a topic and 0 for another node. The source has the topics 100, 101
    // and 200.
    for (const auto& node : tree.nodes) topics += node.kind == library::TreeNode::Kind::Topic;
    EXPECT_EQ(topics, 3);
    // Topics 100 and 101 belong to book 12 and topic 200 to book 40. None belongs to book 35, so
    // the filter removes nothing and all three headings find their text through KonuID.
    EXPECT_EQ((*lib)
                  ->scalar(u"select count(*) from (tbl_KonuBaslik inner join tbl_Kitaplar on "
                           "tbl_KonuBaslik.KitapID = tbl_Kitaplar.KitapID) inner join tbl_Konu "
                           "on tbl_KonuBaslik.KonuID = tbl_Konu.KonuID where "
                           "tbl_KonuBaslik.KitapID<>35"_s)
                  ->toInt(),
              3);
}

TEST(JetImporter, NotesKeepTheirRichTextDatesAndNumbers) {
    QTemporaryDir dir;
    MemoryTableReader src = notesSource();
    const QString target = defaultTarget(JetKind::Notes, dir.path());
    // Notes go into a Notlar folder below the given one. It does not exist yet, so the import has
    // to create it.
    EXPECT_EQ(target, dir.filePath(u"Notlar/notlar.nd"_s));
    auto done = importInto(src, target);
    ASSERT_TRUE(done.ok()) << done.error().message.toStdString();
    EXPECT_EQ(done->kind, JetKind::Notes);

    auto con = openDb(target);
    ASSERT_TRUE(con);
    const QString turkce = rtfSample(u"richedit_turkce.rtf"_s);
    // rtfSample returns an empty text when the file cannot be read. This check makes sure the
    // comparison of note 1 below works on real rich text and not on two empty strings.
    ASSERT_TRUE(turkce.startsWith(u"{\\rtf1\\ansi\\ansicpg1254"_s));
    // Nothing is trimmed or filled in: the title of note 2 keeps its blanks, and note 5 keeps its
    // null date and title next to a body of one space.
    expectTables(
        *con,
        {{u"tbl_Notlar"_s,
          {u"NotID INTEGER PK"_s, u"NotTarihi DATETIME"_s, u"NotBaslik TEXT"_s,
           u"NotIcerik TEXT"_s},
          {{u"integer:1"_s, u"text:2004-03-15"_s, u"text:Namaz vakitleri"_s, u"text:"_s + turkce},
           {u"integer:2"_s, u"text:1999-12-31"_s, u"text:  Besmele  "_s,
            u"text:"_s + rtfSample(u"richedit_arapca.rtf"_s)},
           {u"integer:5"_s, u"null"_s, u"null"_s, u"text: "_s},
           {u"integer:7"_s, u"text:2010-06-01T14:30:15"_s, u"text:Yapıştırılan"_s,
            u"text:"_s + rtfSample(u"richedit_yapistirma.rtf"_s)},
           {u"integer:9"_s, u"text:2011-01-02"_s, u"text:Kısa"_s,
            u"text:"_s + rtfSample(u"richedit_kisa.rtf"_s)}},
          {}}});

    // New notes are numbered after the old ones, and a deleted number is not
    // given out again.
    auto first = con->insertRow(u"tbl_Notlar"_s, {u"NotBaslik"_s}, {u"yeni"_s});
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(*first, 10);
    // The highest imported number is 9, so the first new note got 10. With that row deleted, a
    // plain SQLite integer key would give 10 again, as it takes the highest present number plus
    // one; 11 shows that used numbers are remembered.
    ASSERT_TRUE(con->execute(u"delete from tbl_Notlar where NotID=10"_s).ok());
    EXPECT_EQ(*con->insertRow(u"tbl_Notlar"_s, {u"NotBaslik"_s}, {u"bir daha"_s}), 11);
}

TEST(JetImporter, EarlierTargetsAreKeptAsBackups) {
    QTemporaryDir dir;
    const QString target = dir.filePath(u"kitaplar.nd"_s);
    // The earlier target need not be a database: it is kept byte for byte, whatever it holds.
    writeBytes(target, "önceki kitaplık");

    MemoryTableReader src = librarySource();
    auto first = importInto(src, target);
    ASSERT_TRUE(first.ok()) << first.error().message.toStdString();
    EXPECT_EQ(first->backup, target + u".bak"_s);
    EXPECT_EQ(bytesOf(target + u".bak"_s), QByteArray("önceki kitaplık"));
    // Kept for the check after the second import, when this file must have become the second
    // backup.
    const QByteArray imported = bytesOf(target);

    // A second import never overwrites the first backup.
    src.table(u"tbl_Yazar"_s).rows.push_back({3, u"Üçüncü"_s});
    // The added author makes this import differ from the first, so a backup holding the new file
    // instead of the replaced one would be noticed.
    auto second = importInto(src, target);
    ASSERT_TRUE(second.ok()) << second.error().message.toStdString();
    EXPECT_EQ(second->backup, target + u".bak2"_s);
    EXPECT_EQ(bytesOf(target + u".bak"_s), QByteArray("önceki kitaplık"));
    EXPECT_EQ(bytesOf(target + u".bak2"_s), imported);
    EXPECT_EQ(filesIn(dir.path()),
              (QStringList{u"kitaplar.nd"_s, u"kitaplar.nd.bak"_s, u"kitaplar.nd.bak2"_s}));
    // The two authors of librarySource and the one added above: the target holds the second
    // import.
    EXPECT_EQ(rowsOf(**db::Connection::open(target), u"tbl_Yazar"_s).size(), 3u);
}

TEST(JetImporter, UnreadableSourceLeavesTargetUntouched) {
    struct Case {
        const char* what;
        std::function<void(MemoryTableReader&)> spoil;
    };
    // Each change spoils one table of a fresh library source. tbl_Konu fails at its third and last
    // row, after two were delivered; tbl_KonuBaslik claims 4 rows but delivers 3; the second row
    // of tbl_KelimeKont has 2 values for 3 columns.
    const Case cases[] = {
        {"a row cannot be read",
         [](MemoryTableReader& s) { s.table(u"tbl_Konu"_s).failAtRow = 2; }},
        {"fewer rows than recorded",
         [](MemoryTableReader& s) { s.table(u"tbl_KonuBaslik"_s).recordedRows = 4; }},
        {"a row with a value missing",
         [](MemoryTableReader& s) { s.table(u"tbl_KelimeKont"_s).rows[1].removeLast(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString target = dir.filePath(u"kitaplar.nd"_s);
        writeBytes(target, "okunan kitaplık");
        MemoryTableReader src = librarySource();
        c.spoil(src);
        // Starts as false, so a true afterwards comes from the importer. It also shows that
        // planning passed and the failure came during the copy.
        bool sourceFailed = false;
        auto done = importInto(src, target, &sourceFailed);
        ASSERT_FALSE(done.ok());
        EXPECT_TRUE(sourceFailed);
        EXPECT_TRUE(done.error().message.contains(u"hiçbir dosya değişmedi"_s));
        EXPECT_EQ(bytesOf(target), QByteArray("okunan kitaplık"));
        // Neither a half-written file nor a backup may remain, even though the copy had already
        // begun.
        EXPECT_EQ(filesIn(dir.path()), QStringList{u"kitaplar.nd"_s});
    }
}

TEST(JetImporter, TargetThatCannotBeWrittenIsReported) {
    QTemporaryDir dir;
    MemoryTableReader src = notesSource();
    // A plain file takes the name of the folder that the target needs, so that folder cannot be
    // made.
    writeBytes(dir.filePath(u"Notlar"_s), "bir dosya, klasör değil");
    // Starts as true, so the false below must have been set by the importer: the fault lies with
    // the target and not with the source.
    bool sourceFailed = true;
    auto done = importInto(src, dir.filePath(u"Notlar/notlar.nd"_s), &sourceFailed);
    ASSERT_FALSE(done.ok());
    EXPECT_FALSE(sourceFailed);

    // A database in the middle of a write (its journal is there) is left alone.
    const QString target = dir.filePath(u"notlar.nd"_s);
    writeBytes(target, "yazılıyor");
    // SQLite names its rollback journal after the database with "-journal" added.
    writeBytes(target + u"-journal"_s, "günlük");
    done = importInto(src, target, &sourceFailed);
    ASSERT_FALSE(done.ok());
    EXPECT_TRUE(done.error().message.contains(u"kullanımda"_s));
    EXPECT_EQ(bytesOf(target), QByteArray("yazılıyor"));
}

TEST(JetImporter, SourcesThatAreNotOursAreRefused) {
    using T = ColumnType;
    // One change to a good library source, and a part of the error message it must lead to.
    struct Case {
        const char* what;
        std::function<void(MemoryTableReader&)> change;
        QString message;
    };
    // Messages count columns from 1, so columns[1] is reported as the second. A wrong name there
    // is refused by position, while Konu_Show is looked up by name and reported as missing.
    const Case cases[] = {
        {"a library table missing",
         [](MemoryTableReader& s) { s.table(u"tbl_KelimeKont"_s).name = u"tbl_Baska"_s; },
         u"bulunamayan tablolar: tbl_KelimeKont"_s},
        {"a column read by position elsewhere",
         [](MemoryTableReader& s) { s.table(u"tbl_KonuBaslik"_s).columns[1].name = u"Kitap"_s; },
         u"tbl_KonuBaslik tablosunun 2. sütunu KitapID olmalı; Kitap bulundu."_s},
        {"a column read by name missing",
         [](MemoryTableReader& s) { s.table(u"tbl_Konu"_s).columns[4].name = u"Gosterim"_s; },
         u"tbl_Konu tablosunda Konu_Show sütunu yok."_s},
        {"too few columns",
         [](MemoryTableReader& s) {
             // The column and its value are removed together, which keeps the row as wide as the
             // table and leaves the column count as the only thing wrong.
             auto& t = s.table(u"tbl_scripts"_s);
             t.columns.pop_back();
             t.rows[0].removeLast();
         },
         u"en az 2 sütun olmalı"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryTableReader src = librarySource();
        c.change(src);
        // Planning alone has to refuse these sources, before a target file comes into play.
        auto plan = planImport(src);
        ASSERT_FALSE(plan.ok());
        EXPECT_TRUE(plan.error().message.contains(c.message)) << plan.error().message.toStdString();
    }

    MemoryTableReader notes = notesSource();
    // An extra column is refused here, whereas the message for tbl_scripts above asks for at least
    // 2.
    notes.table(u"tbl_Notlar"_s).columns.push_back({u"Renk"_s, T::Integer});
    auto plan = planImport(notes);
    ASSERT_FALSE(plan.ok());
    EXPECT_TRUE(plan.error().message.contains(u"4 sütun olmalı"_s));

    // A file with both kinds of tables is a library; its notes are not copied.
    MemoryTableReader both = librarySource();
    // add takes the table by value, so it is copied before the temporary notes source is destroyed
    // at the end of the statement.
    both.add(notesSource().table(u"tbl_Notlar"_s));
    auto mixed = planImport(both);
    ASSERT_TRUE(mixed.ok());
    EXPECT_EQ(mixed->kind, JetKind::Library);
    // Switchboard Items comes with librarySource itself, tbl_Notlar from the line above. Skipped
    // tables are reported by name instead of making the plan fail.
    EXPECT_EQ(mixed->skipped, (QStringList{u"Switchboard Items"_s, u"tbl_Notlar"_s}));
}
