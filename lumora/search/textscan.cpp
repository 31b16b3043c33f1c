/*
 * Folds and searches UTF-16 text unit by unit. Folding is a table lookup that gives one unit for
 * one, so positions in folded and original text agree. The searches compare units exactly; to
 * ignore case, text and word must both be folded beforehand. With SSE2 eight positions are tested
 * at once, and a plain loop does the rest.
 */
#include "search/textscan.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumora::search::scan {

// Made at build time from the shared fold (foldtablegen.cpp).
namespace tables {
extern const char16_t kFold[65536];
// One entry more than there are units, so that unitsFoldingTo() can read the end of a group at f +
// 1 even for 0xFFFF.
extern const std::uint32_t kGroupStart[65537];
extern const char16_t kGroupUnits[];
}  // namespace tables

namespace {

#if defined(__SSE2__)
// The mask has two bits per unit: a match in unit 3 sets bits 6 and 7, so callers halve the bit
// number.
inline unsigned matchMask(const char16_t* p, __m128i c) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, c)));
}
#endif

}  // namespace

char16_t fold(char16_t c) {
    return tables::kFold[c];
}

const char16_t* foldTable() {
    return tables::kFold;
}

std::span<const char16_t> unitsFoldingTo(char16_t folded) {
    const size_t f = folded;
    return {tables::kGroupUnits + tables::kGroupStart[f],
            tables::kGroupStart[f + 1] - tables::kGroupStart[f]};
}

// text must not view out's own buffer, which the resize may move.
void foldInto(QStringView text, QString& out) {
    const char16_t* t = tables::kFold;
    out.resize(text.size());
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const char16_t* src = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) dst[i] = t[src[i]];
}

qsizetype findChar(QStringView text, char16_t c, qsizetype from) {
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = from < 0 ? 0 : from;
#if defined(__SSE2__)
    const __m128i vc = _mm_set1_epi16(short(c));
    for (; i + 8 <= n; i += 8) {
        if (const unsigned m = matchMask(s + i, vc)) return i + __builtin_ctz(m) / 2;
    }
#endif
    for (; i < n; ++i)
        if (s[i] == c) return i;
    return -1;
}

qsizetype findText(QStringView text, QStringView word, qsizetype from) {
    const qsizetype m = word.size();
    const qsizetype n = text.size();
    if (from < 0) from = 0;
    if (m == 0) return from <= n ? from : -1;
    if (m == 1) return findChar(text, word.utf16()[0], from);
    const char16_t* s = text.utf16();
    const char16_t* w = word.utf16();
    // Negative when the word is longer than the text; both loops are then skipped and the result
    // is -1.
    const qsizetype last = n - m;  // last possible start
    qsizetype i = from;
#if defined(__SSE2__)
    // First and last character compared at eight starts at once.
    const __m128i first = _mm_set1_epi16(short(w[0]));
    const __m128i lastc = _mm_set1_epi16(short(w[m - 1]));
    // All eight starts must be possible ones, which also keeps the second load inside the text:
    // with n = 20 and m = 5, last is 15, i reaches 8 at most and that load reads units 12 to 19.
    for (; i + 8 <= last + 1; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + m - 1));
        unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(a, first), _mm_cmpeq_epi16(b, lastc))));
        while (mask) {
            const int bit = __builtin_ctz(mask);
            const qsizetype at = i + bit / 2;
            // Only the middle is left to compare; for m = 2 that is zero bytes, which counts as
            // equal.
            if (std::memcmp(s + at + 1, w + 1, size_t(m - 2) * 2) == 0) return at;
            mask &= ~(3u << bit);
        }
    }
#endif
    for (; i <= last; ++i)
        if (s[i] == w[0] && s[i + m - 1] == w[m - 1] &&
            std::memcmp(s + i + 1, w + 1, size_t(m - 2) * 2) == 0)
            return i;
    return -1;
}

qsizetype countText(QStringView text, QStringView word) {
    // An empty word would match without moving on, and the loop would not end.
    if (word.isEmpty()) return 0;
    qsizetype count = 0;
    // Hits do not overlap: "aa" is counted twice in "aaaa".
    for (qsizetype at = findText(text, word, 0); at >= 0;
         at = findText(text, word, at + word.size()))
        ++count;
    return count;
}

}  // namespace lumora::search::scan
