/*
 * Table-driven checks of how search text is cleaned, split into words and extended with dotted and
 * dotless i variants, and of how counts are grouped for display. The steps are tested apart, but
 * one can leave work for the next: cleaning may leave a trailing blank, which splitting has to
 * drop.
 */
#include "search/countformat.h"
#include "search/searchtext.h"

#include <gtest/gtest.h>

#include "support/qstringprinter.h"

using namespace Qt::StringLiterals;
using namespace lumora::search;

TEST(SearchText, Cleaning) {
    // The space rows fit a pass turning two spaces into one, then a pass turning three into one:
    // seven become four, then two, while five become three, then one.
    struct Case {
        QString in, out;
    } cases[] = {
        {u"Allah'ın (sıfatları)"_s, u"Allah'ın sıfatları"_s},
        {u"\"söz\""_s, u"&quot;söz&quot;"_s},
        {u"a&b"_s, u"ab"_s},  // "&" goes before the quote becomes an entity
        {u"\"a&\""_s, u"&quot;a&quot;"_s},
        {u"x.y!z?(w)/v-u=t,s%r"_s, u"xyzwvutsr"_s},
        {u"a  b"_s, u"a b"_s},
        {u"a   b"_s, u"a  b"_s},      // three: the two-space pass leaves two
        {u"a    b"_s, u"a  b"_s},     // four
        {u"a     b"_s, u"a b"_s},     // five
        {u"a      b"_s, u"a b"_s},    // six
        {u"a       b"_s, u"a  b"_s},  // seven
        {u"?!"_s, QString()},
        {u"kitap ?"_s, u"kitap "_s},
    };
    for (const Case& c : cases) EXPECT_EQ(cleanSearchText(c.in), c.out) << c.in.toStdString();
}

TEST(SearchText, Splitting) {
    EXPECT_EQ(splitSearchText(u"nur ve ilim"_s, false),
              (QStringList{u"nur"_s, u"ve"_s, u"ilim"_s}));
    // With the flag set the phrase stays one entry, inner spaces included.
    EXPECT_EQ(splitSearchText(u"nur ve ilim"_s, true), QStringList{u"nur ve ilim"_s});
    // Empty pieces never become words.
    EXPECT_EQ(splitSearchText(u" a  b "_s, false), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(splitSearchText(u"kitap "_s, false), QStringList{u"kitap"_s});
    EXPECT_TRUE(splitSearchText(QString(), true).isEmpty());
    EXPECT_TRUE(onlyBlank({u"  "_s}));
    EXPECT_FALSE(onlyBlank({u" "_s, u"a"_s}));
}

TEST(SearchText, DottedAndDotlessIEntries) {
    struct Case {
        QStringList in, out;
    } cases[] = {
        {{u"Allah'ın"_s, u"sıfatları"_s},
         {u"Allah'ın"_s, u"sıfatları"_s, u"Allah'In"_s, u"sIfatlarI"_s}},
        {{u"İnsan"_s, u"ışık"_s}, {u"İnsan"_s, u"ışık"_s, u"insan"_s, u"IşIk"_s}},
        {{u"nur ve ilim"_s}, {u"nur ve ilim"_s, u"nur ve İlİm"_s}},
        // İ is preferred over I, I over ı, ı over i; only that letter changes.
        {{u"İIıi"_s}, {u"İIıi"_s, u"iIıi"_s}},
        {{u"Iıi"_s}, {u"Iıi"_s, u"ııi"_s}},
        {{u"ıi"_s}, {u"ıi"_s, u"Ii"_s}},
        {{u"nur"_s, u"söz"_s}, {u"nur"_s, u"söz"_s}},
    };
    for (const Case& c : cases) {
        // The variants are appended to the list in place, after the original words, so a copy is
        // changed and c.in stays intact for the failure message.
        QStringList words = c.in;
        appendIEntries(words);
        EXPECT_EQ(words, c.out) << c.in.join(u'|').toStdString();
    }
}

TEST(CountFormat, TurkishGrouping) {
    EXPECT_EQ(formatCount(0), u"0"_s);
    EXPECT_EQ(formatCount(999), u"999"_s);
    EXPECT_EQ(formatCount(1234), u"1.234"_s);
    EXPECT_EQ(formatCount(1234567), u"1.234.567"_s);
    // An explicit locale replaces the default dot grouping.
    EXPECT_EQ(formatCount(1234, QLocale(QLocale::English, QLocale::UnitedStates)), u"1,234"_s);
}
