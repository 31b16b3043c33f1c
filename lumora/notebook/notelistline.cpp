/*
 * Lays out the notes list as fixed-width text whose "#" suffix carries the note's number, and
 * keyOf() reads that number back from a line.
 */
#include "notebook/notelistline.h"

using namespace Qt::StringLiterals;

namespace lumora::notebook {

// A date of 10 characters and 3 spaces put titles at column 13, so this width starts the text at
// column 38, in heading() as well.
static constexpr int titleWidth = 25;

QString NoteListLine::heading() {
    const QString title = u"Başlık"_s;
    return u"Not Tarihi"_s + u"   "_s + title + QString(titleWidth - title.size(), u' ') + u"Not"_s;
}

QString NoteListLine::dateText(const QDate& date) {
    return date.toString(u"dd.MM.yyyy"_s);
}

QString NoteListLine::line(const QDate& date, const QString& title, const QString& plainText,
                           qint32 id) {
    // The cut to 20 leaves at least 5 spaces of padding, so the count below cannot become
    // negative.
    const QString shortTitle = title.trimmed().left(20);
    return dateText(date) + u"   "_s + shortTitle + QString(titleWidth - shortTitle.size(), u' ') +
           plainText.left(50) + u"..."_s + QString(50, u' ') + u'#' + QString::number(id);
}

std::optional<qint32> NoteListLine::keyOf(const QString& line) {
    const qsizetype hash = line.lastIndexOf(u'#');
    if (hash < 0) return std::nullopt;
    bool ok = false;
    const qint32 key = line.mid(hash + 1).trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return key;
}

}  // namespace lumora::notebook
