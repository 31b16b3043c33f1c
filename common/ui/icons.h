#pragma once

#include <QIcon>
#include <QPixmap>
#include <QStringView>

// The program's pictures, drawn here with QPainter so they are sharp at any
// size: tree images ("Lumoraap", "Ac", "Acik", "Incele", "nd", "Bul") and the
// buttons of the main window's and the notebook's toolbars by key. The logo
// is LumoraLogo's.
namespace lumora {

class Icons {
  public:
    // The picture for a key; a null icon for an unknown key.
    static QIcon icon(QStringView key);
    static bool has(QStringView key);
};

}  // namespace lumora
