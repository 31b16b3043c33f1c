/*
 * Sets the help window's right edge 120 twips inside the main frame's, 20 twips below its top.
 */
#include "help/helpplacement.h"

#include "ui/twips.h"

namespace lumora {

QPoint HelpPlacement::topLeft(const QRect& mainFrame, int ownWidth, double dpi) {
    return {mainFrame.left() + mainFrame.width() - ownWidth - ui::twipsToPixels(120, dpi),
            mainFrame.top() + ui::twipsToPixels(20, dpi)};
}

}  // namespace lumora
