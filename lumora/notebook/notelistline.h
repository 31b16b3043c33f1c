#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace lumora::notebook {

// The lines of the notes list: a heading, then per note its date, title
// (trimmed, cut to 20 characters, padded to 25), the first 50 characters of
// its text, "...", 50 spaces that push the key out of sight, and "#" with
// the note's number. The key follows the last "#", so a "#" in a title or
// text does not confuse it.
class NoteListLine {
  public:
    static QString heading();
    static QString line(const QDate& date, const QString& title, const QString& plainText,
                        qint32 id);
    // The note number of a line; nullopt for the heading or a line without one.
    static std::optional<qint32> keyOf(const QString& line);
    // Dates in the short Turkish form, dd.MM.yyyy.
    static QString dateText(const QDate& date);
};

}  // namespace lumora::notebook
