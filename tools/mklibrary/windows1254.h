#pragma once

#include <QByteArray>
#include <QStringView>

namespace lumora::mklibrary {

// Text in the Turkish Windows code page, as pages are served. A character
// the code page lacks becomes a numeric character reference, so nothing is lost.
QByteArray toWindows1254(QStringView text);

}  // namespace lumora::mklibrary
