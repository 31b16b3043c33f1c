/*
 * Rules out texts by their raw UTF-8 bytes, without decoding them. The constructor turns the word,
 * folded unless case matters, into value and mask bytes and keeps the longest unbroken run as
 * anchor. mayContain then searches for that run, with SSE2 testing its first and last byte at
 * sixteen starts at once and checking candidates in full. A true result is only a maybe.
 */
#include "search/byteprefilter.h"

#include "search/bytescan.h"
#include "search/textscan.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumora::search {

namespace {

constexpr size_t kMinAnchor = 3;  // shorter anchors would pass nearly every text

// Byte patterns of one folded character: every character folding to it,
// when they share a length and each byte varies in at most one bit.
bool charPattern(char16_t c, bool caseSensitive, std::vector<uint8_t>& value,
                 std::vector<uint8_t>& mask) {
    // Stored UTF-8 has no bytes for a lone surrogate, and U+FFFD in decoded text may stand for
    // malformed bytes.
    if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFD) return false;
    std::vector<char16_t> variants;
    if (caseSensitive) {
        variants.push_back(c);
    } else {
        const std::span<const char16_t> group = scan::unitsFoldingTo(c);
        variants.assign(group.begin(), group.end());
        if (variants.empty()) return false;
    }
    uint8_t first[3];
    const int len = bytes::encodeUnit(variants.front(), first);
    uint8_t orAll[3] = {0, 0, 0}, andAll[3] = {0xFF, 0xFF, 0xFF};
    for (char16_t v : variants) {
        uint8_t b[3];
        // When folding, "ı" also stands for "I", two bytes against one, so it gets no pattern.
        if (bytes::encodeUnit(v, b) != len) return false;
        for (int j = 0; j < len; ++j) {
            orAll[j] |= b[j];
            andAll[j] &= b[j];
        }
    }
    for (int j = 0; j < len; ++j) {
        const uint8_t diff = orAll[j] ^ andAll[j];
        if (diff & (diff - 1)) return false;  // more than one varying bit
        // Every variant matches; a pattern may also let a few other bytes pass.
        value.push_back(orAll[j]);
        // For "a" and "A", 0x61 and 0x41, the value is 0x61 and the mask 0x20; either byte OR 0x20
        // gives 0x61. A mask of 0 asks for the exact byte.
        mask.push_back(diff);
    }
    return true;
}

}  // namespace

BytePrefilter::BytePrefilter(const QString& word, bool caseSensitive) {
    QString w;
    if (caseSensitive)
        w = word;
    else
        scan::foldInto(word, w);
    std::vector<uint8_t> bestV, bestM, curV, curM;
    // Of equally long runs the first stays. Folded "yapı" breaks at "ı" and leaves "yap" as its
    // anchor.
    auto closeRun = [&] {
        if (curV.size() > bestV.size()) {
            bestV = curV;
            bestM = curM;
        }
        curV.clear();
        curM.clear();
    };
    for (const QChar ch : w) {
        std::vector<uint8_t> v, m;
        if (charPattern(ch.unicode(), caseSensitive, v, m)) {
            curV.insert(curV.end(), v.begin(), v.end());
            curM.insert(curM.end(), m.begin(), m.end());
        } else {
            closeRun();
        }
    }
    closeRun();
    // Otherwise both vectors stay empty, and mayContain passes every text.
    if (bestV.size() >= kMinAnchor) {
        value_ = std::move(bestV);
        mask_ = std::move(bestM);
    }
}

bool BytePrefilter::mayContain(const char* data, qsizetype size) const {
    if (value_.empty()) return true;
    const auto* s = reinterpret_cast<const uint8_t*>(data);
    const size_t n = size_t(size), m = value_.size();
    // Must come before n - m, which would wrap around as unsigned.
    if (n < m) return false;
    auto verify = [&](size_t at) {
        for (size_t j = 0; j < m; ++j)
            if (uint8_t(s[at + j] | mask_[j]) != value_[j]) return false;
        return true;
    };
    const size_t last = n - m;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i fv = _mm_set1_epi8(char(value_[0])), fm = _mm_set1_epi8(char(mask_[0]));
    const __m128i lv = _mm_set1_epi8(char(value_[m - 1])), lm = _mm_set1_epi8(char(mask_[m - 1]));
    // The last lane starts at i + 15, at most `last`, so the load at i + m - 1 ends inside the
    // text. With n = 20 and m = 3, `last` is 17: one block covers starts 0 to 15, the plain loop
    // 16 and 17.
    for (; i + 16 <= last + 1; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + m - 1));
        unsigned bits = unsigned(_mm_movemask_epi8(_mm_and_si128(
            _mm_cmpeq_epi8(_mm_or_si128(a, fm), fv), _mm_cmpeq_epi8(_mm_or_si128(b, lm), lv))));
        while (bits) {
            if (verify(i + size_t(__builtin_ctz(bits)))) return true;
            // Clears the lowest set bit, moving on to the next candidate.
            bits &= bits - 1;
        }
    }
#endif
    // Takes the starts left over from the blocks, or all of them without SSE2.
    for (; i <= last; ++i)
        if (verify(i)) return true;
    return false;
}

}  // namespace lumora::search
