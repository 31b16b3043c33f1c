#pragma once

#include <QString>

namespace lumora::text {

// Turkish-aware case folding used everywhere letter case is ignored:
// İ→i, I→ı, every other character to its lower-case form when that is one
// UTF-16 unit, else unchanged. The result has the length of the input, so a
// position found in a folded copy is a position in the original.
QString turkishFold(const QString& s);
QChar turkishFold(QChar c);

// Alphabetical order of names and titles: Turkish, ignoring letter case, a
// circumflexed letter with its plain letter. Equal only when the folded texts
// are equal. Returns <0, 0, >0.
int turkishCompare(const QString& a, const QString& b);

// SQL LIKE with % and _ on folded texts (no escape character).
bool turkishLike(const QString& pattern, const QString& text);

}  // namespace lumora::text
