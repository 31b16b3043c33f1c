/*
 * Converts lengths by the DPI; at 96 DPI one pixel is 15 twips.
 */
#include "ui/twips.h"

#include <cmath>

namespace lumora::ui {

int twipsToPixels(double twips, double dpi) {
    return int(std::lround(twips * dpi / 1440.0));
}

int pixelsToTwips(double pixels, double dpi) {
    return dpi > 0 ? int(std::lround(pixels * 1440.0 / dpi)) : 0;
}

}  // namespace lumora::ui
