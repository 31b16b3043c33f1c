/*
 * Checks the export of notes to HTML, PDF and ODF and the import of an RTF file as a note, from
 * the built document down to the files on disk. The first tests call NoteExport directly and read
 * its output back through QTextDocument, pdftotext, or unzip with an XML reader. The later ones
 * drive NoteList over a note store in a temporary folder, with ScriptedDialogs in place of the
 * real boxes: answers are queued before a call, and the dialogs it showed are compared afterwards.
 */
#include "notebook/noteexport.h"
#include "notebook/notelist.h"
#include "notebook/notesession.h"
#include "notebook/notestore.h"
#include "notebook/rtfwriter.h"
#include "richtexthelpers.h"
#include "scripteddialogs.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QXmlStreamReader>

using namespace lumora::notebook;
using namespace Qt::StringLiterals;
using lumora::testsupport::bytesOf;
using lumora::testsupport::filesUnder;
using lumora::testsupport::writeBytes;

namespace {

// A note body: "Düz " then "kalın" in bold and " eğik" in italic.
QString formattedBody() {
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(u"Düz "_s);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(u"kalın"_s, bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    c.insertText(u" eğik"_s, italic);
    // Written as RTF and passed through storedBody, so the export has to read the formatting back
    // from a stored body.
    return NoteStore::storedBody(RtfWriter::write(doc));
}

// The blanks around the first title must be gone from its heading, "İğde ılık (17.05.2024)". The
// second body is a single blank, which must add no line of text after its heading.
std::vector<Note> sampleNotes() {
    return {{1, QDate(2024, 5, 17), u"  İğde ılık  "_s, formattedBody()},
            {2, QDate(2025, 1, 2), u"Şükür"_s, u" "_s}};
}

// A program's standard output, or "" when it did not run to a clean end.
QString outputOf(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // The wait gives up after 60000 ms and also fails when the program could not be started, so
    // callers see a missing tool as empty output.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The texts of an ODF content.xml: all of it, and what stands in bold spans.
struct OdfText {
    QString all;
    QString bold;
};

// One pass is enough because content.xml defines its automatic styles before the body that uses
// them. Names of bold styles are collected first, then each piece of text is judged by the span it
// stands in.
OdfText readOdfContent(const QByteArray& xml) {
    OdfText out;
    QSet<QString> boldStyles;
    QString styleName;
    QStringList spans;  // style of every open span
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto a = r.attributes();
            if (r.qualifiedName() == u"style:style"_s)
                styleName = a.value(u"style:name"_s).toString();
            // The text properties are a child of the style element, so the name read last is the
            // style they belong to.
            if (r.qualifiedName() == u"style:text-properties"_s &&
                a.value(u"fo:font-weight"_s) == u"bold"_s)
                boldStyles << styleName;
            if (r.qualifiedName() == u"text:span"_s)
                spans << a.value(u"text:style-name"_s).toString();
        } else if (r.isEndElement() && r.qualifiedName() == u"text:span"_s) {
            // Spans can nest, so closing one makes the enclosing span's style count again.
            spans.removeLast();
        } else if (r.isCharacters()) {
            out.all += r.text();
            // Only the innermost open span decides whether text counts as bold.
            if (!spans.isEmpty() && boldStyles.contains(spans.last())) out.bold += r.text();
        }
    }
    // atEnd() is also true after a parse error, so without this check broken or empty XML would
    // pass as a short text. It is an EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

}  // namespace

TEST(NoteExport, OneDocumentWithAHeadingPerNoteAndTheFormatsKept) {
    QTextDocument doc;
    NoteExport::buildDocument(doc, sampleNotes());
    EXPECT_EQ(doc.toPlainText(), u"İğde ılık (17.05.2024)\nDüz kalın eğik\nŞükür (02.01.2025)"_s);
    QStringList headings;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.blockFormat().headingLevel() == 2) headings << b.text();
    EXPECT_EQ(headings, (QStringList{u"İğde ılık (17.05.2024)"_s, u"Şükür (02.01.2025)"_s}));
    EXPECT_TRUE(runsOf(doc).contains(u"[]Düz [b]kalın[i] eğik"_s)) << runsOf(doc).toStdString();
}

TEST(NoteExport, FormatFollowsTheExtension) {
    // Letter case and folder play no part, and .htm counts as .html. Another extension, or none,
    // gives no format.
    const std::vector<std::pair<QString, std::optional<NoteExport::Format>>> cases = {
        {u"a/Notlar.html"_s, NoteExport::Format::Html},
        {u"N.HTM"_s, NoteExport::Format::Html},
        {u"n.Pdf"_s, NoteExport::Format::Pdf},
        {u"n.odt"_s, NoteExport::Format::Odf},
        {u"n.rtf"_s, std::nullopt},
        {u"Notlar"_s, std::nullopt},
    };
    for (const auto& [path, format] : cases)
        EXPECT_EQ(NoteExport::formatOf(path), format) << path.toStdString();
}

TEST(NoteExport, WrittenFilesOpen) {
    QTemporaryDir dir;
    const auto notes = sampleNotes();

    // HTML: UTF-8, the document title, a heading per note, the bold kept.
    const QString html = dir.filePath(u"notlar.html"_s);
    ASSERT_TRUE(NoteExport::write(notes, NoteExport::Format::Html, html).ok());
    const QString markup = QString::fromUtf8(bytesOf(html));
    EXPECT_TRUE(markup.contains(u"<title>Notlar</title>"_s));
    // The class after h2 accepts an opening tag with or without attributes and leaves closing tags
    // out of the count.
    EXPECT_EQ(markup.count(QRegularExpression(u"<h2[ >]"_s)), 2);
    QTextDocument back;
    back.setHtml(markup);
    EXPECT_EQ(back.toPlainText(), u"İğde ılık (17.05.2024)\nDüz kalın eğik\nŞükür (02.01.2025)"_s);
    // The page's base font comes back on every run.
    EXPECT_TRUE(
        runsOf(back).contains(QRegularExpression(u"\\[b [^]]*\\]kalın\\[i [^]]*\\] eğik"_s)))
        << runsOf(back).toStdString();

    // PDF: its text as pdftotext extracts it.
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    // A missing pdftotext fails the test instead of skipping the PDF part.
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext missing (scripts/deps.sh installs it)";
    const QString pdf = dir.filePath(u"notlar.pdf"_s);
    ASSERT_TRUE(NoteExport::write(notes, NoteExport::Format::Pdf, pdf).ok());
    EXPECT_TRUE(bytesOf(pdf).startsWith("%PDF-"));
    // The final "-" sends the text to standard output, and the encoding is set because outputOf
    // decodes UTF-8.
    const QString pdfText = outputOf(pdftotext, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    for (const QString& line :
         {u"İğde ılık (17.05.2024)"_s, u"Düz kalın eğik"_s, u"Şükür (02.01.2025)"_s})
        EXPECT_TRUE(pdfText.contains(line)) << pdfText.toStdString();

    // ODF: the package's type and its content, the bold run kept.
    const QString odt = dir.filePath(u"notlar.odt"_s);
    ASSERT_TRUE(NoteExport::write(notes, NoteExport::Format::Odf, odt).ok());
    // unzip -p prints only the entry's bytes, so the type must match exactly, without even a line
    // end.
    EXPECT_EQ(outputOf(u"unzip"_s, {u"-p"_s, odt, u"mimetype"_s}),
              u"application/vnd.oasis.opendocument.text"_s);
    const OdfText content =
        readOdfContent(outputOf(u"unzip"_s, {u"-p"_s, odt, u"content.xml"_s}).toUtf8());
    for (const QString& text : {u"İğde ılık (17.05.2024)"_s, u"Düz kalın eğik"_s})
        EXPECT_TRUE(content.all.contains(text)) << content.all.toStdString();
    EXPECT_TRUE(content.bold.contains(u"kalın"_s)) << content.bold.toStdString();
    // Shows that the bold is limited to its run: a body that was bold throughout would pass the
    // check before this one.
    EXPECT_FALSE(content.bold.contains(u"Düz"_s));

    // No temporary file is left beside them.
    EXPECT_EQ(filesUnder(dir.path()),
              (QStringList{u"notlar.html"_s, u"notlar.odt"_s, u"notlar.pdf"_s}));
}

TEST(NoteExport, AFailedWriteSaysSoAndLeavesNoFile) {
    QTemporaryDir dir;
    // A folder stands where the file would go: the write fails at the rename.
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"yer/notlar.pdf/içi"_s));
    const struct {
        QString path;
        QString says;
    } cases[] = {
        {dir.filePath(u"olmayan klasör/notlar.html"_s), u"yazılamadı"_s},
        {dir.filePath(u"yer/notlar.pdf"_s), u"yerine konamadı"_s},
    };
    // The two failures happen at different stages and carry different texts: a missing folder
    // stops the writing itself, while a folder in the file's place stops only the final
    // replacement.
    for (const auto& c : cases) {
        const auto written = NoteExport::write(sampleNotes(), NoteExport::Format::Pdf, c.path);
        ASSERT_FALSE(written.ok()) << c.path.toStdString();
        EXPECT_TRUE(written.error().message.contains(QDir::toNativeSeparators(c.path)));
        EXPECT_TRUE(written.error().message.contains(c.says))
            << written.error().message.toStdString();
    }
    // The folders made above are still there, so the empty list speaks of files only, temporary
    // ones included.
    EXPECT_EQ(filesUnder(dir.path()), QStringList{});
    // The folder in the way must survive the failed replacement with its content.
    EXPECT_TRUE(QFileInfo(dir.filePath(u"yer/notlar.pdf/içi"_s)).isDir());
}

namespace {

// Members are built in the order they are declared, and that order is needed: dir must have its
// path before store uses it, and session needs store, dialogs and editor before list is given
// session.
class NoteListOutTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    NoteStore store{dir.path() + u"/Notlar/notlar.nd"_s};
    ScriptedDialogs dialogs;
    QTextDocument editor;
    NoteSession session{store, dialogs, editor};
    NoteList list{session, dialogs};

    // Leaves three notes in the list. Row 0 is the list's heading, so "İğde ılık" is row 1,
    // "Şükür" row 2 and "Üçüncü" row 3.
    void SetUp() override {
        for (const Note& n : sampleNotes()) ASSERT_TRUE(store.insert(n.date, n.title, n.body).ok());
        ASSERT_TRUE(store.insert(QDate(2025, 3, 4), u"Üçüncü"_s, u" "_s).ok());
        ASSERT_TRUE(list.notlistele().ok());
    }

    // The headings of an exported HTML file.
    QStringList headingsOf(const QString& path) {
        // Cuts each heading before its date, so "İğde ılık (17.05.2024)" gives "İğde ılık".
        QTextDocument doc;
        doc.setHtml(QString::fromUtf8(bytesOf(path)));
        QStringList headings;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            if (b.blockFormat().headingLevel() == 2) headings << b.text().section(u" ("_s, 0, 0);
        return headings;
    }
};

// The file box as ScriptedDialogs records it: title, suggested name, then the filters joined with
// semicolons.
const QString askExport =
    u"?Notları Dışa Aktar|Notlar.html|HTML dosyası (*.html);PDF dosyası (*.pdf);"
    "ODF metin belgesi (*.odt)"_s;

}  // namespace

TEST_F(NoteListOutTest, ExportsTheChosenNotesInListOrderOrAll) {
    const QString path = dir.filePath(u"çıktı.html"_s);
    dialogs.files = {path};
    // Row 3 is given first and twice, yet its note comes out once and after row 1. Row 0 is the
    // heading and 9 is past the end.
    list.exportNotes({3, 0, 1, 3, 9}, false);  // heading and missing rows left out
    EXPECT_EQ(dialogs.take(), QStringList{askExport});
    EXPECT_EQ(headingsOf(path), (QStringList{u"İğde ılık"_s, u"Üçüncü"_s}));

    // The same path again: the second export must replace the first file, which held only two
    // headings.
    dialogs.files = {path};
    list.exportNotes({}, true);
    EXPECT_EQ(dialogs.take(), QStringList{askExport});
    EXPECT_EQ(headingsOf(path), (QStringList{u"İğde ılık"_s, u"Şükür"_s, u"Üçüncü"_s}));

    // Nothing chosen, a cancelled file box, a name of no known type.
    list.exportNotes({0}, false);
    EXPECT_EQ(dialogs.take(), QStringList{u"Not Aktarma Hatası|Not seçmelisiniz!"_s});
    // No file answer is queued, so the box returns an empty name, as a cancelled one does. The "!"
    // marks the unscripted answer, and no error message may follow.
    list.exportNotes({1}, false);
    EXPECT_EQ(dialogs.take(), QStringList{u"!"_s + askExport});
    dialogs.files = {dir.filePath(u"notlar.txt"_s)};
    list.exportNotes({1}, false);
    EXPECT_EQ(dialogs.take(),
              (QStringList{askExport,
                           u"Not Aktarma Hatası|Dosya adı .html, .pdf ya da .odt ile "
                           "bitmelidir."_s}));
    dialogs.files = {dir.filePath(u"yok/notlar.odt"_s)};
    list.exportNotes({1}, false);
    const QStringList failed = dialogs.take();
    // Two entries: the file box, then the error about the missing folder.
    ASSERT_EQ(failed.size(), 2);
    EXPECT_TRUE(failed.at(1).startsWith(u"Not Aktarma Hatası|"_s) &&
                failed.at(1).contains(u"yazılamadı"_s))
        << failed.at(1).toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"notlar.txt"_s)));
}

TEST_F(NoteListOutTest, ImportsAnRtfFileAsANewNote) {
    // Windows-1254 bytes and a \u escape, bold and italic groups.
    const QString rtf = dir.filePath(u"Gül bahçesi.rtf"_s);
    writeBytes(rtf,
               "{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0\\fcharset162 Arial;}}"
               "\\f0 D\\'fcz {\\b kal\\'fdn} ve {\\i e\\'f0ik} \\u350?ekil\\par}");
    const QString askImport = u"?RTF Dosyasından Not Al|RTF dosyası (*.rtf)"_s;
    dialogs.files = {rtf};
    dialogs.texts = {u"Gül bahçesi"_s};
    ASSERT_TRUE(list.importRtf());
    // The last field of the title box is its default answer: the file name without folder and
    // extension.
    EXPECT_EQ(dialogs.take(),
              (QStringList{askImport, u"?Not Başlığı|Not için bir başlık giriniz.|Gül bahçesi"_s}));
    // The heading row and four notes.
    ASSERT_EQ(list.lines().size(), 5);
    // Kept in a variable because added refers to an element inside it.
    auto all = store.all();
    ASSERT_TRUE(all.ok());
    const Note& added = all->back();
    EXPECT_EQ(added.title, u"Gül bahçesi"_s);
    EXPECT_EQ(added.date, QDate::currentDate());
    QTextDocument body;
    RtfReader::setDocument(body, added.body);
    // The closing \par must not leave an empty paragraph at the end.
    EXPECT_EQ(body.toPlainText(), u"Düz kalın ve eğik Şekil"_s);
    EXPECT_TRUE(runsOf(body).contains(u"[b Arial]kalın"_s) &&
                runsOf(body).contains(u"[i Arial]eğik"_s))
        << runsOf(body).toStdString();

    // A file that is no rich text, one that is missing, no title: no note.
    const QString plain = dir.filePath(u"düz.rtf"_s);
    writeBytes(plain, "sadece metin");
    // The three calls below take these files in order. Only the last gets as far as the title box,
    // where the blank answer counts as no title.
    dialogs.files = {plain, dir.filePath(u"yok.rtf"_s), rtf};
    dialogs.texts = {u" "_s};
    EXPECT_FALSE(list.importRtf());
    EXPECT_FALSE(list.importRtf());
    EXPECT_FALSE(list.importRtf());
    const QStringList refused = dialogs.take();
    // Two dialogs each for the first two files, the file box and its error, and three for the
    // last: file box, title box, error. The errors are therefore at 1, 3 and 6.
    ASSERT_EQ(refused.size(), 7);
    EXPECT_EQ(refused.at(1),
              u"Not Alma Hatası|%1 bir RTF dosyası değil."_s.arg(QDir::toNativeSeparators(plain)));
    EXPECT_TRUE(refused.at(3).startsWith(u"Not Alma Hatası|"_s) &&
                refused.at(3).contains(u"okunamadı"_s));
    EXPECT_EQ(refused.at(6), u"Başlık Hatası|Başlık girmediniz! Not alma işlemi iptal edildi."_s);
    // Still the three notes from SetUp and the one imported above.
    EXPECT_EQ(store.all()->size(), 4u);
}
