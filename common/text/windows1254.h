#pragma once

#include <QByteArray>
#include <QString>

// The Turkish Windows code page: the page files' bytes and the notebook's
// rich text fallback bytes.
namespace lumora::text {

// Every character the code page holds becomes its byte; any other character
// becomes a numeric character reference ("&#1575;"), so nothing is lost. A
// surrogate pair gives one reference for its code point; a lone surrogate
// gives "&#65533;".
QByteArray toWindows1254(const QString& text);

// Bytes the code page leaves undefined become U+FFFD.
QString fromWindows1254(const QByteArray& bytes);

// The byte of `c`, or -1 when the code page has none.
int windows1254Byte(QChar c);

}  // namespace lumora::text
