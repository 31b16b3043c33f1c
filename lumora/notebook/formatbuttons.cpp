/*
 * Works out which format buttons stand pressed and applies a click on one to the text.
 * forEachFormat() feeds the formats under the cursor to styleOf() and colourOf(), and their
 * answers set the pressed flags. refresh() and selectionChanged() change these flags alone, while
 * toggle() changes the text's format first and then the flags.
 */
#include "notebook/formatbuttons.h"

#include "notebook/textstyle.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>

namespace lumora::notebook {

namespace {

// Calls `f` with the format of every piece of text in the selection, or
// with the caret's format when nothing (or only paragraph ends) is selected.
void forEachFormat(const QTextCursor& cursor,
                   const std::function<void(const QTextCharFormat&)>& f) {
    bool any = false;
    if (cursor.hasSelection() && cursor.document()) {
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        // The first block is the one that holds the start, so a selection beginning in the middle
        // of a paragraph is covered from there.
        for (QTextBlock b = cursor.document()->findBlock(start); b.isValid() && b.position() < end;
             b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fr = it.fragment();
                // A piece that only touches the selection does not count: for a selection from 5
                // to 9, one covering 0 to 5 and one starting at 9 are both passed over.
                if (fr.position() + fr.length() <= start || fr.position() >= end) continue;
                f(fr.charFormat());
                any = true;
            }
        }
    }
    if (!any) f(cursor.charFormat());
}

bool styleIn(const QTextCharFormat& f, FormatButtons::Style s) {
    switch (s) {
        case FormatButtons::Bold:
            return TextStyle::bold(f);
        case FormatButtons::Italic:
            return TextStyle::italic(f);
        case FormatButtons::Underline:
            return TextStyle::underline(f);
    }
    return false;
}

}  // namespace

QRgb FormatButtons::value(Colour c) {
    switch (c) {
        case Kirmizi:
            return 0xFF0000;
        case Mavi:
            return 0x0000FF;
        case Yesil:
            return 0x00FF00;
        case Siyah:
            return 0x000000;
    }
    return 0;
}

FormatButtons::Tri FormatButtons::styleOf(const QTextCursor& cursor, Style s) {
    bool on = false;
    bool off = false;
    forEachFormat(cursor, [&](const QTextCharFormat& f) { (styleIn(f, s) ? on : off) = true; });
    // At least one of the flags is set by now, as forEachFormat() calls back once even without a
    // selection.
    return on && off ? Tri::Mixed : on ? Tri::On : Tri::Off;
}

std::optional<QRgb> FormatButtons::colourOf(const QTextCursor& cursor) {
    std::optional<QRgb> colour;
    bool mixed = false;
    forEachFormat(cursor, [&](const QTextCharFormat& f) {
        const QRgb c = TextStyle::colour(f);
        // Each piece is compared with the one before it, and mixed is never reset, so red, blue,
        // blue still counts as mixed.
        if (colour && *colour != c) mixed = true;
        colour = c;
    });
    return mixed ? std::nullopt : colour;
}

void FormatButtons::pressOnly(Colour c) {
    colours_.fill(false);
    colours_.at(c) = true;
}

void FormatButtons::followColour(std::optional<QRgb> rgb) {
    if (!rgb) return;
    for (Colour c : {Kirmizi, Mavi, Yesil, Siyah}) {
        if (value(c) == *rgb) {
            pressOnly(c);
            return;
        }
    }
}

void FormatButtons::refresh(const QTextCursor& cursor) {
    for (Style s : {Bold, Italic, Underline}) {
        const Tri t = styleOf(cursor, s);
        if (t != Tri::Mixed) styles_.at(s) = t == Tri::On;
    }
    followColour(colourOf(cursor));
}

void FormatButtons::selectionChanged(const QTextCursor& cursor) {
    if (!cursor.hasSelection()) {
        styles_.fill(false);
        colours_.fill(false);
        return;
    }
    for (Style s : {Bold, Italic, Underline})
        if (styleOf(cursor, s) == Tri::On) styles_.at(s) = true;
    followColour(colourOf(cursor));
}

void FormatButtons::toggle(QTextCursor& cursor, Style s) {
    const bool on = styleOf(cursor, s) != Tri::On;
    // Holds just the property set below, so merging it leaves the font, the size and the other
    // styles of the text alone.
    QTextCharFormat f;
    switch (s) {
        case Bold:
            f.setFontWeight(on ? QFont::Bold : QFont::Normal);
            break;
        case Italic:
            f.setFontItalic(on);
            break;
        case Underline:
            f.setFontUnderline(on);
            break;
    }
    // With nothing selected, this changes the format held by the cursor object itself, so the
    // caller must go on typing with this cursor and not with an earlier copy.
    cursor.mergeCharFormat(f);
    styles_.at(s) = on;
}

void FormatButtons::toggle(QTextCursor& cursor, Colour c) {
    const std::optional<QRgb> now = colourOf(cursor);
    const bool hasIt = now && *now == value(c);
    // A mixed selection has no single colour, so it takes the clicked one throughout. Blue text
    // turns black on Mavi, and black text turns red on Siyah.
    const Colour next = !hasIt ? c : c == Siyah ? Kirmizi : Siyah;
    QTextCharFormat f;
    // fromRgb() ignores the alpha bits, which value() leaves at zero, and makes the colour opaque.
    f.setForeground(QColor::fromRgb(value(next)));
    cursor.mergeCharFormat(f);
    pressOnly(next);
}

}  // namespace lumora::notebook
