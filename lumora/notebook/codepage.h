#pragma once

#include <QByteArray>
#include <QString>

namespace lumora::notebook {

// Windows code pages as rich text names them: the document's \ansicpgN and
// a font's \fcharsetN. Text in the notebook is Unicode; code pages only
// matter for \'xx bytes read from rich text written elsewhere and for the
// fallback byte written after each \uN escape.
class CodePage {
  public:
    // The code page of a font character set (0 ANSI, 162 Turkish, ...);
    // `ansi` for the default set and for unknown ones.
    static int fromCharset(int charset, int ansi);

    // Bytes of `codePage` as text; an unknown code page reads as 1252.
    static QString decode(const QByteArray& bytes, int codePage);

    // The Windows-1254 byte of `c`, or -1 when the code page has none; the
    // C1 controls at its undefined bytes count as those bytes.
    static int turkishByte(QChar c);
};

}  // namespace lumora::notebook
