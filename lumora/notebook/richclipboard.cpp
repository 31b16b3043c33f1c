/*
 * Converts between a cursor's selection and clipboard data, with the notebook's RTF as the common
 * form. Copying puts the selection into a temporary document and writes both formats from it.
 * Pasting tries RTF, HTML and plain text in that order and stops at the first that has content.
 */
#include "notebook/richclipboard.h"

#include "notebook/rtfreader.h"
#include "notebook/rtfwriter.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

using namespace Qt::StringLiterals;

namespace lumora::notebook {

QStringList RichClipboard::rtfTypes() {
    return {u"text/rtf"_s, u"application/rtf"_s, u"text/richtext"_s};
}

std::unique_ptr<QTextDocument> RichClipboard::selectionDocument(const QTextCursor& selection) {
    auto doc = std::make_unique<QTextDocument>();
    if (const QTextDocument* source = selection.document())
        doc->setDefaultFont(source->defaultFont());
    QTextCursor(doc.get()).insertFragment(selection.selection());
    return doc;
}

std::unique_ptr<QMimeData> RichClipboard::mimeFor(const QTextCursor& selection) {
    auto mime = std::make_unique<QMimeData>();
    const auto doc = selectionDocument(selection);
    mime->setData(u"text/rtf"_s, RtfWriter::write(*doc).toLatin1());
    mime->setText(doc->toPlainText());
    return mime;
}

// Looks at the offered formats, not their content, so insert() can still return false after a true
// here.
bool RichClipboard::canInsert(const QMimeData* data) {
    if (!data) return false;
    for (const QString& type : rtfTypes())
        if (data->hasFormat(type)) return true;
    return data->hasHtml() || data->hasText();
}

bool RichClipboard::insert(QTextCursor& cursor, const QMimeData* data) {
    if (!data) return false;
    for (const QString& type : rtfTypes()) {
        const QByteArray rtf = data->data(type);
        // The content decides, not the type's name: data without an RTF opening falls through to
        // the next type and then to HTML.
        if (RtfReader::isRtf(QString::fromLatin1(rtf.left(64)))) {
            RtfReader::insert(cursor, rtf);
            return true;
        }
    }
    if (data->hasHtml() && !data->html().trimmed().isEmpty()) {
        QTextDocument page;
        if (const QTextDocument* target = cursor.document())
            page.setDefaultFont(target->defaultFont());
        QTextCursor(&page).insertFragment(QTextDocumentFragment::fromHtml(data->html(), &page));
        // Tested before the cursor is touched, so HTML that yields nothing leaves the selection in
        // place.
        if (page.isEmpty()) return false;
        RtfReader::insert(cursor, RtfWriter::write(page));
        return true;
    }
    if (data->hasText() && !data->text().isEmpty()) {
        cursor.insertText(data->text());  // in the format at the caret
        return true;
    }
    return false;
}

}  // namespace lumora::notebook
