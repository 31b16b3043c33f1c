/*
 * Checks where a saved window rectangle lands on the screens present now. The expected results
 * choose a screen first, by its saved name, then by largest overlap, then the first in the list;
 * the rectangle is then shrunk and shifted to fit that screen's area.
 */
#include "ui/windowplacement.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using lumora::ui::placeOnScreens;
using lumora::ui::ScreenArea;

TEST(WindowPlacement, KeptInsideTheVisibleArea) {
    // Two screens side by side, the left one with a panel on top.
    const QList<ScreenArea> two = {{u"DP-1"_s, QRect(0, 30, 1920, 1050)},
                                   {u"HDMI-1"_s, QRect(1920, 0, 1280, 1024)}};
    // With only this screen left, a window 900 wide saved at x 2000 moves to 1920 - 900 = 1020.
    const QList<ScreenArea> leftOnly = {two.first()};
    const struct {
        const char* what;
        QRect saved;
        QString screen;
        QList<ScreenArea> screens;
        // In the renamed case the window spans x 1800 to 2400, 120 pixels on the left screen and
        // 480 on the right, so it goes right and x becomes 1920.
        QRect placed;
    } cases[] = {
        {"inside its screen: unchanged", QRect(100, 100, 800, 600), u"DP-1"_s, two,
         QRect(100, 100, 800, 600)},
        {"on the second screen: stays there", QRect(2000, 50, 900, 700), u"HDMI-1"_s, two,
         QRect(2000, 50, 900, 700)},
        {"under the panel: moved down", QRect(100, 0, 800, 600), u"DP-1"_s, two,
         QRect(100, 30, 800, 600)},
        {"over the right edge: moved left", QRect(2800, 100, 900, 700), u"HDMI-1"_s, two,
         QRect(2300, 100, 900, 700)},
        {"larger than its screen: shrunk", QRect(1900, -20, 1500, 1200), u"HDMI-1"_s, two,
         QRect(1920, 0, 1280, 1024)},
        {"second screen gone: on the primary", QRect(2000, 50, 900, 700), u"HDMI-1"_s, leftOnly,
         QRect(1020, 50, 900, 700)},
        {"screen renamed: the one it overlaps most", QRect(1800, 100, 600, 400), u"VGA-1"_s, two,
         QRect(1920, 100, 600, 400)},
        {"far off every screen: on the primary", QRect(-5000, -5000, 400, 300), u"x"_s, two,
         QRect(0, 30, 400, 300)},
        {"no screens: as saved", QRect(-5000, 10, 400, 300), u""_s, {}, QRect(-5000, 10, 400, 300)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeOnScreens(c.saved, c.screen, c.screens), c.placed) << c.what;
}
