/*
 * Two indexes close in from the ends; for all-space text they meet, giving an empty result.
 */
#include "text/trimspaces.h"

namespace lumora::text {

QString trimSpaces(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == u' ') ++a;
    while (b > a && s.at(b - 1) == u' ') --b;
    return s.mid(a, b - a);
}

}  // namespace lumora::text
