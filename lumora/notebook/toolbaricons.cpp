/*
 * Draws the toolbar icons in code on a small transparent pixmap. The key picks one branch of
 * forKey(), which paints shapes directly or calls helpers for a sheet of paper, a letter, or a
 * letter above a colour bar. The helpers leave their pen, brush or font set on the painter, so a
 * branch that draws after one must set its own.
 */
#include "toolbaricons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace lumora::notebook {

namespace {

// The letter helpers follow this size, but the shapes in forKey() use fixed coordinates laid out
// for 24, so changing it alone would not scale them.
constexpr int side = 24;

// The outline cuts 5 units off the top right corner, so r has to be wider and taller than that.
void page(QPainter& p, const QRectF& r) {
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 5, r.top());
    path.lineTo(r.right(), r.top() + 5);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.2));
    p.setBrush(Qt::white);
    p.drawPath(path);
}

void letter(QPainter& p, const QString& text, const QColor& colour, bool bold, bool italic,
            bool underline) {
    QFont f = p.font();
    // A size in pixels keeps the letter in proportion to the pixmap whatever the screen's
    // resolution.
    f.setPixelSize(17);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QRect(0, 0, side, side - 3), Qt::AlignCenter, text);
}

void colourLetter(QPainter& p, const QColor& colour) {
    letter(p, u"A"_s, colour, true, false, false);
    // With side 24 the bar spans x 4 to 20 and y 19 to 23, one pixel clear of the bottom edge.
    p.fillRect(QRectF(4, side - 5, side - 8, 4), colour);
}

}  // namespace

QIcon ToolbarIcons::forKey(const QString& key) {
    QPixmap pixmap(side, side);
    // A new pixmap holds undefined pixels, so it must be filled before anything is painted.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (key == u"new") {
        page(p, QRectF(5, 2, 14, 20));
    } else if (key == u"open") {
        p.setPen(QPen(QColor(0x8a, 0x6d, 0x1e), 1.2));
        p.setBrush(QColor(0xf2, 0xc9, 0x4c));
        p.drawRect(QRectF(2, 6, 20, 14));
        p.drawRect(QRectF(2, 4, 8, 3));
    } else if (key == u"save") {
        p.setPen(QPen(QColor(0x1f, 0x3f, 0x7a), 1.2));
        p.setBrush(QColor(0x3b, 0x6e, 0xc4));
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 7));
        p.fillRect(QRectF(7, 14, 10, 7), QColor(0xdd, 0xdd, 0xdd));
    } else if (key == u"cut") {
        letter(p, u"\u2702"_s, QColor(0x33, 0x33, 0x33), false, false, false);
    } else if (key == u"copy") {
        page(p, QRectF(3, 2, 12, 15));
        // Drawn second, this sheet covers the overlapping corner of the first and appears in
        // front.
        page(p, QRectF(9, 7, 12, 15));
    } else if (key == u"paste") {
        p.setPen(QPen(QColor(0x6b, 0x4a, 0x22), 1.2));
        p.setBrush(QColor(0xb9, 0x85, 0x46));
        p.drawRoundedRect(QRectF(3, 4, 15, 18), 2, 2);
        p.fillRect(QRectF(7, 2, 7, 4), QColor(0x88, 0x88, 0x88));
        page(p, QRectF(10, 9, 11, 13));
    } else if (key == u"print") {
        page(p, QRectF(7, 2, 10, 8));
        p.setPen(QPen(QColor(0x44, 0x44, 0x44), 1.2));
        p.setBrush(QColor(0x99, 0x99, 0x99));
        p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 15, 12, 7));
    } else if (key == u"bold") {
        letter(p, u"K"_s, Qt::black, true, false, false);
    } else if (key == u"italic") {
        letter(p, u"T"_s, Qt::black, false, true, false);
    } else if (key == u"underline") {
        letter(p, u"A"_s, Qt::black, false, false, true);
    } else if (key == u"kirmizi") {
        colourLetter(p, QColor(255, 0, 0));
    } else if (key == u"mavi") {
        colourLetter(p, QColor(0, 0, 255));
    } else if (key == u"yesil") {
        colourLetter(p, QColor(0, 255, 0));
    } else if (key == u"siyah") {
        colourLetter(p, Qt::black);
    }
    // Painting must end before the pixmap is handed to the icon. An unknown key arrives here with
    // nothing drawn and gives a blank icon, not a null one.
    p.end();
    return QIcon(pixmap);
}

}  // namespace lumora::notebook
