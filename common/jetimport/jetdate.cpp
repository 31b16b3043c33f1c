/*
 * Converts Jet's day numbers to QDateTime and on to the text that is stored.
 */
#include "jetimport/jetdate.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace lumora::jetimport {

namespace {
constexpr qint64 msPerDay = 86'400'000;
}

QDateTime jetDateTime(double value) {
    // The size limit also keeps the cast to whole days in range.
    if (!std::isfinite(value) || std::fabs(value) > 1e8) return {};
    const double whole = std::trunc(value);
    // For -1.25 the whole part is -1 and the remaining 0.25 gives 21,600,000 ms, which is 06:00.
    qint64 ms = std::llround(std::fabs(value - whole) * double(msPerDay));
    QDate day = QDate(1899, 12, 30).addDays(qint64(whole));
    // 0.999999999 rounds to 86,400,000 ms, which QTime would reject as out of range.
    if (ms >= msPerDay) {  // rounded up to the next midnight
        ms -= msPerDay;
        day = day.addDays(1);
    }
    return QDateTime(day, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
}

QString storedDateText(const QDateTime& value) {
    const QTime t = value.time();
    if (t.msecsSinceStartOfDay() == 0) return value.date().toString(u"yyyy-MM-dd"_s);
    return value.toString(t.msec() ? u"yyyy-MM-ddTHH:mm:ss.zzz"_s : u"yyyy-MM-ddTHH:mm:ss"_s);
}

}  // namespace lumora::jetimport
