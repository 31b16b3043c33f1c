#pragma once

#include <QString>

namespace lumora {
class KitaplarMDI;
}

namespace lumora::hitpages {

// The main window's signs of a long page build: the progress pair on the
// toolbar (label and bar) and the hourglass.
class MainProgress {
  public:
    // Hourglass on, label text, pair shown at the toolbar's right end, bar at 1.
    static void start(KitaplarMDI& mdi, const QString& label);
    static void label(KitaplarMDI& mdi, const QString& text);
    static void range(KitaplarMDI& mdi, int value, int maximum);
    // Pair hidden, label back to "Araştırılıyor...", bar at 1, default pointer.
    static void end(KitaplarMDI& mdi);
};

}  // namespace lumora::hitpages
