#pragma once

#include <QDateTime>

namespace lumora::jetimport {

// A Jet date/time value: days since 1899-12-30 with the time of day as the
// fraction. Before that day the whole part counts back and the fraction
// still runs forward from midnight (-1.25 is 1899-12-29 06:00). The time is
// rounded to the millisecond. An infinite or NaN value gives an invalid
// QDateTime; a valid one is in UTC so that no time is moved by a time zone.
QDateTime jetDateTime(double value);

// The text form dates take in our databases: "yyyy-MM-dd" for a day with no
// time of day, else "yyyy-MM-ddTHH:mm:ss" with ".zzz" when the milliseconds
// are not zero.
QString storedDateText(const QDateTime& value);

}  // namespace lumora::jetimport
