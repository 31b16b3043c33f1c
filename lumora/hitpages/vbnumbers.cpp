/*
 * Reads whole numbers from text and rounds quotients, in integer arithmetic throughout.
 */
#include "hitpages/vbnumbers.h"

#include <limits>

namespace lumora::hitpages {

qint64 leadingNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == u' ') ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) negative = text.at(i++) == u'-';
    qint64 value = 0;
    for (; i < n && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        // Further digits are dropped, not wrapped: an overlong number yields its first 18 or 19
        // digits.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10) break;  // stays in range
        value = value * 10 + (text.at(i).unicode() - u'0');
    }
    return negative ? -value : value;
}

qint64 roundedQuotient(qint64 n, qint64 d) {
    qint64 q = n / d;
    const qint64 r2 = 2 * (n % d);
    // 5 / 2 stays at 2 because 2 is even, while 7 / 2 goes from 3 to 4.
    if (r2 > d || (r2 == d && q % 2 != 0)) ++q;
    return q;
}

}  // namespace lumora::hitpages
