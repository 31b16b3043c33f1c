#pragma once

#include <QStringList>
#include <memory>

class QMimeData;
class QTextCursor;
class QTextDocument;

namespace lumora::notebook {

// The notebook's side of the clipboard. Copies carry rich text (text/rtf)
// and plain text. Pastes take rich text when the clipboard has it, else HTML
// (as a copy from a page gives it), else plain text; HTML is brought to the
// note's own rich-text form first, so what is pasted is what will be saved.
class RichClipboard {
  public:
    static QStringList rtfTypes();

    static std::unique_ptr<QMimeData> mimeFor(const QTextCursor& selection);

    // Replaces the cursor's selection with the clipboard's contents; false
    // (and the selection left alone) when there is nothing to paste.
    static bool insert(QTextCursor& cursor, const QMimeData* data);
    static bool canInsert(const QMimeData* data);

    // The selection as a document of its own, in the editor's base font.
    static std::unique_ptr<QTextDocument> selectionDocument(const QTextCursor& selection);
};

}  // namespace lumora::notebook
