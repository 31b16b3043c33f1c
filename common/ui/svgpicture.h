#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

namespace lumora {

// SVG pictures drawn into pixmaps by Qt SVG itself, so no image-format
// plugin is needed at run time. A picture from a library's resources needs
// them registered first.
class SvgPicture {
  public:
    // The picture at size × size logical pixels for the device pixel ratio;
    // a null pixmap when the file cannot be read as SVG.
    static QPixmap pixmap(const QString& path, int size, double dpr = 1.0);
    // An icon holding the picture at each of the sizes.
    static QIcon icon(const QString& path, const QList<int>& sizes);
};

}  // namespace lumora
