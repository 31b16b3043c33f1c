/*
 * Reads single properties out of a Qt character format and reduces them to plain values, with a
 * "not set" answer that lets the caller write no code for them.
 */
#include "notebook/textstyle.h"

#include <QBrush>
#include <QStringList>

namespace lumora::notebook {

static constexpr QRgb rgbMask = 0xFFFFFF;

QRgb TextStyle::colour(const QTextCharFormat& f) {
    if (!f.hasProperty(QTextFormat::ForegroundBrush) || f.foreground().style() == Qt::NoBrush)
        return 0;
    // The mask drops alpha, so black also gives 0, the same as no colour.
    return f.foreground().color().rgb() & rgbMask;
}

std::optional<QRgb> TextStyle::background(const QTextCharFormat& f) {
    if (!f.hasProperty(QTextFormat::BackgroundBrush) || f.background().style() == Qt::NoBrush)
        return std::nullopt;
    const QColor c = f.background().color();
    // A fully transparent brush counts as none; a partly transparent one passes and loses its
    // alpha below.
    if (!c.isValid() || c.alpha() == 0) return std::nullopt;
    return c.rgb() & rgbMask;
}

QString TextStyle::family(const QTextCharFormat& f) {
    const QStringList families = f.property(QTextFormat::FontFamilies).toStringList();
    return families.isEmpty() ? QString() : families.first().trimmed();
}

qreal TextStyle::pointSize(const QTextCharFormat& f, const QFont& base) {
    // The order decides: a stored size wins over whatever size the format itself carries.
    if (f.hasProperty(storedSizeProperty)) return f.doubleProperty(storedSizeProperty);
    if (f.hasProperty(QTextFormat::FontPointSize)) return f.fontPointSize();
    if (f.hasProperty(QTextFormat::FontPixelSize))
        return f.intProperty(QTextFormat::FontPixelSize) * 0.75;
    if (f.hasProperty(QTextFormat::FontSizeAdjustment)) {
        // The scale of HTML font sizes 1 to 7; adjustment 0 is size 3.
        static constexpr qreal scale[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
        // Adjustment 1 gives step 3, so a 10-point base yields 1.2 * 10 = 12 points; values
        // outside -2 to 4 take the nearest end.
        const int step = qBound(0, f.intProperty(QTextFormat::FontSizeAdjustment) + 2, 6);
        // pointSizeF() is -1 for a font set in pixels; at 96 pixels per inch, 16 pixels are 12
        // points.
        const qreal basePoints =
            base.pointSizeF() > 0 ? base.pointSizeF() : base.pixelSize() * 0.75;
        return scale[step] * basePoints;
    }
    return 0;
}

}  // namespace lumora::notebook
