#pragma once

#include <QByteArray>
#include <QString>

class QTextCursor;
class QTextDocument;

namespace lumora::notebook {

// Reads rich text (RTF) into a document: what RtfWriter writes, and what
// Windows rich-edit controls and word processors write: \ansicpgN, font
// and colour tables with \fcharsetN, \'xx bytes in the font's code page,
// \uN escapes with their \ucN fallbacks, groups, paragraph alignment, and
// the character properties the notebook keeps. Pictures and embedded
// objects of the text ({\pict}, {\*\shppict}, {\object}, {\shp}) are kept
// whole as objects (see TextStyle::keptObjectType), so the writer gives them
// back unchanged. Other destinations it does not show (style sheets,
// document information, field codes) are skipped; a field's result text is
// kept. Table rows come as their cells' text separated by tabs. A final \par
// closes the last paragraph instead of opening an empty one.
class RtfReader {
  public:
    // True when `text` (after leading blanks) starts a rich-text document.
    static bool isRtf(const QString& text);

    // Replaces the cursor's selection with the rich text. Text that is not
    // rich text is inserted as plain text; blank text inserts nothing.
    static void insert(QTextCursor& cursor, const QString& rtf);
    // The same for raw bytes, as the clipboard gives them: characters above
    // 0x7F are bytes of the document's code page.
    static void insert(QTextCursor& cursor, const QByteArray& rtf);

    // True when the rich text holds a table, whose layout a document filled
    // from it does not keep.
    static bool holdsTable(const QString& rtf);

    // Empties the document and fills it from the rich text.
    static void setDocument(QTextDocument& doc, const QString& rtf);
};

}  // namespace lumora::notebook
