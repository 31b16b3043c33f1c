#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace lumora {

// The program's logo: an open book giving off light on a dark blue tile.
// The logo carries the name "Lumora" under the book; the icon is the book
// alone, for window icons and small sizes.
class LumoraLogo {
  public:
    static QString logoPath();  // ":/lumora/help/lumora-logo.svg"
    static QString iconPath();  // ":/lumora/help/lumora-icon.svg"
    // The logo with the name, size × size logical pixels.
    static QPixmap logo(int size, double dpr = 1.0);
    // The program icon at 16 to 256 pixels.
    static QIcon icon();
};

}  // namespace lumora
