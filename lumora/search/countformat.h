#pragma once

#include <QLocale>
#include <QString>

namespace lumora::search {

// A count in the form "#,##0": thousands grouped by the locale, no decimals
// (Turkish by default: 1234 gives "1.234").
QString formatCount(qint64 n);
QString formatCount(qint64 n, const QLocale& locale);

}  // namespace lumora::search
