/*
 * Converts twips, 1440 to the inch, to whole pixels: at 96 dpi, 120 twips give 8 and 20 give 1.
 */
#include "helpplacement.h"

#include <cmath>

namespace lumora {

int HelpPlacement::toPixels(int twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

QPoint HelpPlacement::topLeft(const QRect& mainFrame, int ownWidth, double dpi) {
    return {mainFrame.left() + mainFrame.width() - ownWidth - toPixels(120, dpi),
            mainFrame.top() + toPixels(20, dpi)};
}

}  // namespace lumora
