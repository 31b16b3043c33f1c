#pragma once

#include <QString>

// Display forms of stored book names and topic titles.
namespace lumora::library {

// Inline tags (line breaks, paragraphs, bold, strong) replaced by spaces.
QString ClearValue(const QString& sValue);
// The seven Turkish capitals replaced by their small letters; nothing else.
QString ConvertTurkce(const QString& sValue);
// Title form: each word keeps its first character, the rest in small letters;
// always ends in one space (empty for an empty text).
QString ConvertBaslik(const QString& sValue);

}  // namespace lumora::library
