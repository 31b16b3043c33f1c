#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <cstdint>

// Primitives over the search's byte form of a text: every UTF-16 unit as its
// own UTF-8 sequence (a surrogate as three bytes of its own, as in CESU-8).
// Units and byte sequences correspond one to one, so two texts are equal
// exactly when their UTF-16 forms are, a match found in the bytes starts and
// ends on unit boundaries, and the UTF-16 position of a byte offset is the
// number of lead (non-continuation) bytes before it. Case folding is the
// same per-unit fold as scan::fold. Offsets are 0-based; -1: not found.
//
// Valid stored UTF-8 of a text without surrogates in its words is matched
// as it is (see CaselessWord): the primitives below read it too, a
// four-byte character being one step of two units.
namespace lumora::search::bytes {

// Stored UTF-8 to the byte form (folded when asked), reusing `out`'s
// capacity. False for malformed UTF-8; `out` is then unspecified.
bool fromUtf8(const char* data, qsizetype size, QByteArray& out, bool foldCase);
void fromUtf16(QStringView text, QByteArray& out, bool foldCase);
// True for well-formed UTF-8 (no surrogates, no overlong forms), the input
// fromUtf8 accepts.
bool isValidUtf8(const char* data, qsizetype size);
// The folded copy of a text already in the byte form.
void foldInto(QByteArrayView text, QByteArray& out);

// One UTF-16 unit as its own UTF-8 sequence (1 to 3 bytes); the length.
inline int encodeUnit(char16_t u, uint8_t* out) {
    if (u < 0x80) {
        out[0] = uint8_t(u);
        return 1;
    }
    if (u < 0x800) {
        out[0] = uint8_t(0xC0 | (u >> 6));
        out[1] = uint8_t(0x80 | (u & 0x3F));
        return 2;
    }
    out[0] = uint8_t(0xE0 | (u >> 12));
    out[1] = uint8_t(0x80 | ((u >> 6) & 0x3F));
    out[2] = uint8_t(0x80 | (u & 0x3F));
    return 3;
}

// Byte length of the unit (or four-byte character) whose lead byte is `lead`.
inline qsizetype unitLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}
// The unit starting at `at` (a lead byte); a four-byte character reads as
// its high surrogate.
char16_t unitAt(QByteArrayView text, qsizetype at);
// The unit that ends just before `at` (at > 0).
char16_t unitBefore(QByteArrayView text, qsizetype at);
// The number of UTF-16 units in [from, to): lead bytes, four-byte leads twice.
qsizetype countUnits(QByteArrayView text, qsizetype from, qsizetype to);

qsizetype findByte(QByteArrayView text, char c, qsizetype from);
// The first byte at or after `from` that is `a` or `b`, or -1.
qsizetype findEither(QByteArrayView text, char a, char b, qsizetype from);
qsizetype find(QByteArrayView text, QByteArrayView word, qsizetype from);
// Non-overlapping occurrences, scanned from left to right.
qsizetype count(QByteArrayView text, QByteArrayView word);

}  // namespace lumora::search::bytes
