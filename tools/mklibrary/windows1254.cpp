#include "windows1254.h"

namespace lumora::mklibrary {

namespace {

// Bytes 0x80..0x9F; 0 where the code page leaves a byte unassigned.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

// Bytes 0xA0..0xFF follow Latin-1 except for six Turkish letters.
int turkishByte(char16_t c)
{
    switch (c) {
    case 0x011E: return 0xD0;  // Ğ
    case 0x0130: return 0xDD;  // İ
    case 0x015E: return 0xDE;  // Ş
    case 0x011F: return 0xF0;  // ğ
    case 0x0131: return 0xFD;  // ı
    case 0x015F: return 0xFE;  // ş
    case 0x00D0: case 0x00DD: case 0x00DE: case 0x00F0: case 0x00FD: case 0x00FE:
        return -1;  // their Latin-1 places hold the Turkish letters
    default: break;
    }
    if (c >= 0xA0 && c <= 0xFF) return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == c) return 0x80 + i;
    return -1;
}

}  // namespace

QByteArray toWindows1254(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out.append(char(c));
            continue;
        }
        const int byte = turkishByte(c);
        if (byte >= 0) {
            out.append(char(byte));
            continue;
        }
        char32_t code = c;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i].unicode());
        out.append("&#");
        out.append(QByteArray::number(quint32(code)));
        out.append(';');
    }
    return out;
}

}  // namespace lumora::mklibrary
