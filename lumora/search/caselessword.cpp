/*
 * Finds a word in valid UTF-8 with letter case ignored, in two stages: a cheap byte filter over
 * blocks of starts, then a full check. The constructor folds the word and derives byte tests that
 * a true match can't fail; find runs them and lets matchEnd decide on each start that passes. The
 * AVX2 blocks, the SSE2 blocks and the byte loop share one index, each going on where the one
 * before stopped. The filter may let false starts through but must never drop a true one, since a
 * rejected start is not looked at again.
 */
#include "search/caselessword.h"

#include "search/bytescan.h"
#include "search/textscan.h"

#include <algorithm>
#include <bitset>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace lumora::search {

namespace {

constexpr int kLook = 4;  // offsets whose possible bytes are worked out

struct Offsets {
    std::array<std::bitset<256>, kLook> bytes;
    std::array<bool, kLook> any{};  // some match may end before the offset
};

// The bytes each match may hold at offsets 0 to kLook - 1, over every
// spelling of the word's characters.
void collect(const std::vector<char16_t>& units, size_t ci, int at, Offsets& o) {
    if (at >= kLook) return;
    if (ci == units.size()) {
        for (int k = at; k < kLook; ++k) o.any[size_t(k)] = true;
        return;
    }
    // Spellings of one character can differ in length, so the next character is collected at
    // several offsets. For "i" the first byte is 0x69 or, for "İ", 0xC4; the next character then
    // starts at offset 1 or 2.
    for (const char16_t v : scan::unitsFoldingTo(units[ci])) {
        uint8_t b[3];
        const int len = bytes::encodeUnit(v, b);
        for (int t = 0; t < len && at + t < kLook; ++t) o.bytes[size_t(at + t)].set(b[t]);
        collect(units, ci + 1, at + len, o);
    }
}

inline bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

CaselessWord::CaselessWord(QStringView word) {
    units_.reserve(size_t(word.size()));
    for (const QChar c : word) units_.push_back(scan::fold(c.unicode()));
    if (units_.empty()) return;
    Offsets o;
    collect(units_, 0, 0, o);
    // Offsets whose bytes fit in two terms, fewest bytes first.
    struct Choice {
        size_t bytes;
        int offset;
        Probe probe;
    };
    std::vector<Choice> choices;
    for (int k = 0; k < kLook; ++k) {
        // A shorter match may end before this offset, where the next byte is arbitrary or past the
        // text, so a probe here could drop a true match.
        if (o.any[size_t(k)]) continue;
        std::vector<uint8_t> values;
        for (int b = 0; b < 256; ++b)
            if (o.bytes[size_t(k)].test(size_t(b))) values.push_back(uint8_t(b));
        Probe p;
        p.offset = k;
        int terms = 0;
        std::vector<bool> used(values.size());
        for (size_t a = 0; a < values.size() && terms <= 2; ++a) {
            if (used[a]) continue;
            uint8_t value = values[a], mask = 0;
            for (size_t b = a + 1; b < values.size(); ++b) {
                const uint8_t diff = values[a] ^ values[b];
                // Values that differ in one bit share a term. With 0x41 and 0x61 the difference is
                // 0x20, giving mask 0x20 and value 0x61: both bytes become 0x61 after the OR, and
                // no other byte does.
                if (!used[b] && (diff & (diff - 1)) == 0) {
                    used[b] = true;
                    value |= diff;
                    mask = diff;
                    break;
                }
            }
            if (terms < 2) {
                p.value[size_t(terms)] = value;
                p.mask[size_t(terms)] = mask;
            }
            ++terms;
        }
        if (terms == 0) {
            // No spelling reaches this offset: nothing can match.
            p.value = {0, 0};
            // A byte ORed with 1 is never 0, so both terms fail for every byte.
            p.mask = {1, 1};
        } else if (terms == 1) {
            // The second term repeats the first, because its default would pass every byte.
            p.value[1] = p.value[0];
            p.mask[1] = p.mask[0];
        } else if (terms > 2) {
            // Keeping just two of the terms would reject bytes a true match can hold, so the
            // offset goes without a probe.
            continue;
        }
        choices.push_back({values.size(), k, p});
    }
    std::stable_sort(choices.begin(), choices.end(),
                     [](const Choice& a, const Choice& b) { return a.bytes < b.bytes; });
    // Probes left unfilled keep their defaults, so a word with few usable offsets is filtered less
    // but loses no match.
    for (size_t k = 0; k < choices.size() && k < size_t(kProbes); ++k) {
        probes_[k] = choices[k].probe;
        reach_ = std::max(reach_, choices[k].offset);
    }
}

qsizetype CaselessWord::matchEnd(const unsigned char* s, qsizetype n, qsizetype at) const {
    if (isContinuation(s[at])) return -1;
    const char16_t* fold = scan::foldTable();
    qsizetype p = at;
    for (const char16_t c : units_) {
        if (p >= n) return -1;
        const unsigned b = s[p];
        char16_t u;
        if (b < 0x80) {
            u = char16_t(b);
            p += 1;
        } else if (b < 0xE0) {
            // The trailing bytes are read without a check against n; valid UTF-8 guarantees that
            // they are there.
            u = char16_t(((b & 0x1F) << 6) | (s[p + 1] & 0x3F));
            p += 2;
        } else if (b < 0xF0) {
            u = char16_t(((b & 0x0F) << 12) | ((s[p + 1] & 0x3F) << 6) | (s[p + 2] & 0x3F));
            p += 3;
        } else {
            return -1;  // two surrogates, never part of a word here
        }
        if (fold[u] != c) return -1;
    }
    return p;
}

#if defined(__SSE2__)
qsizetype CaselessWord::blocksSse2(const unsigned char* s, qsizetype n, qsizetype& i,
                                   qsizetype& end) const {
    __m128i value[kProbes][2], mask[kProbes][2];
    for (size_t k = 0; k < size_t(kProbes); ++k) {
        for (size_t t = 0; t < 2; ++t) {
            value[k][t] = _mm_set1_epi8(char(probes_[k].value[t]));
            mask[k][t] = _mm_set1_epi8(char(probes_[k].mask[t]));
        }
    }
    // The furthest probe loads 16 bytes from i + reach_, so the bound keeps that load inside the
    // text. Starts left over go to the byte loop in find.
    for (; i + reach_ + 16 <= n; i += 16) {
        __m128i pass = _mm_set1_epi8(-1);
        for (size_t k = 0; k < size_t(kProbes); ++k) {
            const __m128i x =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + probes_[k].offset));
            pass = _mm_and_si128(
                pass, _mm_or_si128(_mm_cmpeq_epi8(_mm_or_si128(x, mask[k][0]), value[k][0]),
                                   _mm_cmpeq_epi8(_mm_or_si128(x, mask[k][1]), value[k][1])));
        }
        // Set bits are taken lowest first, so the first start that matchEnd confirms is the
        // leftmost match in the block.
        for (unsigned bits = unsigned(_mm_movemask_epi8(pass)); bits; bits &= bits - 1) {
            const qsizetype at = i + __builtin_ctz(bits);
            if ((end = matchEnd(s, n, at)) >= 0) return at;
        }
    }
    return -1;
}
#endif

#if defined(__x86_64__)
// Takes the steps of blocksSse2 with 32 starts a block. This function alone is compiled for AVX2,
// so it may run only after the processor check in find.
__attribute__((target("avx2"))) qsizetype CaselessWord::blocksAvx2(const unsigned char* s,
                                                                   qsizetype n, qsizetype& i,
                                                                   qsizetype& end) const {
    __m256i value[kProbes][2], mask[kProbes][2];
    for (size_t k = 0; k < size_t(kProbes); ++k) {
        for (size_t t = 0; t < 2; ++t) {
            value[k][t] = _mm256_set1_epi8(char(probes_[k].value[t]));
            mask[k][t] = _mm256_set1_epi8(char(probes_[k].mask[t]));
        }
    }
    for (; i + reach_ + 32 <= n; i += 32) {
        __m256i pass = _mm256_set1_epi8(-1);
        for (size_t k = 0; k < size_t(kProbes); ++k) {
            const __m256i x =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + probes_[k].offset));
            pass = _mm256_and_si256(
                pass,
                _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_or_si256(x, mask[k][0]), value[k][0]),
                                _mm256_cmpeq_epi8(_mm256_or_si256(x, mask[k][1]), value[k][1])));
        }
        for (uint32_t bits = uint32_t(_mm256_movemask_epi8(pass)); bits; bits &= bits - 1) {
            const qsizetype at = i + __builtin_ctz(bits);
            if ((end = matchEnd(s, n, at)) >= 0) return at;
        }
    }
    return -1;
}
#endif

qsizetype CaselessWord::find(QByteArrayView text, qsizetype from, qsizetype& end) const {
    const qsizetype n = text.size();
    if (from < 0) from = 0;
    if (units_.empty()) {
        end = from;
        return from <= n ? from : -1;
    }
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    qsizetype i = from;
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        if (const qsizetype at = blocksAvx2(s, n, i, end); at >= 0) return at;
    }
#endif
#if defined(__SSE2__)
    // Here i stands at the first start the wider blocks did not cover, or still at `from` if they
    // did not run.
    if (const qsizetype at = blocksSse2(s, n, i, end); at >= 0) return at;
#endif
    for (; i < n; ++i) {
        if ((end = matchEnd(s, n, i)) >= 0) return i;
    }
    return -1;
}

qsizetype CaselessWord::count(QByteArrayView text) const {
    // An empty match would end where it starts, and the loop below would never advance.
    if (units_.empty()) return 0;
    qsizetype n = 0, end = 0;
    for (qsizetype at = find(text, 0, end); at >= 0; at = find(text, end, end)) ++n;
    return n;
}

}  // namespace lumora::search
