#pragma once

#include <QString>

namespace lumora::text {

// Spaces (only U+0020) removed at both ends; tabs and other white space stay.
QString trimSpaces(const QString& s);

}  // namespace lumora::text
