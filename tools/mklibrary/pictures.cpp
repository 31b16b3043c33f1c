/*
 * Draws the button and the ornaments pixel by pixel or with QPainter shapes on opaque RGB images.
 * The ornaments start from a shared white canvas and use antialiasing around a moved or fixed
 * centre, while the button is built from whole-pixel rectangles and lines. Later shapes cover
 * earlier ones, so the drawing order is part of each picture. The button's caption comes from a
 * small glyph table instead of a system font.
 */
#include "mklibrary/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

using namespace Qt::StringLiterals;

namespace lumora::mklibrary {

namespace {

const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kCrimson(0x8E, 0x1B, 0x1B);
const QColor kGold(0xC9, 0xA2, 0x27);
const QColor kNavy(0x1F, 0x2F, 0x5C);

// A 1-pixel font for the six letters of "Yazdır"; rows from the cap line,
// lower-case letters start on row 2.
struct Glyph {
    QChar letter;
    // Rows may differ in length and the longest sets the glyph's width; an empty string leaves
    // that row blank.
    const char* rows[7];
};
const Glyph kGlyphs[] = {
    {u'Y', {"X...X", "X...X", ".X.X.", "..X..", "..X..", "..X..", "..X.."}},
    {u'a', {"", "", ".XXX.", "....X", ".XXXX", "X...X", ".XXXX"}},
    {u'z', {"", "", "XXXXX", "...X.", "..X..", ".X...", "XXXXX"}},
    {u'd', {"....X", "....X", ".XXXX", "X...X", "X...X", "X...X", ".XXXX"}},
    {u'ı', {"", "", "XX", ".X", ".X", ".X", "XXX"}},
    {u'r', {"", "", "X.XX", "XX..", "X...", "X...", "X..."}},
};

// Each glyph advances x by its width plus one blank column, and the final x is returned. "Yazdır"
// from 24 advances 6+6+6+6+4+5 and ends at 57. A character without a glyph draws nothing and takes
// no space, so new caption text needs new entries in kGlyphs.
int drawText(QPainter& p, const QString& text, int x, int top, const QColor& ink) {
    for (const QChar ch : text) {
        for (const Glyph& g : kGlyphs) {
            if (g.letter != ch) continue;
            int width = 0;
            for (int r = 0; r < 7; ++r) {
                const QByteArray row(g.rows[r]);
                width = qMax(width, int(row.size()));
                for (int c = 0; c < row.size(); ++c)
                    if (row.at(c) == 'X') p.fillRect(x + c, top + r, 1, 1, ink);
            }
            x += width + 1;
        }
    }
    return x;
}

QImage canvas(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill must come before any drawing.
    image.fill(kPaper);
    return image;
}

// Eight petals around a golden heart.
QImage rosette() {
    QImage image = canvas(48, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(24, 24);
    p.setPen(Qt::NoPen);
    // The petal is always drawn pointing up and the painter is turned 45 degrees per step; save
    // and restore keep the turns from adding up. Colours alternate, which closes evenly around the
    // ring because the count is even.
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.rotate(i * 45.0);
        QPainterPath petal;
        petal.moveTo(0, -4);
        petal.cubicTo(9, -10, 6, -20, 0, -22);
        petal.cubicTo(-6, -20, -9, -10, 0, -4);
        p.setBrush(i % 2 ? QColor(0xB8, 0x3A, 0x3A) : kCrimson);
        p.drawPath(petal);
        p.restore();
    }
    // Drawn after the petals to hide their inner ends, which start 4 units from the centre, inside
    // the 6.5 radius.
    p.setBrush(kGold);
    p.drawEllipse(QPointF(0, 0), 6.5, 6.5);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(0, 0), 2.5, 2.5);
    return image;
}

// An eight-pointed star of two squares with a ring inside.
QImage star() {
    QImage image = canvas(40, 40);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(20, 20);
    p.setPen(QPen(kGold, 1.5));
    p.setBrush(kNavy);
    QPolygonF points;
    // Even steps are the tips at radius 18.5, odd steps the notches at 11.5. The -90 turns the
    // first tip upwards, since y grows downwards: i = 0 gives (0, -18.5). The tips stay inside the
    // 20 units from centre to edge, with room for the pen.
    for (int i = 0; i < 16; ++i) {
        const double r = (i % 2) ? 11.5 : 18.5;
        const double a = qDegreesToRadians(i * 22.5 - 90.0);
        points << QPointF(r * qCos(a), r * qSin(a));
    }
    p.drawPolygon(points);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), 6.0, 6.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawEllipse(QPointF(0, 0), 2.5, 2.5);
    return image;
}

// A rule with a lozenge in the middle and dots that fade towards the ends.
QImage divider() {
    QImage image = canvas(240, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kGold, 1.0));
    p.drawLine(QPointF(14, 8), QPointF(104, 8));
    p.drawLine(QPointF(136, 8), QPointF(226, 8));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        // The radius shrinks from 2.2 to 1.0 while the pairs move outwards in steps of 28,
        // mirrored around x = 120: 110 and 130 first, 26 and 214 last.
        const double r = 2.2 - i * 0.4;
        p.setBrush(kCrimson);
        p.drawEllipse(QPointF(110 - i * 28, 8), r, r);
        p.drawEllipse(QPointF(130 + i * 28, 8), r, r);
    }
    // Comes after the dots, so it covers the edges of the innermost pair where they meet its tips
    // at 112 and 128.
    QPolygonF lozenge({QPointF(120, 1), QPointF(128, 8), QPointF(120, 15), QPointF(112, 8)});
    p.setBrush(kCrimson);
    p.drawPolygon(lozenge);
    p.setBrush(kGold);
    p.drawEllipse(QPointF(120, 8), 2.2, 2.2);
    return image;
}

}  // namespace

QImage Pictures::printButton() {
    QImage image(67, 17, QImage::Format_RGB32);
    QPainter p(&image);
    // A raised grey button with a one-pixel bevel.
    p.fillRect(image.rect(), QColor(0xD4, 0xD0, 0xC8));
    // A lighter upper half; the bevel lines drawn next cover its last column.
    p.fillRect(1, 1, 65, 7, QColor(0xE4, 0xE1, 0xDA));
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    // Both end points of these lines are painted, so the light edges stop at 65 and 15 and leave
    // column 66 and row 16 to the dark edges.
    p.drawLine(0, 0, 65, 0);
    p.drawLine(0, 0, 0, 15);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawLine(0, 16, 66, 16);
    p.drawLine(66, 0, 66, 16);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(1, 15, 65, 15);
    p.drawLine(65, 1, 65, 15);
    // The printer: paper in, body, paper out with two lines of print.
    const QColor ink(0x20, 0x20, 0x20);
    p.fillRect(7, 2, 8, 4, ink);
    // One pixel smaller than the ink on the left, right and top, which leaves an outline; the
    // bottom stays open where the sheet enters the body.
    p.fillRect(8, 3, 6, 3, kPaper);
    p.fillRect(4, 6, 14, 6, QColor(0x50, 0x50, 0x58));
    p.fillRect(5, 7, 12, 1, QColor(0x90, 0x90, 0x98));
    p.fillRect(15, 8, 1, 1, QColor(0x40, 0xC0, 0x40));
    p.fillRect(6, 10, 10, 5, ink);
    // Here the outline remains at the sides and bottom, and the open top overlaps the body, so the
    // sheet seems to come out of it.
    p.fillRect(7, 10, 8, 4, kPaper);
    p.fillRect(8, 11, 6, 1, QColor(0x70, 0x70, 0x70));
    p.fillRect(8, 13, 4, 1, QColor(0x70, 0x70, 0x70));
    // The caption, with a one-pixel shadow for weight.
    drawText(p, u"Yazdır"_s, 25, 5, QColor(0xFF, 0xFF, 0xFF));
    // Drawn second, one pixel up and left, so the letters lie over their shadow.
    drawText(p, u"Yazdır"_s, 24, 4, QColor(0x00, 0x00, 0x80));
    return image;
}

// The names become file names in the page folder, so a page that shows a picture must use the same
// spelling.
std::vector<std::pair<QString, QImage>> Pictures::ornaments() {
    return {{u"gul.gif"_s, rosette()}, {u"yildiz.gif"_s, star()}, {u"ayrac.gif"_s, divider()}};
}

}  // namespace lumora::mklibrary
