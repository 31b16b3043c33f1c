/*
 * Checks the page text conversion both ways: a table of texts with their Windows-1254 bytes, where
 * characters the code page lacks become decimal references, and then a pass of single bytes
 * through fromWindows1254 and back.
 */
#include "windows1254.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using lumora::pages::fromWindows1254;
using lumora::pages::toWindows1254;

TEST(Windows1254, EncodesTurkishAndReferencesTheRest) {
    struct Case {
        QString text;
        QByteArray bytes;
    };
    // A surrogate pair gives one reference with its full code point; a lone surrogate counts as
    // U+FFFD, 65533.
    const Case cases[] = {
        {u"abc <P>\r\n"_s, "abc <P>\r\n"},
        {u"ĞİŞğış"_s, "\xD0\xDD\xDE\xF0\xFD\xFE"},
        {u"çÇöÖüÜâÂ"_s, "\xE7\xC7\xF6\xD6\xFC\xDC\xE2\xC2"},
        {u"€‘’“”…–—\u00A0"_s, "\x80\x91\x92\x93\x94\x85\x96\x97\xA0"},
        // letters the code page lacks: Arabic, the Latin-1 letters it replaced, Ž
        {u"الله"_s, "&#1575;&#1604;&#1604;&#1607;"},
        {u"ÐÝÞðýþ"_s, "&#208;&#221;&#222;&#240;&#253;&#254;"},
        {u"Žž\u0081"_s, "&#381;&#382;&#129;"},
        {u"a😀b"_s, "a&#128512;b"},
        {u"x"_s + QChar(0xD800) + u"y"_s, "x&#65533;y"},
    };
    for (const auto& c : cases) EXPECT_EQ(toWindows1254(c.text), c.bytes) << qPrintable(c.text);
}

TEST(Windows1254, EveryDefinedByteRoundTrips) {
    const QByteArray undefined("\x81\x8D\x8E\x8F\x90\x9D\x9E");
    for (int b = 1; b < 256; ++b) {
        const QByteArray one(1, char(b));
        const QString decoded = fromWindows1254(one);
        // An undefined byte decodes to U+FFFD, which encodes as a reference, so it cannot come
        // back as the same byte.
        if (undefined.contains(char(b))) {
            EXPECT_EQ(decoded, QString(QChar(0xFFFD))) << b;
        } else {
            EXPECT_EQ(toWindows1254(decoded), one) << b;
        }
    }
}
