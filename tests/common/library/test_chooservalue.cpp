/*
 * Checks the number that packs an author and a book around the digits 999, and its unpacking into
 * texts.
 */
#include "library/chooservalue.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace lumora::library;

TEST(ChooserValue, BothWays) {
    EXPECT_EQ(chooserValue(1, 12), 199912);
    EXPECT_EQ(chooserValue(1), 1999);
    // Joining 3, 999 and 123456 gives 3999123456, too big for an int, so the result is empty; with
    // author 1 it still fits.
    EXPECT_EQ(chooserValue(3, 123456), 3999123456 > 2147483647 ? std::nullopt : std::optional(0));
    EXPECT_EQ(chooserValue(1, 123456), 1999123456);

    const struct {
        int value;
        QString yazar, kitap;
    } cases[] = {
        {199912, u"1"_s, u"12"_s},
        {1999, u"1"_s, u""_s},
        {2999350, u"2"_s, u"350"_s},
        {0, u"0"_s, u""_s},
    };
    for (const auto& c : cases) {
        const auto scope = chooserScope(c.value);
        EXPECT_EQ(scope.yazar, c.yazar) << c.value;
        EXPECT_EQ(scope.kitap, c.kitap) << c.value;
    }
}
