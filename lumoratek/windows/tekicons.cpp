/*
 * Draws a named SVG resource once per size, so small and large icons each come from the vector
 * picture and not from scaling.
 */
#include "lumoratek/windows/tekicons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

namespace lumora::tek {

QIcon tekIcon(const QString& name) {
    QSvgRenderer svg(u":/lumoratek/icons/"_s + name + u".svg"_s);
    QIcon icon;
    // A missing or unreadable picture gives a null icon.
    if (!svg.isValid()) return icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        // A new pixmap's contents are undefined until filled.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        svg.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace lumora::tek
