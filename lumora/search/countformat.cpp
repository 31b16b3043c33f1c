/*
 * Turns a count into text with grouped thousands through QLocale, clearing the option that omits
 * separators on a copy, so the caller's locale stays unchanged.
 */
#include "search/countformat.h"

namespace lumora::search {

QString formatCount(qint64 n) {
    static const QLocale turkish = [] {
        QLocale l(QLocale::Turkish, QLocale::Turkey);
        l.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
        return l;
    }();
    return turkish.toString(n);
}

QString formatCount(qint64 n, const QLocale& locale) {
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
    return l.toString(n);
}

}  // namespace lumora::search
