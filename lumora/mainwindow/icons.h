#pragma once

#include <QIcon>
#include <QPixmap>
#include <QStringView>

// The program's pictures, drawn here with QPainter so they are sharp at any
// size: tree images ("Lumoraap", "Ac", "Acik", "Incele", "nd", "Bul"), the
// main toolbar's buttons by key, and the product logo ("logo").
namespace lumora {

class Icons {
  public:
    // The picture for a key; a null icon for an unknown key.
    static QIcon icon(QStringView key);
    static bool has(QStringView key);
    // The product logo at size × size logical pixels.
    static QPixmap logo(int size);
};

}  // namespace lumora
