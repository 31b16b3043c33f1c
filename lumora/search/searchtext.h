#pragma once

#include <QString>
#include <QStringList>

// The typed search text turned into a word list.
namespace lumora::search {

// Punctuation removed, the double quote written as the entity topic texts
// store, runs of spaces shortened (two passes: two spaces, then three).
QString cleanSearchText(const QString& text);

// One entry for a phrase, otherwise one per piece between single spaces.
// Empty pieces are dropped: an empty word would match everywhere.
QStringList splitSearchText(const QString& cleaned, bool phrase);

// Letter case ignored: for every entry holding İ, I, ı or i (first of these
// found), the entry with that letter in its other form is appended.
void appendIEntries(QStringList& words);

// True when no entry holds anything but spaces.
bool onlyBlank(const QStringList& words);

}  // namespace lumora::search
