/*
 * Holds the fixed tables from which the main toolbar and an extra window's toolbar are filled, and
 * hands them out as spans. The arrays last as long as the program, so the spans and the string
 * views in them stay valid.
 */
#include "mainwindow/toolbarbuttons.h"

namespace lumora::ui {

namespace {
using K = ToolButtonEntry::Kind;
// The order of the rows decides the order on the bar and what MainToolbar::actionAt returns; it
// does not read pos, so each row's number must match its place. At the start seven of the nineteen
// are shown. New, Up and Down start both hidden and disabled, so each needs both states changed
// before it can be clicked.
constexpr ToolButtonEntry kButtons[] = {
    {1, u"tlbtn_Kitap", u"Kitaplar", K::Button, true, true, false},
    {2, u"tlbtn_Arama", u"Arama", K::Button, true, true, false},
    {3, u"tlbtn_Icerik", u"İçerik", K::Button, true, true, false},
    {4, u"", u"", K::Separator, true, true, false},
    {5, u"cut", u"Kes", K::Button, false, true, true},
    {6, u"copy", u"Kopyala", K::Button, true, true, false},
    {7, u"paste", u"Yapıştır", K::Button, true, true, false},
    {8, u"Sep1", u"", K::Separator, false, true, false},
    {9, u"not", u"Not Defteri", K::Button, true, true, false},
    {10, u"Sep2", u"", K::Separator, false, true, false},
    {11, u"print", u"Yazdır", K::Button, false, true, true},
    {12, u"bosluk", u"", K::Placeholder, false, true, false},
    {13, u"buyult", u"Yazı Boyutunu Büyült", K::Button, false, true, false},
    {14, u"kucult", u"Yazı Boyutunu Küçült", K::Button, false, true, false},
    {15, u"Sep3", u"", K::Separator, false, true, false},
    {16, u"New", u"Yeni Pencerede Aç", K::Button, false, false, false},
    {17, u"Sep4", u"", K::Separator, false, true, false},
    {18, u"Up", u"Yukarıdaki Kelime", K::Button, false, false, false},
    {19, u"Down", u"Aşağıdaki Kelime", K::Button, false, false, false},
};

// An extra content window's own toolbar.
constexpr ToolButtonEntry kExtraButtons[] = {
    {1, u"cut", u"Kes", K::Button, false, true, true},
    {2, u"copy", u"Kopyala", K::Button, true, true, false},
    {3, u"paste", u"Yapıştır", K::Button, true, true, false},
    {4, u"", u"", K::Separator, true, true, false},
    {5, u"not", u"Not Defteri", K::Button, true, true, false},
    {6, u"", u"", K::Separator, true, true, false},
    {7, u"print", u"Yazdır", K::Button, false, true, true},
    {8, u"bosluk", u"", K::Placeholder, true, true, false},
    {9, u"buyult", u"", K::Button, true, true, false},
    {10, u"kucult", u"", K::Button, true, true, false},
    {11, u"", u"", K::Separator, true, true, false},
    {12, u"Up", u"Yukarıdaki Kelime", K::Button, true, true, false},
    {13, u"Down", u"Aşağıdaki Kelime", K::Button, true, true, false},
};
}  // namespace

std::span<const ToolButtonEntry> mainToolbarButtons() {
    return kButtons;
}

// Here every entry starts enabled, and all but cut and print start shown, the placeholder
// included. The two font size buttons have no tip text.
std::span<const ToolButtonEntry> extraToolbarButtons() {
    return kExtraButtons;
}

}  // namespace lumora::ui
