/*
 * Checks that notes survive the way between the editor document and rich text: what the writer
 * produces, what the reader makes of text from other programs, and what the clipboard carries.
 * Most tests build a document or a piece of rich text, pass it through, and compare the plain text
 * or the runs, a short notation of formats and text. Many then write the result a second time and
 * expect the same string, because a note that changes by being read and written would look edited.
 */
#include "notebook/codepage.h"
#include "notebook/richclipboard.h"
#include "notebook/rtfreader.h"
#include "notebook/rtfwriter.h"
#include "richtexthelpers.h"

#include <gtest/gtest.h>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace lumora::notebook;
using namespace Qt::StringLiterals;

namespace {

// Builds a character format from short marks, for example {"Arial", "pt14"} for Arial at 14
// points. A word that matches none of the marks is taken as a font family, so a mistyped mark sets
// a font and raises no error. An empty list gives a format with nothing set.
QTextCharFormat fmt(std::initializer_list<const char*> props) {
    QTextCharFormat f;
    for (const char* p : props) {
        const QString s = QString::fromLatin1(p);
        if (s == u"b")
            f.setFontWeight(QFont::Bold);
        else if (s == u"i")
            f.setFontItalic(true);
        else if (s == u"u")
            f.setFontUnderline(true);
        else if (s == u"s")
            f.setFontStrikeOut(true);
        else if (s == u"sup")
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (s.startsWith(u"bg#"))
            f.setBackground(QColor(s.mid(2)));
        else if (s.startsWith(u'#'))
            f.setForeground(QColor(s));
        else if (s.startsWith(u"pt"))
            f.setFontPointSize(s.mid(2).toDouble());
        else
            f.setFontFamilies({s});
    }
    return f;
}

// A note with every kind of content the editor holds.
void fillSample(QTextDocument& doc) {
    QTextCursor c(&doc);
    c.insertText(u"Öğretmen şu ışığı gördü: İĞÜŞÇÖ ığüşçö "_s);
    c.insertText(u"kalın"_s, fmt({"b"}));
    // Without a format of its own, inserted text takes the one before the cursor, so this blank is
    // bold. The blank after the next words gets fmt({}) to end the italics and the underline.
    c.insertText(u" "_s);
    c.insertText(u"eğik altı çizili"_s, fmt({"i", "u"}));
    c.insertText(u" "_s, fmt({}));
    c.insertText(u"kırmızı"_s, fmt({"#ff0000"}));
    c.insertText(u" mavi"_s, fmt({"#0000ff", "b"}));
    c.insertText(u" yeşil"_s, fmt({"#00ff00"}));
    c.insertText(u" turuncu"_s, fmt({"#ff8000", "bg#ffff00"}));
    c.insertText(u" Arial 14"_s, fmt({"Arial", "pt14"}));
    c.insertText(u" üstü çizili ve üstte"_s, fmt({"s"}));
    c.insertText(u"2"_s, fmt({"sup"}));
    QTextBlockFormat centered;
    centered.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centered, QTextCharFormat());
    // Characters that rich text must escape, then a tab ("\t" followed by "here"), a line break
    // inside the paragraph (U+2028) and a no-break space.
    c.insertText(u"Ortada: \\ { } sekme\there\u2028satır sonu\u00a0bitişik"_s);
    // Both formats are given, since a plain insertBlock() would carry the centring on.
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    // Letters and signs that Windows-1254 mostly lacks, so they survive only as Unicode escapes;
    // the emoji takes two UTF-16 units.
    c.insertText(u"بسم الله — “tırnak” ₺ 😀 Ελληνικά Кириллица"_s);
    c.insertBlock();
    c.insertBlock();  // an empty paragraph at the end is part of the note
}

}  // namespace

TEST(RtfWriter, EmptyDocumentIsEmptyText) {
    QTextDocument doc;
    EXPECT_EQ(RtfWriter::write(doc), QString());
    // The stored form of an empty note is one blank, so blank text must read as an empty document
    // and not as a paragraph holding a blank.
    for (const QString& stored : {QString(), u" "_s, u"  \r\n"_s}) {
        auto read = readRtf(stored);
        EXPECT_TRUE(read->isEmpty()) << stored.toStdString();
    }
}

TEST(RtfWriter, WritesSevenBitRichTextWithTurkishFallbacks) {
    QTextDocument doc;
    QTextCursor(&doc).insertText(u"ışık ğ 😀"_s);
    const QString rtf = RtfWriter::write(doc);
    EXPECT_TRUE(rtf.startsWith(u"{\\rtf1\\ansi\\ansicpg1254"_s)) << rtf.toStdString();
    EXPECT_TRUE(rtf.endsWith(u'}'));
    // The text has to stay plain ASCII, so that it reads the same whatever code page a program
    // assumes.
    for (QChar ch : rtf) ASSERT_LT(ch.unicode(), 0x80) << rtf.toStdString();
    // ı is U+0131 (305) and byte FD of Windows-1254; the emoji is two
    // surrogates, signed, with "?" as fallback.
    EXPECT_TRUE(rtf.contains(u"\\u305\\'fd"_s)) << rtf.toStdString();
    // ğ is U+011F, 287 in decimal, and byte F0 in Windows-1254.
    EXPECT_TRUE(rtf.contains(u"\\u287\\'f0"_s)) << rtf.toStdString();
    // U+1F600 is the pair D83D DE00. Rich text takes signed 16-bit numbers: 55357 - 65536 = -10179
    // and 56832 - 65536 = -8704.
    EXPECT_TRUE(rtf.contains(u"\\u-10179?\\u-8704?"_s)) << rtf.toStdString();
}

// The fallback byte agrees with the system's Windows-1254 decoder, which
// reads the undefined bytes as C1 controls.
TEST(CodePage, TurkishFallbackBytes) {
    // A byte of -1 means the character has none. U+0081 maps to the undefined byte 81, but 80 and
    // 9F belong to € and Ÿ, so U+0080 and U+009F get nothing. Ð gets nothing either, as its
    // Western place D0 is Ğ here.
    const struct {
        char16_t c;
        int byte;
    } cases[] = {
        {u'a', 0x61},   {u'ı', 0xFD}, {u'Ş', 0xDE}, {u'€', 0x80}, {u'Ÿ', 0x9F}, {0x0081, 0x81},
        {0x009D, 0x9D}, {0x0080, -1}, {0x009F, -1}, {u'Ð', -1},   {0x0627, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodePage::turkishByte(QChar(c.c)), c.byte) << std::hex << int(c.c);
}

TEST(RtfRoundTrip, SameNoteAfterSavingAndReopening) {
    QTextDocument doc;
    fillSample(doc);
    const QString rtf = RtfWriter::write(doc);
    auto reread = readRtf(rtf);
    EXPECT_EQ(reread->toPlainText(), doc.toPlainText());
    // The plain text says nothing about bold, colours, fonts or alignment; the runs compare those.
    EXPECT_EQ(runsOf(*reread), runsOf(doc));
    EXPECT_EQ(reread->blockCount(), doc.blockCount());
    // The change test relies on this: an untouched note writes the same text.
    EXPECT_EQ(RtfWriter::write(*reread), rtf);
}

TEST(RtfRoundTrip, BaseFontStaysOutOfTheNote) {
    // Text without a font or size of its own follows the editor's base font,
    // before and after a round trip; the base size is no part of the note.
    QTextDocument doc;
    // Set on the document and not on the text, so no run has a size of its own and the writer must
    // leave \fs out.
    doc.setDefaultFont(QFont(u"DejaVu Sans"_s, 10));
    QTextCursor(&doc).insertText(u"düz yazı"_s);
    const QString rtf = RtfWriter::write(doc);
    EXPECT_FALSE(rtf.contains(u"\\fs"_s)) << rtf.toStdString();
    QTextDocument larger;
    larger.setDefaultFont(QFont(u"DejaVu Sans"_s, 14));
    RtfReader::setDocument(larger, rtf);
    // The empty brackets mean a run with no format of its own: the text is shown at 14 points here
    // without the note recording it.
    EXPECT_EQ(runsOf(larger), u"[]düz yazı"_s);
    EXPECT_EQ(RtfWriter::write(larger), rtf);
}

TEST(RtfRoundTrip, ParagraphEndsAreKept) {
    // A reader that drops or adds a paragraph at the end would mix up "a" and "a\n", or "a\n\n"
    // and "a\n", so both kinds are listed, along with a note that is only a break.
    const QString cases[] = {u"a"_s, u"a\n"_s, u"\na"_s, u"a\n\nb"_s, u"\n"_s, u"a\n\n"_s};
    for (const QString& text : cases) {
        QTextDocument doc;
        QTextCursor(&doc).insertText(text);
        auto reread = readRtf(RtfWriter::write(doc));
        EXPECT_EQ(reread->toPlainText(), text) << text.toStdString();
    }
}

TEST(RtfRoundTrip, ListItemsKeepTheirMarkersAsText) {
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(u"giriş"_s);
    c.insertBlock();
    c.createList(QTextListFormat::ListDecimal);
    c.insertText(u"bir"_s);
    c.insertBlock();
    c.insertText(u"iki"_s);
    const QString rtf = RtfWriter::write(doc);
    auto reread = readRtf(rtf);
    // The markers are no part of the source document's text; writing turns them into characters,
    // and the reread items are ordinary paragraphs.
    EXPECT_EQ(reread->toPlainText(), u"giriş\n1. bir\n2. iki"_s);
    // The second writing must not number the items again, which would give "1. 1. bir".
    EXPECT_EQ(RtfWriter::write(*reread), rtf);
}

// Rich text as Windows rich-edit controls and word processors write it.
TEST(RtfReader, ReadsWindowsRichText) {
    // In runs, the brackets hold the format of the text behind them, empty when nothing is set,
    // and " | " parts paragraphs.
    struct Case {
        const char* name;
        QString rtf;
        QString runs;
    };
    const Case cases[] = {
        {"rich edit on a Turkish system: \\'xx in code page 1254",
         u"{\\rtf1\\ansi\\ansicpg1254\\deff0\\deflang1055{\\fonttbl{\\f0\\fnil\\fcharset162 "
         "Tahoma;}}\r\n{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\f0\\fs17 "
         "\\'d6\\'f0retmen \\'fe\\'fd\\'e7 \\'dd\\'de\\'d0\\par\r\n}\r\n\0"_s,
         u"[Tahoma 8.5]Öğretmen şıç İŞĞ"_s},
        {"font and colour tables, styles and \\uN? escapes",
         u"{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset162 Arial;}"
         "{\\f1\\froman\\fcharset0 Times New Roman;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;"
         "\\red0\\green0\\blue255;}\r\n\\uc1\\pard\\f0\\fs20 d\\'fcz \\b kal\\'fdn\\b0  "
         "\\cf1 k\\'fdrm\\'fdz\\'fd\\cf0  \\i\\cf2 mavi\\cf0\\i0  \\ul alt\\ulnone\\par\r\n"
         "\\qc\\f1\\fs28 \\u1575?\\u1604?\\u1604?\\u1607? caf\\'e9\\par\r\n}"_s,
         u"[Arial 10]düz [b Arial 10]kalın[Arial 10] [#ff0000 Arial 10]kırmızı[Arial 10] "
         "[i #0000ff Arial 10]mavi[Arial 10] [u Arial 10]alt | "
         "<center>[Times New Roman 14]الله café"_s},
        {"\\uc2 with a two-byte fallback, \\uc0 without, literal Unicode",
         u"{\\rtf1\\ansi{\\uc2\\u350\\'de\\'de}{\\uc0\\u351} \\u-3913\\'3fş}"_s, u"[]Şş \uf0b7ş"_s},
        {"skipped destinations, field results, hidden text, symbols",
         u"{\\rtf1\\ansi{\\info{\\title Ba\\'fel\\'fdk}}{\\stylesheet{\\s0 Normal;}}"
         "{\\*\\unknown gizli}"
         "{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt ba\\u287?lant\\u305?}} "
         "\\v saklı\\v0 g\\'f6r\\'fcn\\'fcr\\~\\{a\\}\\\\ \\emdash\\tab x\\line y}"_s,
         u"[]bağlantı görünür\u00a0{a}\\ —\tx\u2028y"_s},
        {"\\bin data is skipped byte for byte", u"{\\rtf1\\ansi a{\\*\\blob\\bin3 }{}}b}"_s,
         u"[]ab"_s},
        {"no final \\par, text after the document, unbalanced end",
         u"{\\rtf1\\ansi son}arta kalan"_s, u"[]son"_s},
        {"an unterminated document keeps what it read",
         u"{\\rtf1\\ansi\\ansicpg1254{\\b yar\\'fd"_s, u"[b]yarı"_s},
    };
    for (const Case& c : cases) {
        auto doc = readRtf(c.rtf);
        EXPECT_EQ(runsOf(*doc), c.runs) << c.name;
    }
}

// Pictures and objects the editor cannot show stay in the note as they
// came, one object each, through reading and writing; tables are reported.
TEST(RtfRoundTrip, PicturesAndObjectsComeBackUnchanged) {
    // Each entry of groups must turn up unchanged in the written text. One entry may hold two
    // neighbouring groups that count as a single object, as the picture with its plain rendition
    // does.
    struct Case {
        const char* name;
        QStringList groups;  // as they stand in the text
        QString text;        // what the reader sees, an object as "*"
    };
    const QString png = u"{\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a}"_s;
    // The last case has a brace inside binary data directly before a second picture: counting it
    // as a brace would end the first group in the wrong place, and the two objects would not come
    // out as "**".
    const Case cases[] = {
        {"a picture between words", {png}, u"önce * sonra"_s},
        {"a Word picture with its plain rendition, as one object",
         {u"{\\*\\shppict{\\pict{\\*\\picprop}\\pngblip 0a0b}}{\\nonshppict{\\pict\\wmetafile8 "
          "0c0d}}"_s},
         u"önce * sonra"_s},
        {"an embedded object with its result picture",
         {u"{\\object\\objemb{\\*\\objclass Paint.Picture}{\\*\\objdata 0102}"
          "{\\result{\\pict\\wmetafile8 0304}}}"_s},
         u"önce * sonra"_s},
        {"binary data with braces, and two pictures side by side",
         {u"{\\pict\\wmetafile8\\bin3 }{}}"_s, png},
         u"önce ** sonra"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString rtf =
            u"{\\rtf1\\ansi\\ansicpg1254{\\fonttbl{\\f0 Arial;}}\\pard\\f0 "
            "\\'f6nce "_s +
            c.groups.join(QString()) + u" sonra\\par}"_s;
        auto doc = readRtf(rtf);
        // Each picture or object is one replacement character in the document, shown here as "*"
        // so that the number and place can be compared.
        EXPECT_EQ(doc->toPlainText().replace(QChar::ObjectReplacementCharacter, u'*'), c.text);
        const QString written = RtfWriter::write(*doc);
        for (const QString& group : c.groups)
            EXPECT_TRUE(written.contains(group)) << written.toStdString();
        // Reading and writing once more must give the same text, so an untouched note with
        // pictures does not count as changed.
        EXPECT_EQ(RtfWriter::write(*readRtf(written)), written);
        // Pictures alone must not be reported as a table, or the user would be warned of a loss
        // that does not happen.
        EXPECT_FALSE(RtfReader::holdsTable(rtf));
    }
    EXPECT_TRUE(RtfReader::holdsTable(
        u"{\\rtf1\\ansi\\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row}"_s));
}

TEST(RtfReader, ClipboardBytesUseTheFontCodePage) {
    // Raw bytes above 0x7F, as another program may put them on the clipboard.
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1254{\\fonttbl{\\f0\\fcharset162 Arial;}"
        "{\\f1\\fcharset204 Arial Cyr;}}\\f0 ";
    // Byte F0 stands in both words: under \f0 with character set 162 it is ğ in code page 1254,
    // under \f1 with 204 it is the Cyrillic р in 1251. The bytes can therefore be decoded only
    // once the current font is known.
    rtf += "\xfe\xfd\xf0 \\f1 \xcc\xe8\xf0}";
    QTextDocument doc;
    QTextCursor cursor(&doc);
    RtfReader::insert(cursor, rtf);
    EXPECT_EQ(doc.toPlainText(), u"şığ Мир"_s);
}

// Bytes above 0x7F in rich text that names no code page come from the
// Turkish systems the old program ran on: they are 1254. Explicit code
// pages and font character sets are read as given.
TEST(RtfReader, BytesOfUnnamedCodePageAreTurkish) {
    struct Case {
        const char* header;  // up to the text; the font table declares \f0
        bool raw;            // the bytes as they are instead of \'xx
        QString text;
    };
    // Both texts stand for the same bytes, FD FE F0 DD DE D0: Windows-1254 and 1252 differ in just
    // these letters, so a wrong choice of page shows at once.
    const QString turkish = u"ış ğ İŞĞ"_s;
    const QString latin = u"ýþ ð ÝÞÐ"_s;
    // The font's character set wins over \ansicpg: 1252 with set 162 reads as Turkish, 1254 with
    // set 0 as Western. Set 1 means "default" and names no page, so it counts like a font without
    // a set. With neither named, 1254 applies.
    const Case cases[] = {
        {"{\\rtf1\\ansi ", false, turkish},
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\f0 ", false, turkish},
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset1 Arial;}}\\f0 ", false, turkish},
        {"{\\rtf1 ", false, turkish},
        {"{\\rtf1\\ansi ", true, turkish},
        {"{\\rtf1\\ansi\\ansicpg1254 ", false, turkish},
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset162 Arial;}}\\f0 ", false, turkish},
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset162 Arial;}}\\f0 ", false, turkish},
        {"{\\rtf1\\ansi\\ansicpg1252 ", false, latin},
        {"{\\rtf1\\ansi\\ansicpg1252 ", true, latin},
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\\f0 ", false, latin},
        {"{\\rtf1\\ansi\\ansicpg1254{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 ", false, latin},
    };
    for (const Case& c : cases) {
        QByteArray rtf = c.header;
        // The raw form puts the bytes in directly and the other as \'xx escapes; both must go
        // through the same choice of code page.
        rtf += c.raw ? QByteArray("\xfd\xfe \xf0 \xdd\xde\xd0")
                     : QByteArray("\\'fd\\'fe \\'f0 \\'dd\\'de\\'d0");
        rtf += '}';
        QTextDocument doc;
        QTextCursor cursor(&doc);
        RtfReader::insert(cursor, rtf);
        EXPECT_EQ(doc.toPlainText(), c.text) << c.header << (c.raw ? " raw" : "");
    }
}

TEST(RtfReader, PlainTextIsTakenAsText) {
    // Text that does not open as rich text is kept as it is, and \r\n makes one paragraph end, not
    // two.
    auto doc = readRtf(u"satır bir\r\nsatır iki"_s);
    EXPECT_EQ(doc->toPlainText(), u"satır bir\nsatır iki"_s);
}

TEST(RichClipboard, PagesPasteWithBoldColoursAndParagraphs) {
    // A copy from a topic page, as the browser view puts it on the clipboard.
    QMimeData page;
    // The page says bold as weight 700 and as <b>, colour as rgb() and as #0000ff, and the size in
    // pixels: 16 px at 96 to the inch is 12 points. The picture is left out, its paragraph kept.
    page.setHtml(
        u"<meta charset='utf-8'><p style=\"margin: 0px\"><span style=\"color: rgb(255, 0, 0); "
        "font-family: Verdana; font-size: 16px; font-weight: 700;\">Kırmızı başlık</span></p>"
        "<p style=\"margin: 0px\">ikinci <b>kalın</b> <font color=\"#0000ff\">mavi</font></p>"
        "<p><img src=\"x.gif\">resimden sonra</p>"_s);
    // Plain text is offered beside the page, as browsers do; the formats expected below show that
    // the page is preferred.
    page.setText(u"düz metin"_s);

    QTextDocument note;
    QTextCursor c(&note);
    ASSERT_TRUE(RichClipboard::insert(c, &page));
    // The word behind the bold one has empty brackets again, so a format ends with its element.
    EXPECT_EQ(runsOf(note),
              u"[b #ff0000 Verdana 12]Kırmızı başlık | []ikinci [b]kalın[] [#0000ff]mavi | "
              "[]resimden sonra"_s);
    // What is pasted is already in the note's form: saving changes nothing.
    const QString rtf = RtfWriter::write(note);
    EXPECT_EQ(RtfWriter::write(*readRtf(rtf)), rtf);
}

TEST(RichClipboard, CopiesAndPastesRichText) {
    QTextDocument source;
    fillSample(source);
    QTextCursor selection(&source);
    selection.setPosition(0);
    // The character count includes the closing paragraph mark, behind which no cursor can stand,
    // so the last position is one less.
    selection.setPosition(source.characterCount() - 1, QTextCursor::KeepAnchor);
    const auto mime = RichClipboard::mimeFor(selection);
    EXPECT_TRUE(mime->hasFormat(u"text/rtf"_s));
    // The plain text goes along for programs that do not read rich text.
    EXPECT_EQ(mime->text(), source.toPlainText());

    // Pasting over a selection replaces it.
    QTextDocument target;
    QTextCursor c(&target);
    c.insertText(u"önce SİL sonra"_s);
    // Positions 5 to 8 cover "SİL", behind the five characters of "önce ", so both blanks around
    // it must still be there after the paste.
    c.setPosition(5);
    c.setPosition(8, QTextCursor::KeepAnchor);
    ASSERT_TRUE(RichClipboard::insert(c, mime.get()));
    EXPECT_EQ(target.toPlainText(), u"önce "_s + source.toPlainText() + u" sonra"_s);
}

TEST(RichClipboard, NothingToPasteLeavesTheSelection) {
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(u"seçili"_s);
    c.select(QTextCursor::Document);
    QMimeData empty;
    // An empty offer cannot be inserted, and the call that tries anyway must return false before
    // it removes the selected text.
    EXPECT_FALSE(RichClipboard::canInsert(&empty));
    EXPECT_FALSE(RichClipboard::insert(c, &empty));
    EXPECT_EQ(doc.toPlainText(), u"seçili"_s);

    QMimeData plain;
    plain.setText(u"düz"_s);
    // The same selection is still set, and plain text alone is enough to replace it.
    EXPECT_TRUE(RichClipboard::insert(c, &plain));
    EXPECT_EQ(doc.toPlainText(), u"düz"_s);
}
