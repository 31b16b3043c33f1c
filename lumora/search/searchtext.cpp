/*
 * Turns the typed text into search words by cleaning, splitting and, when case is ignored, adding
 * spellings with the other form of i.
 */
#include "search/searchtext.h"

#include "text/trimspaces.h"

using namespace Qt::StringLiterals;

namespace lumora::search {

QString cleanSearchText(const QString& text) {
    QString s = text;
    // The ampersand has to go before the quote is replaced, or the one in "&quot;" would be
    // removed too.
    for (const QChar c : {u'.', u'!', u'?', u'(', u')', u'&'}) s.remove(c);
    s.replace(u'"', u"&quot;"_s);
    for (const QChar c : {u'/', u'-', u'=', u',', u'%'}) s.remove(c);
    s.replace(u"  "_s, u" "_s);
    s.replace(u"   "_s, u" "_s);
    return s;
}

QStringList splitSearchText(const QString& cleaned, bool phrase) {
    if (phrase) return cleaned.isEmpty() ? QStringList() : QStringList{cleaned};
    return cleaned.split(u' ', Qt::SkipEmptyParts);
}

void appendIEntries(QStringList& words) {
    struct Swap {
        QChar from, to;
    };
    static constexpr Swap kSwaps[] = {{u'İ', u'i'}, {u'I', u'ı'}, {u'ı', u'I'}, {u'i', u'İ'}};
    // Fixed before the loop: appended entries are not expanded again, or "i" and "İ" would produce
    // each other without end.
    const qsizetype n = words.size();
    for (qsizetype i = 0; i < n; ++i) {
        for (const Swap& s : kSwaps) {
            if (words.at(i).contains(s.from)) {
                words.append(QString(words.at(i)).replace(s.from, s.to));
                break;
            }
        }
    }
}

bool onlyBlank(const QStringList& words) {
    for (const QString& w : words)
        if (!text::trimSpaces(w).isEmpty()) return false;
    return true;
}

}  // namespace lumora::search
