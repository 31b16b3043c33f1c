/*
 * Routes the text editor's clipboard hooks to RichClipboard, so copy, paste and drop share one
 * conversion.
 */
#include "richtextedit.h"

#include "richclipboard.h"

#include <QMimeData>

namespace lumora::notebook {

bool RichTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return RichClipboard::canInsert(source);
}

void RichTextEdit::insertFromMimeData(const QMimeData* source) {
    QTextCursor cursor = textCursor();
    if (RichClipboard::insert(cursor, source)) {
        // textCursor() gave a copy, so the moved caret has to be set back.
        setTextCursor(cursor);
        ensureCursorVisible();
    }
}

QMimeData* RichTextEdit::createMimeDataFromSelection() const {
    // release() passes ownership to the caller, as Qt expects here.
    return RichClipboard::mimeFor(textCursor()).release();
}

}  // namespace lumora::notebook
