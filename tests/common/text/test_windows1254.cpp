#include "text/windows1254.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using lumora::text::fromWindows1254;
using lumora::text::toWindows1254;
using lumora::text::windows1254Byte;

namespace {

// What the code page gives bytes 0x80 to 0xFF, written out in full; kNone
// marks the seven bytes it leaves undefined, which decode to U+FFFD.
constexpr char16_t kNone = 0;
constexpr char16_t kHighBytes[128] = {
    0x20AC, kNone,  0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kNone,  kNone,  kNone,   // 88
    kNone,  0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kNone,  kNone,  0x0178,  // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // C8
    0x011E, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,  // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x0130, 0x015E, 0x00DF,  // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,  // E8
    0x011F, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,  // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0131, 0x015F, 0x00FF,  // F8
};

// The byte of a character by the table above, or -1 when it has none.
int tableByteOf(char16_t c) {
    if (c < 0x80) return c;
    for (int i = 0; i < 128; ++i)
        if (kHighBytes[i] == c) return 0x80 + i;
    return -1;
}

QByteArray reference(char32_t c) {
    return "&#" + QByteArray::number(quint32(c)) + ';';
}

}  // namespace

TEST(Windows1254, EncodesTurkishAndReferencesTheRest) {
    struct Case {
        QString text;
        QByteArray bytes;
    };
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

TEST(Windows1254, EveryByteDecodesToTheCodePageCharacter) {
    QString all;
    for (int b = 0; b < 256; ++b) {
        const char16_t entry = b < 0x80 ? char16_t(b) : kHighBytes[b - 0x80];
        const char16_t expected = entry == kNone && b != 0 ? char16_t(0xFFFD) : entry;
        const QString decoded = fromWindows1254(QByteArray(1, char(b)));
        ASSERT_EQ(decoded.size(), 1) << "byte " << std::hex << b;
        EXPECT_EQ(int(decoded.at(0).unicode()), int(expected)) << "byte " << std::hex << b;
        all += QChar(expected);
    }
    QByteArray bytes(256, '\0');
    for (int b = 0; b < 256; ++b) bytes[b] = char(b);
    EXPECT_TRUE(fromWindows1254(bytes) == all);
}

// Each character of the table becomes its byte; every other character of the
// Basic Multilingual Plane (the C1 controls at the undefined bytes, the
// Latin-1 letters the Turkish ones replaced, Ž and ž of the neighbouring
// code pages, U+FFFD) becomes a reference.
TEST(Windows1254, EveryCharacterEncodesToItsByteOrAReference) {
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        if (QChar::isSurrogate(c)) continue;
        const int byte = tableByteOf(char16_t(c));
        const QByteArray expected = byte >= 0 ? QByteArray(1, char(byte)) : reference(c);
        EXPECT_EQ(toWindows1254(QString(QChar(char16_t(c)))), expected)
            << "U+" << std::hex << quint32(c);
        EXPECT_EQ(windows1254Byte(QChar(char16_t(c))), byte) << "U+" << std::hex << quint32(c);
    }
    int defined = 0;
    for (const char16_t c : kHighBytes) defined += c != kNone;
    EXPECT_EQ(defined, 121);
}
