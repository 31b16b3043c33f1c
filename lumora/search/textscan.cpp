#include "textscan.h"

#include "casefold.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumora::search::scan {

namespace {

// turkishFold of every UTF-16 unit, built once from the shared function.
const std::array<char16_t, 65536>& foldTable() {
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
    return foldTable()[c];
}

void foldInto(QStringView text, QString& out) {
    const auto& t = foldTable();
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

bool decodeUtf8(const char* data, qsizetype size, QString& out, bool foldCase) {
    const auto& table = foldTable();
    // UTF-16 never needs more units than UTF-8 has bytes; the block writes
    // may run up to 16 units past the decoded end.
    out.resize(size + 16);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0, k = 0;
    while (i < size) {
#if defined(__SSE2__)
        // Sixteen bytes at a time: widened and (when asked) folded; the ASCII
        // bytes before the first other one are kept.
        while (i + 16 <= size) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            const unsigned high = unsigned(_mm_movemask_epi8(v));
            const __m128i zero = _mm_setzero_si128();
            __m128i lo = _mm_unpacklo_epi8(v, zero);
            __m128i hi = _mm_unpackhi_epi8(v, zero);
            if (foldCase) {
                const __m128i a1 = _mm_set1_epi16('A' - 1), z1 = _mm_set1_epi16('Z' + 1);
                const __m128i bit = _mm_set1_epi16(0x20), capI = _mm_set1_epi16('I');
                const __m128i dotless = _mm_set1_epi16(short(0x0131));
                auto foldBlock = [&](__m128i x) {
                    const __m128i upper =
                        _mm_and_si128(_mm_cmpgt_epi16(x, a1), _mm_cmplt_epi16(x, z1));
                    const __m128i isI = _mm_cmpeq_epi16(x, capI);
                    x = _mm_add_epi16(x, _mm_and_si128(upper, bit));
                    return _mm_or_si128(_mm_andnot_si128(isI, x), _mm_and_si128(isI, dotless));
                };
                lo = foldBlock(lo);
                hi = foldBlock(hi);
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), lo);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k + 8), hi);
            const int ascii = high ? __builtin_ctz(high) : 16;
            i += ascii;
            k += ascii;
            if (high) break;
        }
        if (i >= size) break;
#endif
        const unsigned b = src[i];
        char32_t cp;
        if (b < 0x80) {
            dst[k++] = foldCase ? table[b] : char16_t(b);
            ++i;
            continue;
        }
        // Two-byte characters (all Turkish letters) without the general loop.
        if (b >= 0xC2 && b <= 0xDF && i + 1 < size && (src[i + 1] & 0xC0) == 0x80) {
            const char16_t u = char16_t(((b & 0x1F) << 6) | (src[i + 1] & 0x3F));
            dst[k++] = foldCase ? table[u] : u;
            i += 2;
            continue;
        }
        int len;
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + len > size) return false;
        for (int j = 1; j < len; ++j) {
            const unsigned c = src[i + j];
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += len;
        if (cp < 0x10000) {
            dst[k++] = foldCase ? table[cp] : char16_t(cp);
        } else {
            cp -= 0x10000;
            dst[k++] = char16_t(0xD800 + (cp >> 10));
            dst[k++] = char16_t(0xDC00 + (cp & 0x3FF));
        }
    }
    out.resize(k);
    return true;
}

}  // namespace lumora::search::scan
