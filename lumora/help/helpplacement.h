#pragma once

#include <QPoint>
#include <QRect>

namespace lumora {

// Where the help window goes, worked out in twips and shown in pixels.
class HelpPlacement {
  public:
    // The help window's top-left corner at the top right of the main window:
    // left = main width − own width − 120 twips, top = 20 twips, both from the
    // main window's frame (screen coordinates).
    static QPoint topLeft(const QRect& mainFrame, int ownWidth, double dpi);
};

}  // namespace lumora
