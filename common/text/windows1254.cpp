/*
 * Converts between UTF-16 text and single bytes of the code page. Reading goes through unicodeAt,
 * which splits the byte range into ASCII, the kHigh table and the Latin-1 part with its Turkish
 * exceptions. Writing uses byteOf as the reverse mapping, and toWindows1254 turns its -1 into a
 * numeric reference. The two directions share kHigh and turkishAt, so a change there affects both.
 */
#include "text/windows1254.h"

#include <array>

namespace lumora::text {

namespace {

// 0x80..0x9F; 0 marks a byte the code page leaves undefined.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,       //
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

// 0xA0..0xFF follow Latin-1 except for the six Turkish letters.
char16_t turkishAt(int byte) {
    switch (byte) {
        case 0xD0:
            return u'Ğ';
        case 0xDD:
            return u'İ';
        case 0xDE:
            return u'Ş';
        case 0xF0:
            return u'ğ';
        case 0xFD:
            return u'ı';
        case 0xFE:
            return u'ş';
        default:
            return char16_t(byte);
    }
}

char16_t unicodeAt(int byte) {
    if (byte < 0x80) return char16_t(byte);
    if (byte < 0xA0) return kHigh[byte - 0x80];
    return turkishAt(byte);
}

// The byte of a character, or -1 when the code page lacks it.
int byteOf(char16_t c) {
    if (c < 0x80) return c;
    // A Latin-1 character keeps its own value as its byte unless a Turkish letter took that place:
    // U+00D0 gives -1, because byte 0xD0 means Ğ.
    if (c >= 0xA0 && c <= 0xFF) return turkishAt(c) == c ? int(c) : -1;
    switch (c) {
        case u'Ğ':
            return 0xD0;
        case u'İ':
            return 0xDD;
        case u'Ş':
            return 0xDE;
        case u'ğ':
            return 0xF0;
        case u'ı':
            return 0xFD;
        case u'ş':
            return 0xFE;
        default:
            break;
    }
    for (int i = 0; i < int(kHigh.size()); ++i) {
        if (kHigh[i] != 0 && kHigh[i] == c) return 0x80 + i;
    }
    return -1;
}

void appendReference(QByteArray& out, char32_t codePoint) {
    out += "&#";
    out += QByteArray::number(quint32(codePoint));
    out += ';';
}

}  // namespace

QByteArray toWindows1254(const QString& text) {
    QByteArray out;
    // The extra eighth is a first guess at room for references; the array still grows when they
    // need more.
    out.reserve(text.size() + text.size() / 8);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            appendReference(out, QChar::surrogateToUcs4(c, text.at(i + 1)));
            // Skips the low half, which the reference already covers.
            ++i;
            continue;
        }
        if (c.isSurrogate()) {
            appendReference(out, 0xFFFD);
            continue;
        }
        const int byte = byteOf(c.unicode());
        if (byte >= 0)
            out += char(byte);
        else
            appendReference(out, c.unicode());
    }
    return out;
}

int windows1254Byte(QChar c) {
    return byteOf(c.unicode());
}

QString fromWindows1254(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        // The cast keeps bytes from 0x80 up positive where char is signed; a negative value would
        // pass the ASCII test.
        const char16_t c = unicodeAt(quint8(b));
        // A zero from a nonzero byte marks an undefined place, while byte 0 itself stays U+0000.
        out += QChar(c == 0 && quint8(b) != 0 ? char16_t(0xFFFD) : c);
    }
    return out;
}

}  // namespace lumora::text
