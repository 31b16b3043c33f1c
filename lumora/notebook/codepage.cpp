/*
 * Turns a font's character set into a code page number, decodes bytes of a code page into Unicode
 * and finds the single Windows-1254 byte of a character. decode() looks the number up as a codec
 * name and falls back in steps when that codec is not to be had.
 */
#include "notebook/codepage.h"

#include "text/windows1254.h"

#include <QStringDecoder>

namespace lumora::notebook {

int CodePage::fromCharset(int charset, int ansi) {
    switch (charset) {
        case 0:
            return 1252;
        case 77:
            return 10000;
        case 128:
            return 932;
        case 129:
            return 949;
        case 130:
            return 1361;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        case 255:
            return 437;
        default:
            // With ansi 1254, character set 1 or an unlisted one gives 1254.
            return ansi;
    }
}

static QByteArray codecName(int codePage) {
    switch (codePage) {
        case 437:
            return "IBM437";
        case 850:
            return "IBM850";
        case 932:
            return "Shift_JIS";
        case 936:
            return "GBK";
        case 949:
            return "windows-949";
        case 950:
            return "Big5";
        case 10000:
            return "macintosh";
        default:
            // 1254 becomes "windows-1254". A number without a codec gives a name the decoder
            // rejects, which decode() handles.
            return "windows-" + QByteArray::number(codePage);
    }
}

QString CodePage::decode(const QByteArray& bytes, int codePage) {
    QStringDecoder decoder(codecName(codePage).constData());
    if (!decoder.isValid()) decoder = QStringDecoder("windows-1252");
    // Codecs beyond Qt's built-in ones depend on how Qt was built, so even 1252 may be missing.
    // Latin-1 differs from it only at bytes 0x80 to 0x9F.
    if (!decoder.isValid()) return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

int CodePage::turkishByte(QChar c) {
    const int byte = text::windows1254Byte(c);
    if (byte >= 0) return byte;
    // The system's decoder reads the seven bytes the code page leaves
    // undefined as the C1 controls of the same number, so those controls
    // are written back as their bytes.
    const char16_t u = c.unicode();
    // U+0081 gives 0x81, an undefined byte. U+0080 gives -1, because byte 0x80 is the euro sign.
    if (u >= 0x80 && u <= 0x9F &&
        text::fromWindows1254(QByteArray(1, char(u))).at(0) == QChar::ReplacementCharacter)
        return u;
    return -1;
}

}  // namespace lumora::notebook
