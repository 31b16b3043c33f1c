/*
 * Folds text one UTF-16 unit at a time, then orders or matches the folded copies. Both
 * turkishCompare and turkishLike fold their two arguments first, so neither sees the original
 * case. The collator is built once, on the first comparison that needs it.
 */
#include "text/casefold.h"

#include <QCollator>
#include <QLocale>

namespace lumora::text {

QChar turkishFold(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
        if (u == u'I') return QChar(u'ı');
        if (u >= u'A' && u <= u'Z') return QChar(char16_t(u + 32));
        return c;
    }
    if (u == u'İ') return QChar(u'i');
    if (c.isSurrogate()) return c;
    const QChar lower = c.toLower();
    return lower;
}

QString turkishFold(const QString& s) {
    QString out(s.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    const QChar* src = s.constData();
    for (qsizetype i = 0; i < s.size(); ++i) dst[i] = turkishFold(src[i]);
    return out;
}

namespace {
const QCollator& turkishCollator() {
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Turkish, QLocale::Turkey)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    return collator;
}
}  // namespace

int turkishCompare(const QString& a, const QString& b) {
    const QString fa = turkishFold(a);
    const QString fb = turkishFold(b);
    if (fa == fb) return 0;
    const int c = turkishCollator().compare(fa, fb);
    if (c != 0) return c;
    // The collator can rank different folded texts as equal; code unit order then decides, so 0 is
    // left for identical ones.
    return fa < fb ? -1 : 1;
}

namespace {
// Backtracking on the last % only: linear in practice for LIKE patterns.
bool likeFolded(const QChar* p, qsizetype np, const QChar* t, qsizetype nt) {
    qsizetype pi = 0, ti = 0, starP = -1, starT = 0;
    while (ti < nt) {
        // Tested before the literal match, so a % in the text cannot use up the wildcard.
        if (pi < np && p[pi] == u'%') {
            starP = pi++;
            starT = ti;
        } else if (pi < np && (p[pi] == u'_' || p[pi] == t[ti])) {
            ++pi;
            ++ti;
        } else if (starP >= 0) {
            // The last % takes one more character: %ab on aab fails at the second a, restarts at
            // text index 1 and matches.
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < np && p[pi] == u'%') ++pi;
    return pi == np;
}
}  // namespace

bool turkishLike(const QString& pattern, const QString& text) {
    const QString p = turkishFold(pattern);
    const QString t = turkishFold(text);
    return likeFolded(p.constData(), p.size(), t.constData(), t.size());
}

}  // namespace lumora::text
