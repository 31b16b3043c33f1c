#pragma once

#include <QByteArray>
#include <QString>

// The Turkish Windows code page of the page files.
namespace lumora::pages {

// Every character the code page holds becomes its byte; any other character
// becomes a numeric character reference ("&#1575;"), so nothing is lost. A
// surrogate pair gives one reference for its code point; a lone surrogate
// gives "&#65533;".
QByteArray toWindows1254(const QString& text);

// Bytes the code page leaves undefined become U+FFFD.
QString fromWindows1254(const QByteArray& bytes);

}  // namespace lumora::pages
