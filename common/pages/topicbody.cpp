#include "pages/topicbody.h"

using namespace Qt::StringLiterals;

namespace lumora::pages {

namespace {

// Part 7 ends in a closing passage kept as it is, after the list items.
constexpr qsizetype kLastPartTail = 258;
// Part 2 opens with a passage that becomes the first item: up to this many
// characters past its first "<P>".
constexpr qsizetype kFirstPartHead = 90;
// The end is trimmed back to the "P" of a "</P>" within this many characters.
constexpr qsizetype kTrimWindow = 22;

QString number(double v) {
    return QString::number(v, 'g', 15);
}

}  // namespace

QString withoutHtmlTags(const QString& text) {
    return QString(text).remove(u"<html>"_s, Qt::CaseSensitive);
}

double partNumber(const QVariant& value) {
    bool ok = false;
    const double v = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                          : value.toDouble(&ok);
    return ok ? v : 0;
}

// Positions in the comments are 1-based, as the layout was worked out; a step
// whose positions fall outside the text is skipped and leaves it as it was.
QString numberedList(const QString& body, double part) {
    QString b = body;
    QString tail;
    if (part == 7) {
        // tail = from position len - 258 on; body = first len - 258 characters
        // (the character at that position ends up in both).
        const qsizetype keep = b.size() - kLastPartTail;
        if (keep >= 1) {
            tail = b.mid(keep - 1);
            b.truncate(keep);
        }
    } else if (part == 2) {
        // k = position of the first "<P>"; the first item is the first k + 90
        // characters, the body goes on from position k + 93.
        const qsizetype k = b.indexOf(u"<P>"_s) + 1;
        if (k + kFirstPartHead + 3 <= b.size()) {
            QString head = b.left(k + kFirstPartHead);
            head.remove(u"<P>"_s).remove(u"</P>"_s);
            tail = u"<li>"_s + head + u"</li>"_s;
            b = b.mid(k + kFirstPartHead + 2);
        }
    }

    // Trim the end back to the "P" of the first "</P>" among the last 22
    // characters, or by 20 characters when there is none.
    const qsizetype len = b.size();
    if (len >= kTrimWindow) {
        const qsizetype m = b.right(kTrimWindow).indexOf(u"</P>"_s) + 1;
        b = b.left(len - 21) + b.mid(len - 21, m + 1);
    }

    b.replace(u"<P>"_s, u"<li>"_s).replace(u"</P>"_s, u"</li>"_s);
    if (part == 7) b += tail;
    if (part == 2) b.prepend(tail);
    return u"<ol start="_s + number(100 * (part - 2) + 1) + u" style='line-height:200%'>"_s + b +
           u"</ol><br><br>"_s;
}

QString topicBody(const QString& scriptBlock, const QString& text, qint64 kitapId, double part) {
    const QString body = scriptBlock + withoutHtmlTags(text);
    if (kitapId == 5 && part > 1) return numberedList(body, part);
    return body;
}

}  // namespace lumora::pages
