#pragma once

#include <QRgb>
#include <array>
#include <optional>

class QTextCursor;

namespace lumora::notebook {

// The seven two-state format buttons of the notebook toolbar (bold, italic,
// underline and the four colours) and the rules that press and release
// them as the selection changes or a button is clicked. With an empty
// selection the rules look at the format the caret types with.
class FormatButtons {
  public:
    enum Style { Bold, Italic, Underline };
    enum Colour { Kirmizi, Mavi, Yesil, Siyah };
    enum class Tri { Off, On, Mixed };

    static QRgb value(Colour c);

    bool pressed(Style s) const { return styles_.at(s); }
    bool pressed(Colour c) const { return colours_.at(c); }

    // FormatDugmeleri: a style all on presses its button, all off releases
    // it, mixed leaves it; a colour of one of the four presses that button
    // alone, any other or mixed colour leaves the four as they are.
    void refresh(const QTextCursor& cursor);
    // After a selection change: an empty selection releases all seven; a
    // non-empty one presses the styles that are on over all of it (never
    // releasing) and sets the colours as refresh does.
    void selectionChanged(const QTextCursor& cursor);

    // A style button: mixed or off switches it on, on switches it off.
    void toggle(QTextCursor& cursor, Style s);
    // A colour button: the button's colour unless the selection has it
    // already, then black; black ("siyah") on black gives red.
    void toggle(QTextCursor& cursor, Colour c);

    static Tri styleOf(const QTextCursor& cursor, Style s);
    // The selection's colour as 0xRRGGBB; nullopt when it is mixed.
    static std::optional<QRgb> colourOf(const QTextCursor& cursor);

  private:
    void followColour(std::optional<QRgb> rgb);
    void pressOnly(Colour c);

    std::array<bool, 3> styles_{};
    std::array<bool, 4> colours_{};
};

}  // namespace lumora::notebook
