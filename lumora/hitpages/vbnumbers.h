#pragma once

#include <QString>

// Number conversions the pages share with the rest of the program's forms.
namespace lumora::hitpages {

// The number a text starts with, after leading spaces (an optional sign,
// then digits); 0 when it starts with anything else. "12abc" gives 12.
qint64 leadingNumber(const QString& text);

// The whole number nearest to n / d for d > 0; a half goes to the even
// neighbour.
qint64 roundedQuotient(qint64 n, qint64 d);

}  // namespace lumora::hitpages
