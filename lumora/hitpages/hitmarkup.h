#pragma once

#include <QString>

// The markup a hit page puts around every coloured occurrence, and the
// sixteen background colours the searched words take in turn.
namespace lumora::hitpages {

inline constexpr int kHitColourCount = 16;

// "#00FF00", "#00FFFF", ... for index 0 to 15 (taken modulo 16).
QString hitColour(int index);

// Name of the marker before the hit numbered `number`: "ggggittt" + number.
QString markerName(int number);

// What goes before a coloured occurrence: the anchor (first occurrence of a
// word only), the zero-size marker input and the opening font and span tags.
QString hitPrefix(bool firstOfWord, int number, int colour);

// What goes after it: "</font></span>".
QString hitSuffix();

}  // namespace lumora::hitpages
