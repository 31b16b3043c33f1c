/*
 * Renders an SVG into a transparent square pixmap, and collects several such pixmaps into an icon.
 */
#include "ui/svgpicture.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace lumora {

QPixmap SvgPicture::pixmap(const QString& path, int size, double dpr) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid() || size <= 0) return {};
    const int device = static_cast<int>(std::lround(size * dpr));
    QPixmap pixmap(device, device);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, device, device));
    painter.end();
    // Set after painting, because the render rectangle above is in device pixels: size 32 at ratio
    // 1.5 paints 48 × 48.
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

QIcon SvgPicture::icon(const QString& path, const QList<int>& sizes) {
    QIcon icon;
    for (int size : sizes) {
        const QPixmap p = pixmap(path, size);
        // Sizes that fail are left out, so an unreadable file gives a null icon.
        if (!p.isNull()) icon.addPixmap(p);
    }
    return icon;
}

}  // namespace lumora
