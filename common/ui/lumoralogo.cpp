/*
 * Names the two SVG resources and renders them through SvgPicture. The methods that draw register
 * the resources first; logoPath and iconPath do not, so code that opens those paths itself must
 * call ensureUiResources before.
 */
#include "ui/lumoralogo.h"

#include "ui/svgpicture.h"
#include "ui/uiresources.h"

using namespace Qt::StringLiterals;

namespace lumora {

QString LumoraLogo::logoPath() {
    return u":/lumora/ui/lumora-logo.svg"_s;
}

QString LumoraLogo::iconPath() {
    return u":/lumora/ui/lumora-icon.svg"_s;
}

QPixmap LumoraLogo::logo(int size, double dpr) {
    ensureUiResources();
    return SvgPicture::pixmap(logoPath(), size, dpr);
}

QPixmap LumoraLogo::iconPicture(int size, double dpr) {
    ensureUiResources();
    return SvgPicture::pixmap(iconPath(), size, dpr);
}

QIcon LumoraLogo::icon() {
    ensureUiResources();
    return SvgPicture::icon(iconPath(), {16, 22, 24, 32, 48, 64, 128, 256});
}

}  // namespace lumora
