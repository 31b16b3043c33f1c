#pragma once

#include <QString>
#include <QStringView>
#include <span>

// Fast primitives over UTF-16 text: character and substring search, and the
// program's Turkish-aware case folding from a table.
// Positions are 0-based here; -1 means not found.
namespace lumora::search::scan {

qsizetype findChar(QStringView text, char16_t c, qsizetype from);
qsizetype findText(QStringView text, QStringView word, qsizetype from);

// Non-overlapping occurrences, scanned from left to right.
qsizetype countText(QStringView text, QStringView word);

// The same fold as lumora::text::turkishFold, table-driven.
char16_t fold(char16_t c);
// The whole table: fold(c) == foldTable()[c].
const char16_t* foldTable();
void foldInto(QStringView text, QString& out);
// Every unit (surrogates aside) whose fold is `folded`, ascending.
std::span<const char16_t> unitsFoldingTo(char16_t folded);

}  // namespace lumora::search::scan
