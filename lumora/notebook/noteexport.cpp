/*
 * Turns notes into one HTML, PDF or ODF file and reads a rich-text file in as a note's body. On
 * the way out, buildDocument() lays the notes into one text document, writeTo() renders it into a
 * temporary file, and that file then replaces the target. On the way in, the file's bytes are
 * parsed into a document and written again as rich text. Failures come back as Turkish messages
 * that name the path.
 */
#include "notebook/noteexport.h"

#include "files/filereplace.h"
#include "notebook/notelistline.h"
#include "notebook/rtfreader.h"
#include "notebook/rtfwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>

using namespace Qt::StringLiterals;

namespace lumora::notebook {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

Error writeFailure(const QString& path, const QString& why) {
    return Error{u"%1 yazılamadı: %2"_s.arg(shown(path), why)};
}

// Writes the document in the format to an open device; false on failure.
bool writeTo(QIODevice& device, const QTextDocument& doc, NoteExport::Format format) {
    switch (format) {
        case NoteExport::Format::Html:
            return device.write(doc.toHtml().toUtf8()) >= 0;
        case NoteExport::Format::Pdf: {
            QPdfWriter pdf(&device);
            pdf.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
            doc.print(&pdf);
            return true;
        }
        case NoteExport::Format::Odf: {
            QTextDocumentWriter writer(&device, "odf");
            return writer.write(&doc);
        }
    }
    return false;
}

}  // namespace

void NoteExport::buildDocument(QTextDocument& doc, const std::vector<Note>& notes) {
    doc.clear();
    doc.setMetaInformation(QTextDocument::DocumentTitle, u"Notlar"_s);
    QTextCursor cursor(&doc);
    bool first = true;
    for (const Note& note : notes) {
        QTextBlockFormat heading;
        heading.setHeadingLevel(2);
        heading.setTopMargin(first ? 0 : 18);
        heading.setBottomMargin(6);
        QTextCharFormat headingText;
        headingText.setFontWeight(QFont::Bold);
        headingText.setFontPointSize(14);
        // A cleared document still has one empty block, which the first heading takes over.
        // Inserting a block here would leave a blank paragraph at the top.
        if (first)
            cursor.setBlockFormat(heading);
        else
            cursor.insertBlock(heading);
        // insertText() formats only its characters, so the block's own character format is set
        // apart from it.
        cursor.setBlockCharFormat(headingText);
        cursor.insertText(note.title.trimmed() + u" ("_s + NoteListLine::dateText(note.date) + u')',
                          headingText);

        // The body in a block of its own, with the formats it was stored with.
        QTextDocument body;
        RtfReader::setDocument(body, note.body.trimmed());
        if (!body.isEmpty()) {
            // The plain formats end the heading's level, margins and bold type, which
            // insertBlock() without arguments would carry on into the body.
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
            cursor.insertFragment(QTextDocumentFragment(&body));
        }
        first = false;
    }
}

std::optional<NoteExport::Format> NoteExport::formatOf(const QString& path) {
    // Only the part after the last dot counts, in either letter case: "Notlar.PDF" is a PDF, while
    // "notlar.pdf.txt" gives nullopt.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"html"_s || suffix == u"htm"_s) return Format::Html;
    if (suffix == u"pdf"_s) return Format::Pdf;
    if (suffix == u"odt"_s) return Format::Odf;
    return std::nullopt;
}

Result<void> NoteExport::write(const std::vector<Note>& notes, Format format, const QString& path) {
    QTextDocument doc;
    buildDocument(doc, notes);

    const QFileInfo target(path);
    // Qt fills in the X's, so Notlar.html is first written under a name like .Notlar.html.aB3dEf.
    // Until auto-removal is switched off below, each early return deletes this file when temp goes
    // out of scope.
    QTemporaryFile temp(target.absolutePath() + u"/."_s + target.fileName() + u".XXXXXX"_s);
    if (!temp.open()) return writeFailure(path, temp.errorString());
    const bool written = writeTo(temp, doc, format);
    // Closing flushes what is still buffered, and it has to come before replaceFile(), which takes
    // the file by its name.
    temp.close();
    if (!written || temp.error() != QFileDevice::NoError)
        return writeFailure(path, temp.errorString());
    // From here the file belongs to the replacement. Otherwise temp's destructor would still try
    // to delete it.
    temp.setAutoRemove(false);
    return files::replaceFile(temp.fileName(), path);
}

QString NoteExport::importTitle(const QString& path) {
    // Only the last extension goes: "ders.2.rtf" gives "ders.2".
    return QFileInfo(path).completeBaseName();
}

Result<QString> NoteExport::readRtfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error{u"%1 okunamadı: %2"_s.arg(shown(path), file.errorString())};
    const QByteArray bytes = file.readAll();
    // The start of the file is enough to recognise rich text, and Latin-1 turns every byte into
    // one character, so this conversion cannot fail on odd bytes.
    if (!RtfReader::isRtf(QString::fromLatin1(bytes.left(64))))
        return Error{u"%1 bir RTF dosyası değil."_s.arg(shown(path))};
    QTextDocument doc;
    QTextCursor cursor(&doc);
    RtfReader::insert(cursor, bytes);
    return RtfWriter::write(doc);
}

}  // namespace lumora::notebook
