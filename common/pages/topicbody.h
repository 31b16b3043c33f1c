#pragma once

#include <QString>
#include <QVariant>

// The content of a topic page: script block, then the topic text.
namespace lumora::pages {

// The text with every "<html>" removed (letter case observed: "<HTML>" stays).
QString withoutHtmlTags(const QString& text);

// The part number of a topic row: its numeric value; text that is not a
// number counts as 0.
double partNumber(const QVariant& value);

// Book 5 keeps each part (2 to 7) of its numbered run as one text; the page
// shows it as an ordered list numbered on from 100 x (part - 2) + 1.
// Applies to any part number; callers decide when (see topicBody).
QString numberedList(const QString& body, double part);

// BODY of a topic page: script block + text without "<html>", laid out as a
// numbered list for book 5 when the part number is greater than 1.
QString topicBody(const QString& scriptBlock, const QString& text, qint64 kitapId, double part);

}  // namespace lumora::pages
