/*
 * Checks conversion between twips, 1440 to the inch, and pixels at a given dpi.
 */
#include "ui/twips.h"

#include <gtest/gtest.h>

using lumora::ui::pixelsToTwips;
using lumora::ui::twipsToPixels;

TEST(Twips, ToPixelsRoundsHalvesAwayFromZero) {
    // 6 twips at 120 dpi are 6 * 120 / 1440 = 0.5 pixel, which becomes 1, and -6 becomes -1.
    const struct {
        double twips, dpi;
        int pixels;
    } cases[] = {
        {1440, 96, 96}, {1530, 96, 102}, {15, 96, 1}, {1440, 144, 144},
        {6, 120, 1},    {-6, 120, -1},   {5, 120, 0}, {7635, 96, 509},
    };
    for (const auto& c : cases)
        EXPECT_EQ(twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
}

TEST(Twips, ToTwips) {
    EXPECT_EQ(pixelsToTwips(102, 96), 1530);
    EXPECT_EQ(pixelsToTwips(1, 96), 15);
    // A dpi of 0 gives 0.
    EXPECT_EQ(pixelsToTwips(102, 0), 0);
}
