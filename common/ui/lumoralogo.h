#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace lumora {

// The program's logo: an open book giving off light on a dark blue tile.
// The logo carries the name "Lumora" under the book; the icon is the book
// alone, for window icons and small sizes. Every window shows the logo
// from these two pictures.
class LumoraLogo {
  public:
    static QString logoPath();  // ":/lumora/ui/lumora-logo.svg"
    static QString iconPath();  // ":/lumora/ui/lumora-icon.svg"
    // The logo with the name, size × size logical pixels.
    static QPixmap logo(int size, double dpr = 1.0);
    // The program icon at 16 to 256 pixels.
    static QIcon icon();
    // The icon's picture alone at size × size logical pixels.
    static QPixmap iconPicture(int size, double dpr = 1.0);
};

}  // namespace lumora
