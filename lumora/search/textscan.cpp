#include "textscan.h"

#include "casefold.h"

#include <array>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumora::search::scan {

namespace {

// turkishFold of every UTF-16 unit, built once from the shared function.
const std::array<char16_t, 65536>& table() {
    static const auto* table = [] {
        auto* t = new std::array<char16_t, 65536>;
        for (int u = 0; u < 65536; ++u)
            (*t)[size_t(u)] = text::turkishFold(QChar(char16_t(u))).unicode();
        return t;
    }();
    return *table;
}

#if defined(__SSE2__)
inline unsigned matchMask(const char16_t* p, __m128i c) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, c)));
}
#endif

}  // namespace

char16_t fold(char16_t c) {
    return table()[c];
}

const char16_t* foldTable() {
    return table().data();
}

std::span<const char16_t> unitsFoldingTo(char16_t folded) {
    // Units grouped by their fold: those folding to f are
    // units[start[f]] up to units[start[f + 1]].
    struct Groups {
        std::vector<uint32_t> start;
        std::vector<char16_t> units;
    };
    static const Groups groups = [] {
        Groups g;
        g.start.assign(0x10001, 0);
        auto isSurrogate = [](int u) { return u >= 0xD800 && u <= 0xDFFF; };
        for (int u = 0; u < 0x10000; ++u)
            if (!isSurrogate(u)) ++g.start[size_t(fold(char16_t(u))) + 1];
        for (size_t f = 1; f <= 0x10000; ++f) g.start[f] += g.start[f - 1];
        g.units.resize(g.start[0x10000]);
        std::vector<uint32_t> next(g.start.begin(), g.start.end() - 1);
        for (int u = 0; u < 0x10000; ++u)
            if (!isSurrogate(u)) g.units[next[fold(char16_t(u))]++] = char16_t(u);
        return g;
    }();
    const size_t f = folded;
    return {groups.units.data() + groups.start[f], groups.start[f + 1] - groups.start[f]};
}

void foldInto(QStringView text, QString& out) {
    const auto& t = table();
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
    const qsizetype last = n - m;  // last possible start
    qsizetype i = from;
#if defined(__SSE2__)
    // First and last character compared at eight starts at once.
    const __m128i first = _mm_set1_epi16(short(w[0]));
    const __m128i lastc = _mm_set1_epi16(short(w[m - 1]));
    for (; i + 8 <= last + 1; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + m - 1));
        unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(a, first), _mm_cmpeq_epi16(b, lastc))));
        while (mask) {
            const int bit = __builtin_ctz(mask);
            const qsizetype at = i + bit / 2;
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
    if (word.isEmpty()) return 0;
    qsizetype count = 0;
    for (qsizetype at = findText(text, word, 0); at >= 0;
         at = findText(text, word, at + word.size()))
        ++count;
    return count;
}

}  // namespace lumora::search::scan
