#pragma once

#include <QString>
#include <ostream>

// GoogleTest shows QString values in failure messages as their text in
// quotes. Global, beside QString, so that the printer finds it.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
