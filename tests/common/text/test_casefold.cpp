#include "text/casefold.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using lumora::text::turkishCompare;
using lumora::text::turkishFold;
using lumora::text::turkishLike;

TEST(TurkishFold, FoldsByTurkishRulesAndKeepsLength) {
    const struct {
        QString in, out;
    } cases[] = {
        {u"İLİM"_s, u"ilim"_s},   {u"ILIK"_s, u"ılık"_s}, {u"ışık"_s, u"ışık"_s},
        {u"ĞÜŞÖÇ"_s, u"ğüşöç"_s}, {u"Âlem"_s, u"âlem"_s}, {u"KİTAP<B>"_s, u"kitap<b>"_s},
        {u"ß"_s, u"ß"_s},         {u""_s, u""_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(turkishFold(c.in), c.out) << c.in.toStdString();
        // Length must survive folding: ß stays ß, where full Unicode folding would give ss.
        EXPECT_EQ(turkishFold(c.in).size(), c.in.size());
    }
}

TEST(TurkishCompare, AlphabeticalIgnoringCase) {
    EXPECT_EQ(turkishCompare(u"İLİM"_s, u"ilim"_s), 0);
    EXPECT_NE(turkishCompare(u"ILIM"_s, u"ilim"_s), 0);  // I is the capital of ı
    EXPECT_LT(turkishCompare(u"cam"_s, u"çam"_s), 0);
    EXPECT_LT(turkishCompare(u"çam"_s, u"dam"_s), 0);
    // ı precedes i in the Turkish alphabet, though its code point is higher.
    EXPECT_LT(turkishCompare(u"ısı"_s, u"iz"_s), 0);
    EXPECT_LT(turkishCompare(u"Oda"_s, u"öda"_s), 0);
    EXPECT_LT(turkishCompare(u"öz"_s, u"pas"_s), 0);
    // The third letters decide, r before s; by code point â would follow a and reverse the result.
    EXPECT_LT(turkishCompare(u"kâr"_s, u"kas"_s), 0);  // â sorts with a
    EXPECT_GT(turkishCompare(u"zeytin"_s, u"Şeker"_s), 0);
}

TEST(TurkishLike, WildcardsOnFoldedText) {
    // % stands for a run of characters, even an empty one, and _ for exactly one. The pattern must
    // cover the whole text: %a%b%c fails on xaxbxcx because an x is left after the c.
    const struct {
        QString pattern, text;
        bool match;
    } cases[] = {
        {u"%ilim%"_s, u"BU İLİM"_s, true},
        {u"%ilim%"_s, u"ILIM"_s, false},
        {u"ışık"_s, u"IŞIK"_s, true},
        {u"k_tap"_s, u"KİTAP"_s, true},
        {u"%a%b%c"_s, u"xaxbxc"_s, true},
        {u"%a%b%c"_s, u"xaxbxcx"_s, false},
        {u""_s, u""_s, true},
        {u"%"_s, u""_s, true},
        {u"_"_s, u""_s, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(turkishLike(c.pattern, c.text), c.match)
            << c.pattern.toStdString() << " ~ " << c.text.toStdString();
}
