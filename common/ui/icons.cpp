/*
 * Maps string keys to small drawing functions and wraps the chosen one in an icon engine that
 * paints on demand. Icons::icon finds the Drawing in a shared table and gives a copy to a
 * PaintedIconEngine; when Qt asks for a picture, the engine calls paintScaled, which fits the
 * drawing's grid into the target rectangle and runs the function. The drawing functions therefore
 * work in grid units and know nothing of the real size. Within each one the order of calls
 * matters, since later shapes cover earlier ones.
 */
#include "ui/icons.h"

#include <QHash>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <functional>

using namespace Qt::StringLiterals;

namespace lumora {

namespace {

// Every picture is drawn on a grid (32 × 32 unless said) and scaled to the
// size asked for.
using Draw = void (*)(QPainter&);

// Shared by both topic pictures: line colours the outline and text colours the ruled lines, so a
// caller can make the same sheet strong or pale.
void pageShape(QPainter& p, const QColor& line, const QColor& text) {
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(20, 3);
    page.lineTo(26, 9);
    page.lineTo(26, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.setPen(QPen(line, 1.2));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawPath(page);
    // The path stays open: filling closes it into a triangle, while the pen draws just the two
    // inner edges. The slanted edge already belongs to the page outline.
    QPainterPath fold;
    fold.moveTo(20, 3);
    fold.lineTo(20, 9);
    fold.lineTo(26, 9);
    p.setBrush(QColor(0xDD, 0xE3, 0xEA));
    p.drawPath(fold);
    p.setPen(QPen(text, 1.6, Qt::SolidLine, Qt::RoundCap));
    // The last line stops at 18 instead of 22.5, like the end of a paragraph.
    for (int y : {13, 17, 21, 25}) p.drawLine(QPointF(10.5, y), QPointF(y == 25 ? 18 : 22.5, y));
}

void closedBook(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF3, 0xEA, 0xD2));
    // The page block goes first and reaches x = 27, while the cover drawn over it ends at 24. The
    // strip left between them shows as page edges, and the two thin lines fall there.
    p.drawRoundedRect(QRectF(10, 5, 17, 24), 1.5, 1.5);
    p.setPen(QPen(QColor(0xC9, 0xBB, 0x98), 0.8));
    for (double x : {24.5, 25.8}) p.drawLine(QPointF(x, 6.5), QPointF(x, 27.5));
    QLinearGradient g(5, 0, 25, 0);
    g.setColorAt(0, QColor(0x6E, 0x1F, 0x1F));
    g.setColorAt(1, QColor(0xA8, 0x3A, 0x32));
    p.setPen(QPen(QColor(0x52, 0x16, 0x16), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(5, 3, 19, 25), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x52, 0x16, 0x16));
    // A darker band along the left edge of the cover, inset by half the pen width so that the
    // outline stays whole.
    p.drawRect(QRectF(5.5, 3.5, 3, 24));
    p.setPen(QPen(QColor(0xE8, 0xC1, 0x5A), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 10), QPointF(20.5, 10));
    p.drawLine(QPointF(13, 13.5), QPointF(19.5, 13.5));
}

void openBook(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6E, 0x1F, 0x1F));
    QPainterPath cover;
    cover.moveTo(1.5, 9);
    cover.lineTo(16, 11);
    cover.lineTo(30.5, 9);
    cover.lineTo(30.5, 27);
    cover.lineTo(16, 29);
    cover.lineTo(1.5, 27);
    cover.closeSubpath();
    p.drawPath(cover);
    p.setPen(QPen(QColor(0xB7, 0xA9, 0x86), 0.9));
    p.setBrush(QColor(0xFB, 0xF5, 0xE4));
    // Both pages come from one set of numbers mirrored about x = 16: an offset of 13 gives x = 3
    // for side -1 and x = 29 for side 1.
    for (int side : {-1, 1}) {
        QPainterPath page;
        page.moveTo(16, 9.5);
        page.cubicTo(16 + side * 5, 6, 16 + side * 9, 5.5, 16 + side * 13, 6.5);
        page.lineTo(16 + side * 13, 25);
        page.cubicTo(16 + side * 9, 24, 16 + side * 5, 24.5, 16, 27.5);
        page.closeSubpath();
        p.drawPath(page);
        p.setPen(QPen(QColor(0x8C, 0x97, 0xA5), 1.1, Qt::SolidLine, Qt::RoundCap));
        for (double y : {11.5, 15.0, 18.5, 22.0})
            p.drawLine(QPointF(16 + side * 3.5, y), QPointF(16 + side * 10.5, y - 1.2));
        // The text lines changed the pen, so the outline pen is put back for the second page. The
        // brush was not touched and still holds the paper colour.
        p.setPen(QPen(QColor(0xB7, 0xA9, 0x86), 0.9));
    }
}

void topicUnread(QPainter& p) {
    pageShape(p, QColor(0x5E, 0x6B, 0x7A), QColor(0x4A, 0x78, 0xB0));
}

void topicRead(QPainter& p) {
    // The same sheet in paler colours, so that the badge stands out. The badge lies over the lower
    // right corner and reaches x = 30 and y = 30.5, still inside the grid before its outline is
    // added.
    pageShape(p, QColor(0x8C, 0x96, 0xA2), QColor(0xB4, 0xC2, 0xD2));
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(QColor(0x2E, 0x9E, 0x4F));
    p.drawEllipse(QPointF(22.5, 23), 7.5, 7.5);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath check;
    check.moveTo(18.8, 23.2);
    check.lineTo(21.5, 26);
    check.lineTo(26.3, 20);
    p.drawPath(check);
}

void author(QPainter& p) {
    QRadialGradient g(QPointF(12, 11), 18);
    g.setColorAt(0, QColor(0x2F, 0x5D, 0x8C));
    g.setColorAt(1, QColor(0x14, 0x2F, 0x52));
    p.setPen(QPen(QColor(0xD9, 0xA7, 0x2E), 2));
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
    // A quill: the vane, then its shaft.
    QPainterPath vane;
    vane.moveTo(10, 24);
    // Two curves share their end points: the first runs from the lower left to the tip, the second
    // comes back along the other edge, which leaves a narrow leaf shape.
    vane.cubicTo(11, 14, 17, 8, 24.5, 6.5);
    vane.cubicTo(23, 14, 18, 20, 10, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF6, 0xF1, 0xE3));
    p.drawPath(vane);
    p.setPen(QPen(QColor(0xD9, 0xA7, 0x2E), 1.3, Qt::SolidLine, Qt::RoundCap));
    // Drawn after the vane to lie on top of it, and started at (8, 26.5), beyond the vane's lower
    // end, so that a bare point sticks out.
    p.drawLine(QPointF(8, 26.5), QPointF(21, 10.5));
}

void magnifier(QPainter& p) {
    p.setPen(QPen(QColor(0x6B, 0x45, 0x22), 4.5, Qt::SolidLine, Qt::RoundCap));
    // The handle comes before the lens, whose rim then hides the handle's round inner end.
    p.drawLine(QPointF(19.5, 19.5), QPointF(28, 28));
    QRadialGradient g(QPointF(10, 10), 12);
    g.setColorAt(0, QColor(0xE9, 0xF5, 0xFF));
    g.setColorAt(1, QColor(0xA9, 0xD2, 0xF2));
    p.setPen(QPen(QColor(0x1F, 0x4E, 0x86), 3));
    p.setBrush(g);
    p.drawEllipse(QPointF(13, 13), 9, 9);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Qt takes arc angles in sixteenths of a degree, counterclockwise from three o'clock. This one
    // runs from 100° to 170°, a glint at the upper left of the glass.
    p.drawArc(QRectF(8, 8, 10, 10), 100 * 16, 70 * 16);
}

void books(QPainter& p) {
    // One book: its rectangle and its cover colour. The outline is derived from the colour, so
    // another book needs one more entry and no new drawing code.
    struct Spine {
        QRectF r;
        QColor c;
    };
    // Tops and widths differ, but top plus height is 29 for all three (8 + 21, 4 + 25, 10 + 19),
    // so the books stand level on the shelf line at 29.5.
    const Spine spines[] = {{QRectF(3, 8, 7, 21), QColor(0x9E, 0x2F, 0x2A)},
                            {QRectF(11, 4, 8, 25), QColor(0x26, 0x5A, 0x9B)},
                            {QRectF(20, 10, 8, 19), QColor(0x2E, 0x7D, 0x45)}};
    for (const auto& s : spines) {
        p.setPen(QPen(s.c.darker(150), 1));
        p.setBrush(s.c);
        p.drawRoundedRect(s.r, 1.2, 1.2);
        p.setPen(QPen(QColor(0xE8, 0xC1, 0x5A), 1.4));
        p.drawLine(QPointF(s.r.left() + 1.5, s.r.top() + 3),
                   QPointF(s.r.right() - 1.5, s.r.top() + 3));
        p.drawLine(QPointF(s.r.left() + 1.5, s.r.bottom() - 3),
                   QPointF(s.r.right() - 1.5, s.r.bottom() - 3));
    }
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.5));
    p.drawLine(QPointF(1.5, 29.5), QPointF(30.5, 29.5));
}

void contentPage(QPainter& p) {
    p.setPen(QPen(QColor(0x4B, 0x55, 0x63), 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3.5, 4.5, 25, 23), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x22, 0x22, 0x22));
    // Inset by 0.6, half the outline's width, on the left, top and right, so the dark bar does not
    // paint over the frame.
    p.drawRect(QRectF(4.1, 5.1, 23.8, 4.5));
    p.setPen(QPen(QColor(0x4A, 0x78, 0xB0), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (double y : {14.0, 18.0, 22.0}) p.drawLine(QPointF(8, y), QPointF(y == 22 ? 18 : 24, y));
}

void scissors(QPainter& p) {
    p.setPen(QPen(QColor(0x70, 0x78, 0x84), 2.2, Qt::SolidLine, Qt::RoundCap));
    // The blades cross at x = 16, the middle of the grid, and end at y = 20, level with the tops
    // of the two rings (24.5 - 4.5).
    p.drawLine(QPointF(10, 20), QPointF(23, 3));
    p.drawLine(QPointF(22, 20), QPointF(9, 3));
    p.setPen(QPen(QColor(0xC0, 0x39, 0x2B), 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 24.5), 4.5, 4.5);
    p.drawEllipse(QPointF(24, 24.5), 4.5, 4.5);
}

void copyPages(QPainter& p) {
    // The second sheet is shifted by (8, 7) and filled white, so it hides the overlapped part of
    // the first. Its far corner lands at (27, 29), inside the grid.
    for (const QPointF off : {QPointF(0, 0), QPointF(8, 7)}) {
        p.setPen(QPen(QColor(0x4B, 0x55, 0x63), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4 + off.x(), 3 + off.y(), 15, 19));
        p.setPen(QPen(QColor(0x4A, 0x78, 0xB0), 1.4, Qt::SolidLine, Qt::RoundCap));
        for (double y : {8.0, 12.0, 16.0})
            p.drawLine(QPointF(7 + off.x(), y + off.y()), QPointF(16 + off.x(), y + off.y()));
    }
}

void clipboard(QPainter& p) {
    p.setPen(QPen(QColor(0x6B, 0x45, 0x22), 1.2));
    p.setBrush(QColor(0xB5, 0x83, 0x4C));
    p.drawRoundedRect(QRectF(5, 5, 22, 25), 2.5, 2.5);
    p.setPen(QPen(QColor(0x4B, 0x55, 0x63), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 9, 15, 18));
    p.setPen(QPen(QColor(0x4A, 0x78, 0xB0), 1.4, Qt::SolidLine, Qt::RoundCap));
    for (double y : {14.0, 18.0, 22.0}) p.drawLine(QPointF(11, y), QPointF(21, y));
    p.setPen(QPen(QColor(0x55, 0x5B, 0x63), 1));
    p.setBrush(QColor(0xB8, 0xBE, 0xC6));
    // The clip comes last because it straddles the board's top edge at y = 5 and has to cover the
    // outline there.
    p.drawRoundedRect(QRectF(11, 2.5, 10, 5), 1.5, 1.5);
}

void notebook(QPainter& p) {
    p.setPen(QPen(QColor(0x8A, 0x6D, 0x12), 1.2));
    p.setBrush(QColor(0xFF, 0xE0, 0x6B));
    p.drawRoundedRect(QRectF(4, 4, 19, 25), 1.5, 1.5);
    p.setPen(QPen(QColor(0xB0, 0x8A, 0x1A), 1.2));
    for (double y : {11.0, 15.0, 19.0, 23.0}) p.drawLine(QPointF(7, y), QPointF(20, y));
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.6));
    for (double x : {8.0, 12.0, 16.0, 20.0}) p.drawLine(QPointF(x - 1, 2.5), QPointF(x - 1, 6));
    // Pencil across the page.
    p.save();
    // From here to the restore the pencil has its own upright coordinates, with the origin at (23,
    // 20). The 45° turn is clockwise, so the tip at (0, 9) lands near (16.6, 26.4), pointing down
    // and left onto the page.
    p.translate(23, 20);
    p.rotate(45);
    p.setPen(QPen(QColor(0x5A, 0x3A, 0x10), 0.9));
    p.setBrush(QColor(0xF2, 0x9D, 0x25));
    p.drawRect(QRectF(-3, -11, 6, 15));
    QPainterPath tip;
    tip.moveTo(-3, 4);
    tip.lineTo(3, 4);
    tip.lineTo(0, 9);
    tip.closeSubpath();
    p.setBrush(QColor(0xF1, 0xD7, 0xA8));
    p.drawPath(tip);
    p.restore();
}

void printer(QPainter& p) {
    p.setPen(QPen(QColor(0x4B, 0x55, 0x63), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 9));
    p.setBrush(QColor(0x8E, 0x99, 0xA6));
    // The body covers the lower end of the sheet above it, which then seems to go into the
    // printer. The second sheet is drawn after the body and overlaps it from y = 19 to 23, so it
    // seems to come out.
    p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 19, 14, 10));
    p.setPen(QPen(QColor(0x4A, 0x78, 0xB0), 1.2));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(19, 26));
}

// Despite its name, baseline is the bottom of the text box: AlignBottom puts the font's descent
// above it, so the foot of the letter sits somewhat higher.
void letterA(QPainter& p, int pixel, double baseline) {
    QFont f(u"DejaVu Serif"_s);
    f.setBold(true);
    // A pixel size counts in grid units here and scales with the painter; a point size would also
    // depend on the device's DPI. If the family is not installed, Qt picks another font and the
    // letter's shape changes.
    f.setPixelSize(pixel);
    p.setFont(f);
    p.setPen(QColor(0x1F, 0x2A, 0x3A));
    p.drawText(QRectF(0, 0, 32, baseline), Qt::AlignHCenter | Qt::AlignBottom, u"A"_s);
}
void bigA(QPainter& p) {
    letterA(p, 30, 31);
}
void smallA(QPainter& p) {
    letterA(p, 16, 27);
}

void newWindow(QPainter& p) {
    p.setPen(QPen(QColor(0x2B, 0x3A, 0x4D), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 4.5, 22, 19));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x26, 0x5A, 0x9B));
    p.drawRect(QRectF(3, 5, 21, 4.5));
    p.setBrush(QColor(0x2E, 0x9E, 0x4F));
    // The badge has its centre at (23.5, 23.5) and covers the window's corner; the arms of the
    // plus run 4 units each way from that same centre.
    p.drawEllipse(QPointF(23.5, 23.5), 7, 7);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(23.5, 19.5), QPointF(23.5, 27.5));
    p.drawLine(QPointF(19.5, 23.5), QPointF(27.5, 23.5));
}

void arrow(QPainter& p, bool up) {
    p.save();
    if (!up) {
        // The two calls together map y to 32 - y, so the tip at y = 3 moves to 29. The gradient is
        // mirrored along with the path, which keeps its light end at the tip in both directions.
        p.translate(0, 32);
        p.scale(1, -1);
    }
    QPainterPath a;
    a.moveTo(16, 3);
    a.lineTo(29, 16);
    a.lineTo(21, 16);
    a.lineTo(21, 29);
    a.lineTo(11, 29);
    a.lineTo(11, 16);
    a.lineTo(3, 16);
    a.closeSubpath();
    QLinearGradient g(0, 3, 0, 29);
    g.setColorAt(0, QColor(0x4F, 0x95, 0xE0));
    g.setColorAt(1, QColor(0x1F, 0x5A, 0xA6));
    p.setPen(QPen(QColor(0x17, 0x3F, 0x75), 1.2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(a);
    p.restore();
}
void arrowUp(QPainter& p) {
    arrow(p, true);
}
void arrowDown(QPainter& p) {
    arrow(p, false);
}

// The notebook's own buttons, drawn on a 24 × 24 grid.
namespace notebookgrid {

constexpr int side = 24;

// A sheet filling r with its top right corner cut off by 5 units; r must be wider and taller than
// that for the outline to keep its shape.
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
    // Starts from the painter's current font, so the family is whatever the painter carries. The
    // three style flags are set whether true or false, and nothing from an earlier font shows
    // through.
    QFont f = p.font();
    f.setPixelSize(17);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    p.setFont(f);
    p.setPen(colour);
    // The box ends 3 units above the grid's bottom, which moves the letter's centre from 12 up to
    // 10.5 and leaves room for an underline or a colour bar.
    p.drawText(QRect(0, 0, side, side - 3), Qt::AlignCenter, text);
}

void colourLetter(QPainter& p, const QColor& colour) {
    letter(p, u"A"_s, colour, true, false, false);
    // The bar spans x = 4 to 20 and y = 19 to 23. It is painted after the letter and in the same
    // colour.
    p.fillRect(QRectF(4, side - 5, side - 8, 4), colour);
}

void newNote(QPainter& p) {
    page(p, QRectF(5, 2, 14, 20));
}
void openNotes(QPainter& p) {
    p.setPen(QPen(QColor(0x8a, 0x6d, 0x1e), 1.2));
    p.setBrush(QColor(0xf2, 0xc9, 0x4c));
    p.drawRect(QRectF(2, 6, 20, 14));
    // The folder's tab overlaps the top edge of the body by one unit, so the two rectangles read
    // as one shape.
    p.drawRect(QRectF(2, 4, 8, 3));
}
void saveNotes(QPainter& p) {
    p.setPen(QPen(QColor(0x1f, 0x3f, 0x7a), 1.2));
    p.setBrush(QColor(0x3b, 0x6e, 0xc4));
    p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 3, 10, 7));
    p.fillRect(QRectF(7, 14, 10, 7), QColor(0xdd, 0xdd, 0xdd));
}
void bold(QPainter& p) {
    letter(p, u"K"_s, Qt::black, true, false, false);
}
void italic(QPainter& p) {
    letter(p, u"T"_s, Qt::black, false, true, false);
}
void underline(QPainter& p) {
    letter(p, u"A"_s, Qt::black, false, false, true);
}
void red(QPainter& p) {
    colourLetter(p, QColor(255, 0, 0));
}
void blue(QPainter& p) {
    colourLetter(p, QColor(0, 0, 255));
}
void green(QPainter& p) {
    colourLetter(p, QColor(0, 255, 0));
}
void black(QPainter& p) {
    colourLetter(p, Qt::black);
}

}  // namespace notebookgrid

// A drawing and the side of the grid it is drawn on.
struct Drawing {
    Draw draw;
    double grid = 32;
};

// One table for every toolbar: the keys the main window's and the notebook's
// toolbars share (cut, copy, paste, print) are drawn once.
const QHash<QString, Drawing>& drawings() {
    // Built on the first lookup and kept until the program ends. Keys match exactly, letter case
    // included: "New" is the window picture and "new" the notebook's blank sheet.
    static const QHash<QString, Drawing> map = {
        {u"Lumoraap"_s, {closedBook}},
        {u"Ac"_s, {openBook}},
        {u"Acik"_s, {topicUnread}},
        {u"Incele"_s, {topicRead}},
        {u"nd"_s, {author}},
        {u"Bul"_s, {magnifier}},
        {u"tlbtn_Kitap"_s, {books}},
        {u"tlbtn_Arama"_s, {magnifier}},
        {u"tlbtn_Icerik"_s, {contentPage}},
        {u"cut"_s, {scissors}},
        {u"copy"_s, {copyPages}},
        {u"paste"_s, {clipboard}},
        {u"not"_s, {notebook}},
        {u"print"_s, {printer}},
        {u"buyult"_s, {bigA}},
        {u"kucult"_s, {smallA}},
        {u"New"_s, {newWindow}},
        {u"Up"_s, {arrowUp}},
        {u"Down"_s, {arrowDown}},
        {u"new"_s, {notebookgrid::newNote, notebookgrid::side}},
        {u"open"_s, {notebookgrid::openNotes, notebookgrid::side}},
        {u"save"_s, {notebookgrid::saveNotes, notebookgrid::side}},
        {u"bold"_s, {notebookgrid::bold, notebookgrid::side}},
        {u"italic"_s, {notebookgrid::italic, notebookgrid::side}},
        {u"underline"_s, {notebookgrid::underline, notebookgrid::side}},
        {u"kirmizi"_s, {notebookgrid::red, notebookgrid::side}},
        {u"mavi"_s, {notebookgrid::blue, notebookgrid::side}},
        {u"yesil"_s, {notebookgrid::green, notebookgrid::side}},
        {u"siyah"_s, {notebookgrid::black, notebookgrid::side}},
    };
    return map;
}

// Fits the grid into the largest centred square of rect. A 48 × 32 rectangle gives side 32 and an
// 8 pixel shift to the right; a 32 grid is then drawn at scale 1, a 24 grid at 4/3. The save and
// restore pair keeps pens, fonts and transforms of the drawing away from the caller.
void paintScaled(const Drawing& drawing, QPainter& p, const QRect& rect) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double side = std::min(rect.width(), rect.height());
    // Moves before scaling, so the offset counts in the caller's units and not in grid units.
    p.translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
    p.scale(side / drawing.grid, side / drawing.grid);
    drawing.draw(p);
    p.restore();
}

// Paints its drawing at whatever size and mode the icon is asked for; a
// disabled button gets a faded copy.
class PaintedIconEngine : public QIconEngine {
  public:
    explicit PaintedIconEngine(const Drawing& drawing) : drawing_(drawing) {}
    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // Set before paintScaled saves the painter, so its restore leaves the fading in place;
        // that is why full opacity is set by hand afterwards.
        if (mode == QIcon::Disabled) p->setOpacity(0.35);
        paintScaled(drawing_, *p, rect);
        p->setOpacity(1);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // The pixmap has size × scale device pixels, but once the ratio is set the painter works
        // in logical units, so paint gets the unscaled size. A 24 × 24 request at scale 2 gives 48
        // × 48 pixels.
        QPixmap pm(size * scale);
        pm.setDevicePixelRatio(scale);
        // A new pixmap's contents are undefined, so it is cleared before the shapes leave parts of
        // it bare.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(), size), mode, state);
        return pm;
    }
    // QIcon calls this when a shared icon has to detach, and it owns the new engine.
    QIconEngine* clone() const override { return new PaintedIconEngine(drawing_); }

  private:
    // A copy of the table entry: a function pointer and a number, so copying an engine costs
    // little.
    Drawing drawing_;
};

}  // namespace

QIcon Icons::icon(QStringView key) {
    const auto it = drawings().constFind(key.toString());
    if (it == drawings().constEnd()) return {};
    // The QIcon takes ownership of the engine and deletes it.
    return QIcon(new PaintedIconEngine(*it));
}

bool Icons::has(QStringView key) {
    return drawings().contains(key.toString());
}

}  // namespace lumora
