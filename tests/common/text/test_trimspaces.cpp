/*
 * Checks that trimming takes spaces from the ends only, leaving tabs and inner spaces.
 */
#include "text/trimspaces.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using lumora::text::trimSpaces;

TEST(TrimSpaces, OnlySpacesAtTheEnds) {
    EXPECT_EQ(trimSpaces(u"  a b  "_s), u"a b"_s);
    EXPECT_EQ(trimSpaces(u"\ta\t"_s), u"\ta\t"_s);
    EXPECT_EQ(trimSpaces(u"   "_s), QString());
}
