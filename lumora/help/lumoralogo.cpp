/*
 * Pairs each SVG resource with its sizes: the logo at one requested size and pixel ratio, the icon
 * at eight fixed sizes.
 */
#include "lumoralogo.h"

#include "svgpicture.h"

using namespace Qt::StringLiterals;

namespace lumora {

QString LumoraLogo::logoPath() {
    return u":/lumora/help/lumora-logo.svg"_s;
}

QString LumoraLogo::iconPath() {
    return u":/lumora/help/lumora-icon.svg"_s;
}

QPixmap LumoraLogo::logo(int size, double dpr) {
    return SvgPicture::pixmap(logoPath(), size, dpr);
}

QIcon LumoraLogo::icon() {
    return SvgPicture::icon(iconPath(), {16, 22, 24, 32, 48, 64, 128, 256});
}

}  // namespace lumora
