/*
 * Turns a topic text and its accepted hits into one coloured text. The colour template in the
 * header picks the hits and calls wordLength when no whole phrase was searched. Once the hits are
 * settled, build copies the text a single time and puts the tags in.
 */
#include "hitpages/ozetcolourer.h"

using namespace Qt::StringLiterals;

namespace lumora::hitpages {

namespace {

bool isWordEnd(QChar c) {
    switch (c.unicode()) {
        case u' ':
        case u'.':
        case u',':
        case u'<':
        case u'-':
        case u'"':
        case u'`':
        case u';':
        case u'\u201C':
        case u'\u201D':
        case u'\u2019':
            return true;
        default:
            return false;
    }
}

}  // namespace

// 61 characters here and 14 in closeTag make up kMarkupLength; a change to either tag must change
// that constant, or the moved positions miss their hits.
QString OzetColourer::openTag() {
    return u"<font color='#000080'><span style='background-color:#00FF00'>"_s;
}

QString OzetColourer::closeTag() {
    return u"</font></span>"_s;
}

// In "ali, veli" a start of 0 finds the comma at 3 and gives 3; a start on the comma itself gives
// 0, which colour skips. A nextEnd of -1 stays, so a text with no word end ahead is not scanned
// again.
qint64 OzetColourer::wordLength(const QString& text, qint64 start, qint64& nextEnd) {
    // Starts only grow, so a word end found before is reused while it lies ahead.
    if (nextEnd == -2 || (nextEnd >= 0 && nextEnd < start)) {
        nextEnd = -1;
        for (qint64 i = start; i < text.size(); ++i) {
            if (isWordEnd(text.at(i))) {
                nextEnd = i;
                break;
            }
        }
    }
    return nextEnd < 0 ? -1 : nextEnd - start;
}

QString OzetColourer::build(const QString& text, const std::vector<Hit>& hits) {
    QString out;
    out.reserve(text.size() + qsizetype(hits.size()) * kMarkupLength);
    const QString open = openTag(), close = closeTag();
    qint64 at = 0;
    // Relies on ascending hits that do not overlap, which colour ensures through last; otherwise
    // h.start - at would turn negative.
    for (const Hit& h : hits) {
        out += QStringView(text).mid(at, h.start - at);
        out += open;
        out += QStringView(text).mid(h.start, h.length);
        out += close;
        at = h.start + h.length;
    }
    out += QStringView(text).mid(at);
    return out;
}

}  // namespace lumora::hitpages
