#pragma once

#include <QString>

class QTextDocument;

namespace lumora::notebook {

// Writes a document as rich text (RTF): fonts, sizes, bold, italic,
// underline, strike-out, raised and lowered text, text and background
// colours, paragraph alignment, line breaks, tabs and every Unicode
// character (as \uN with a Windows-1254 fallback byte). Text without a font
// or size of its own is written without one, so it follows the editor's
// base font when read again. Pictures and objects kept from the rich text
// the note was read from are written back as they came. Reading the result with RtfReader and
// writing it again gives the same text, so an untouched note compares equal.
class RtfWriter {
  public:
    // "" for an empty document.
    static QString write(const QTextDocument& doc);
};

}  // namespace lumora::notebook
