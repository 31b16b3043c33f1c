#include "search/bytescan.h"

#include "search/textscan.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace lumora::search::bytes {

namespace {

inline int encode(char16_t u, char* out) {
    return encodeUnit(u, reinterpret_cast<uint8_t*>(out));
}

inline bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The code point of the UTF-8 character at src[i] and its byte length; 0
// when it is malformed.
inline int decodeOne(const unsigned char* src, qsizetype size, qsizetype i, char32_t& cp) {
    const unsigned b = src[i];
    if (b < 0x80) {
        cp = b;
        return 1;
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
        return 0;
    }
    if (i + len > size) return 0;
    for (int j = 1; j < len; ++j) {
        const unsigned c = src[i + j];
        if (!isContinuation(c)) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    return len;
}

// One character of stored UTF-8 at src[i] (validated) to the byte form.
inline bool convertOne(const unsigned char* src, qsizetype size, qsizetype& i, char* dst,
                       qsizetype& k, bool foldCase) {
    char32_t cp;
    const int len = decodeOne(src, size, i, cp);
    if (len == 0) return false;
    i += len;
    if (cp < 0x10000) {
        k += encode(foldCase ? scan::fold(char16_t(cp)) : char16_t(cp), dst + k);
    } else {
        // Surrogates are never folded, as in UTF-16.
        cp -= 0x10000;
        k += encode(char16_t(0xD800 + (cp >> 10)), dst + k);
        k += encode(char16_t(0xDC00 + (cp & 0x3FF)), dst + k);
    }
    return true;
}

#if defined(__SSE2__)
// Lanes where byte `lead` and the byte after it, `next`, form a character
// the conversion keeps byte for byte: when folding, the lower-case Turkish
// letters and the rest of Latin-1's lower half (ç ö ü â î û, ğ, ı, ş);
// otherwise every two-byte character.
inline __m128i keptPairs(__m128i lead, __m128i next, bool foldCase) {
    const __m128i cont = _mm_cmplt_epi8(next, _mm_set1_epi8(-64));  // 0x80..0xBF
    if (!foldCase) {
        const __m128i lead2 = _mm_and_si128(_mm_cmpgt_epi8(lead, _mm_set1_epi8(-63)),
                                            _mm_cmplt_epi8(lead, _mm_set1_epi8(-32)));
        return _mm_and_si128(lead2, cont);
    }
    const __m128i c3 = _mm_cmpeq_epi8(lead, _mm_set1_epi8(char(0xC3)));
    const __m128i c4 = _mm_cmpeq_epi8(lead, _mm_set1_epi8(char(0xC4)));
    const __m128i c5 = _mm_cmpeq_epi8(lead, _mm_set1_epi8(char(0xC5)));
    const __m128i upperHalf = _mm_and_si128(cont, _mm_cmpgt_epi8(next, _mm_set1_epi8(-97)));
    const __m128i x9f = _mm_cmpeq_epi8(next, _mm_set1_epi8(char(0x9F)));
    const __m128i xb1 = _mm_cmpeq_epi8(next, _mm_set1_epi8(char(0xB1)));
    return _mm_or_si128(
        _mm_or_si128(_mm_and_si128(c3, upperHalf), _mm_and_si128(c4, _mm_or_si128(x9f, xb1))),
        _mm_and_si128(c5, x9f));
}
#endif

}  // namespace

bool fromUtf8(const char* data, qsizetype size, QByteArray& out, bool foldCase) {
    // A byte grows to at most two ("I" to "ı"); block stores may run 16
    // bytes past the converted end.
    out.resize(2 * size + 16);
    char* dst = out.data();
    const auto* src = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0, k = 0;
    while (i < size) {
#if defined(__SSE2__)
        // Sixteen bytes at a time while they are ASCII (folded when asked)
        // or characters kept as they are; anything else goes one by one.
        // Blocks start on a character: here, and after each block below.
        while (i + 17 <= size) {
            const auto* p = reinterpret_cast<const __m128i*>(src + i);
            const __m128i cur = _mm_loadu_si128(p);
            const unsigned high = unsigned(_mm_movemask_epi8(cur));
            __m128i result = cur;
            unsigned special = 0, leads = 0;
            if (foldCase) {
                const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(cur, _mm_set1_epi8('A' - 1)),
                                                    _mm_cmplt_epi8(cur, _mm_set1_epi8('Z' + 1)));
                result = _mm_add_epi8(cur, _mm_and_si128(upper, _mm_set1_epi8(0x20)));
                special = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(cur, _mm_set1_epi8('I'))));
            }
            if (high) {
                const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 1));
                leads = unsigned(_mm_movemask_epi8(keptPairs(cur, next, foldCase)));
                special |= high & ~(leads | (leads << 1));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), result);
            // A kept character starting in the last lane is taken with the
            // next block, so a block never ends inside a character.
            const int n = special ? __builtin_ctz(special) : 16 - int(leads >> 15);
            i += n;
            k += n;
            if (special) break;
        }
        if (i >= size) break;
#endif
        if (!convertOne(src, size, i, dst, k, foldCase)) return false;
    }
    out.resize(k);
    return true;
}

namespace {

#if defined(__SSE2__)
// The sound part of a block whose lanes hold `high` (bytes >= 0x80), `leads`
// (C2..DF) and `conts` (80..BF), when it is ASCII or two-byte characters: a
// continuation byte exactly after every lead. `carry`: the block before
// ended on a lead. Returns the lanes to skip, all of them when the block is
// sound (then `carry` is updated); else up to the lead of the first
// character to check one by one.
template <typename Mask>
inline int soundLanes(Mask high, Mask leads, Mask conts, Mask& carry) {
    constexpr int kLanes = int(sizeof(Mask) * 8);
    const Mask bad = (conts ^ Mask((leads << 1) | carry)) | (high & ~(leads | conts));
    if (!bad) {
        carry = leads >> (kLanes - 1);
        return kLanes;
    }
    const int k = __builtin_ctzll(bad);
    const int back = int(k > 0 ? (leads >> (k - 1)) & 1 : carry);
    carry = 0;
    return k - back;
}

// How far from `i` (a character boundary) the text is sound by blocks; the
// character there, if any, is left to the one-by-one check.
qsizetype skimSse2(const unsigned char* src, qsizetype size, qsizetype i) {
    uint16_t carry = 0;
    while (i + 16 <= size) {
        const __m128i cur = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const unsigned high = unsigned(_mm_movemask_epi8(cur));
        if (!high && !carry) {
            i += 16;
            continue;
        }
        const unsigned leads = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(cur, _mm_set1_epi8(char(0xC1))),
                                            _mm_cmplt_epi8(cur, _mm_set1_epi8(char(0xE0))))));
        const unsigned conts =
            unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(cur, _mm_set1_epi8(char(0xC0)))));
        const int n = soundLanes<uint16_t>(uint16_t(high), uint16_t(leads), uint16_t(conts), carry);
        i += n;
        if (n < 16) return i;
    }
    return i - qsizetype(carry & 1);  // an unfinished character goes one by one
}

#endif

}  // namespace

#if defined(__x86_64__)
namespace {

// Well-formed UTF-8 checked 32 bytes at a time with no byte-by-byte path:
// every pair of neighbouring bytes is looked up by the high half of the
// first, its low half and the high half of the second, each giving the
// kinds of fault the pair may show (one bit each); a fault is there when
// all three agree. A continuation after a continuation is right exactly
// where a three- or four-byte character needs it.
enum : uint8_t {
    kTooShort = 1 << 0,   // lead, then no continuation
    kTooLong = 1 << 1,    // ASCII, then a continuation
    kOverlong3 = 1 << 2,  // E0, then 80..9F
    kTooLarge = 1 << 3,   // F4, then 90..BF; F5..FF, then 90..BF
    kSurrogate = 1 << 4,  // ED, then A0..BF
    kOverlong2 = 1 << 5,  // C0 or C1, then a continuation
    kFourBit6 = 1 << 6,   // F0 then 80..8F (overlong); F5..FF then 80..8F
    kTwoConts = 1 << 7,   // continuation, then a continuation
    kAnyLow = kTooShort | kTooLong | kTwoConts,
};

__attribute__((target("avx2"), always_inline)) inline __m256i table16(
    uint8_t a0, uint8_t a1, uint8_t a2, uint8_t a3, uint8_t a4, uint8_t a5, uint8_t a6, uint8_t a7,
    uint8_t a8, uint8_t a9, uint8_t a10, uint8_t a11, uint8_t a12, uint8_t a13, uint8_t a14,
    uint8_t a15) {
    return _mm256_setr_epi8(char(a0), char(a1), char(a2), char(a3), char(a4), char(a5), char(a6),
                            char(a7), char(a8), char(a9), char(a10), char(a11), char(a12),
                            char(a13), char(a14), char(a15), char(a0), char(a1), char(a2), char(a3),
                            char(a4), char(a5), char(a6), char(a7), char(a8), char(a9), char(a10),
                            char(a11), char(a12), char(a13), char(a14), char(a15));
}

struct Utf8Check {
    __m256i firstHigh, firstLow, secondHigh;
};

__attribute__((target("avx2"))) Utf8Check utf8Tables() {
    constexpr uint8_t ascii = kTooLong, cont = kTwoConts;
    constexpr uint8_t large = kAnyLow | kTooLarge | kFourBit6;
    constexpr uint8_t second8 =
        kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kFourBit6;  // 80..8F
    constexpr uint8_t second9 = kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge;
    constexpr uint8_t secondAB = kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge;
    return {
        table16(ascii, ascii, ascii, ascii, ascii, ascii, ascii, ascii, cont, cont, cont, cont,
                kTooShort | kOverlong2, kTooShort, kTooShort | kOverlong3 | kSurrogate,
                kTooShort | kTooLarge | kFourBit6),
        table16(kAnyLow | kOverlong3 | kOverlong2 | kFourBit6, kAnyLow | kOverlong2, kAnyLow,
                kAnyLow, kAnyLow | kTooLarge, large, large, large, large, large, large, large,
                large, large | kSurrogate, large, large),
        table16(kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
                kTooShort, second8, second9, secondAB, secondAB, kTooShort, kTooShort, kTooShort,
                kTooShort),
    };
}

// The faults of block `cur` whose 32 bytes before are `prev`, as set bits.
__attribute__((target("avx2"), always_inline)) inline __m256i utf8Faults(const Utf8Check& t,
                                                                         __m256i prev,
                                                                         __m256i cur) {
    const __m256i low4 = _mm256_set1_epi8(0x0F);
    const __m256i joined = _mm256_permute2x128_si256(prev, cur, 0x21);
    const __m256i prev1 = _mm256_alignr_epi8(cur, joined, 15);
    const __m256i prev2 = _mm256_alignr_epi8(cur, joined, 14);
    const __m256i prev3 = _mm256_alignr_epi8(cur, joined, 13);
    const __m256i kinds = _mm256_and_si256(
        _mm256_and_si256(
            _mm256_shuffle_epi8(t.firstHigh, _mm256_and_si256(_mm256_srli_epi16(prev1, 4), low4)),
            _mm256_shuffle_epi8(t.firstLow, _mm256_and_si256(prev1, low4))),
        _mm256_shuffle_epi8(t.secondHigh, _mm256_and_si256(_mm256_srli_epi16(cur, 4), low4)));
    // Third bytes follow E0..FF two places back, fourth bytes F0..FF three.
    const __m256i needsSecondCont =
        _mm256_and_si256(_mm256_or_si256(_mm256_subs_epu8(prev2, _mm256_set1_epi8(0x60)),
                                         _mm256_subs_epu8(prev3, _mm256_set1_epi8(0x70))),
                         _mm256_set1_epi8(char(0x80)));
    return _mm256_xor_si256(kinds, needsSecondCont);
}

__attribute__((target("avx2"))) bool isValidUtf8Avx2(const unsigned char* src, qsizetype size) {
    static const Utf8Check tables = utf8Tables();
    __m256i prev = _mm256_setzero_si256(), faults = _mm256_setzero_si256();
    qsizetype i = 0;
    for (; i + 32 <= size; i += 32) {
        const __m256i cur = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        faults = _mm256_or_si256(faults, utf8Faults(tables, prev, cur));
        prev = cur;
    }
    // The rest, then a block of NULs: a character cut off at the end
    // shows as a lead or a second byte without its continuation.
    alignas(32) unsigned char tail[32] = {};
    std::memcpy(tail, src + i, size_t(size - i));
    const __m256i last = _mm256_load_si256(reinterpret_cast<const __m256i*>(tail));
    faults = _mm256_or_si256(faults, utf8Faults(tables, prev, last));
    faults = _mm256_or_si256(faults, utf8Faults(tables, last, _mm256_setzero_si256()));
    return _mm256_testz_si256(faults, faults);
}

}  // namespace
#endif

bool isValidUtf8(const char* data, qsizetype size) {
    const auto* src = reinterpret_cast<const unsigned char*>(data);
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return isValidUtf8Avx2(src, size);
#endif
    qsizetype i = 0;
    while (i < size) {
#if defined(__SSE2__)
        i = skimSse2(src, size, i);
        if (i >= size) break;
#endif
        char32_t cp;
        const int len = decodeOne(src, size, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

void fromUtf16(QStringView text, QByteArray& out, bool foldCase) {
    out.resize(3 * text.size());
    char* dst = out.data();
    qsizetype k = 0;
    const char16_t* src = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i)
        k += encode(foldCase ? scan::fold(src[i]) : src[i], dst + k);
    out.resize(k);
}

char16_t unitAt(QByteArrayView text, qsizetype at) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned b = s[at];
    if (b < 0x80) return char16_t(b);
    if (b < 0xE0) return char16_t(((b & 0x1F) << 6) | (s[at + 1] & 0x3F));
    if (b >= 0xF0) return char16_t(0xD800);  // a four-byte character of stored UTF-8
    return char16_t(((b & 0x0F) << 12) | ((s[at + 1] & 0x3F) << 6) | (s[at + 2] & 0x3F));
}

char16_t unitBefore(QByteArrayView text, qsizetype at) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    qsizetype q = at - 1;
    while (q > 0 && isContinuation(s[q])) --q;
    return unitAt(text, q);
}

void foldInto(QByteArrayView text, QByteArray& out) {
    out.resize(2 * text.size());  // a unit's bytes at most double ("I" to "ı")
    char* dst = out.data();
    qsizetype k = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (qsizetype i = 0; i < text.size(); i += unitLength(s[i]))
        k += encode(scan::fold(unitAt(text, i)), dst + k);
    out.resize(k);
}

namespace {

#if defined(__x86_64__)
// Lead bytes are ASCII or above 0xBF and count one unit; four-byte leads
// (above 0xEF) count one more. The units of the 32 bytes at s, as bits.
__attribute__((target("avx2"), always_inline)) inline uint64_t unitBits(const unsigned char* s,
                                                                        uint32_t& fours) {
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
    fours = uint32_t(
        _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpgt_epi8(b, _mm256_set1_epi8(-17)),
                                              _mm256_cmpgt_epi8(_mm256_setzero_si256(), b))));
    return uint32_t(_mm256_movemask_epi8(_mm256_cmpgt_epi8(b, _mm256_set1_epi8(-65))));
}

__attribute__((target("avx2,popcnt"))) qsizetype countUnitsAvx2(const unsigned char* s,
                                                                qsizetype size, qsizetype i,
                                                                qsizetype to) {
    qsizetype n = 0;
    uint32_t fours;
    for (; i + 32 <= to; i += 32) {
        const uint64_t leads = unitBits(s + i, fours);
        n += __builtin_popcountll(leads) + __builtin_popcount(fours);
    }
    if (i < to && i + 32 <= size) {
        // The last part block: lanes from `to` on are left out.
        const uint32_t keep = (uint32_t(1) << (to - i)) - 1;
        const uint64_t leads = unitBits(s + i, fours);
        n += __builtin_popcountll(leads & keep) + __builtin_popcount(fours & keep);
        i = to;
    }
    for (; i < to; ++i) n += !isContinuation(s[i]) + (s[i] >= 0xF0);
    return n;
}
#endif

qsizetype countUnitsPlain(const unsigned char* s, qsizetype size, qsizetype i, qsizetype to) {
    qsizetype n = 0;
#if defined(__SSE2__)
    // Per block, lead bytes and four-byte leads are summed as bytes of 1.
    const __m128i lastCont = _mm_set1_epi8(-65), last3 = _mm_set1_epi8(-17);
    const __m128i one = _mm_set1_epi8(1);
    __m128i sums = _mm_setzero_si128();
    auto add = [&](__m128i block, __m128i wanted) {
        const __m128i four =
            _mm_and_si128(_mm_cmpgt_epi8(block, last3), _mm_cmplt_epi8(block, _mm_setzero_si128()));
        // 1 - (-1) counts a four-byte lead twice
        const __m128i units =
            _mm_sub_epi8(_mm_and_si128(_mm_cmpgt_epi8(block, lastCont), one), four);
        sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_and_si128(units, wanted), _mm_setzero_si128()));
    };
    const __m128i all = _mm_set1_epi8(-1);
    for (; i + 16 <= to; i += 16)
        add(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), all);
    if (i < to && i + 16 <= size) {
        // The last part block: lanes past `to` are masked off.
        const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        add(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)),
            _mm_cmplt_epi8(lanes, _mm_set1_epi8(char(to - i))));
        i = to;
    }
    n = _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
#endif
    for (; i < to; ++i) n += !isContinuation(s[i]) + (s[i] >= 0xF0);
    return n;
}

using CountUnits = qsizetype (*)(const unsigned char*, qsizetype, qsizetype, qsizetype);
CountUnits countUnitsChosen() {
#if defined(__x86_64__)
    static const CountUnits chosen =
        __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") ? countUnitsAvx2
                                                                           : countUnitsPlain;
    return chosen;
#else
    return countUnitsPlain;
#endif
}

}  // namespace

qsizetype countUnits(QByteArrayView text, qsizetype from, qsizetype to) {
    static const CountUnits count = countUnitsChosen();
    return count(reinterpret_cast<const unsigned char*>(text.data()), text.size(), from, to);
}

qsizetype findByte(QByteArrayView text, char c, qsizetype from) {
    if (from < 0) from = 0;
    if (from >= text.size()) return -1;
    const void* hit = std::memchr(text.data() + from, c, size_t(text.size() - from));
    return hit ? static_cast<const char*>(hit) - text.data() : -1;
}

qsizetype findEither(QByteArrayView text, char a, char b, qsizetype from) {
    const char* s = text.data();
    const qsizetype n = text.size();
    qsizetype i = from < 0 ? 0 : from;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b);
    auto hits = [&](qsizetype at) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
        return unsigned(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(x, vb))));
    };
    for (; i + 32 <= n; i += 32) {
        const unsigned m = hits(i) | (hits(i + 16) << 16);
        if (m) return i + __builtin_ctz(m);
    }
    for (; i + 16 <= n; i += 16) {
        if (const unsigned m = hits(i)) return i + __builtin_ctz(m);
    }
#endif
    for (; i < n; ++i)
        if (s[i] == a || s[i] == b) return i;
    return -1;
}

qsizetype find(QByteArrayView text, QByteArrayView word, qsizetype from) {
    const qsizetype m = word.size();
    const qsizetype n = text.size();
    if (from < 0) from = 0;
    if (m == 0) return from <= n ? from : -1;
    if (m == 1) return findByte(text, word[0], from);
    const char* s = text.data();
    const char* w = word.data();
    const qsizetype last = n - m;  // last possible start
    qsizetype i = from;
#if defined(__SSE2__)
    // First, second and last byte compared at sixteen starts at once.
    const __m128i first = _mm_set1_epi8(w[0]), second = _mm_set1_epi8(w[1]);
    const __m128i lastb = _mm_set1_epi8(w[m - 1]);
    for (; i + 16 <= last + 1; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 1));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + m - 1));
        unsigned mask = unsigned(_mm_movemask_epi8(
            _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(a1, second)),
                          _mm_cmpeq_epi8(b, lastb))));
        while (mask) {
            const qsizetype at = i + __builtin_ctz(mask);
            if (m <= 3 || std::memcmp(s + at + 2, w + 2, size_t(m - 3)) == 0) return at;
            mask &= mask - 1;
        }
    }
#endif
    for (; i <= last; ++i)
        if (s[i] == w[0] && s[i + m - 1] == w[m - 1] &&
            std::memcmp(s + i + 1, w + 1, size_t(m - 2)) == 0)
            return i;
    return -1;
}

qsizetype count(QByteArrayView text, QByteArrayView word) {
    if (word.isEmpty()) return 0;
    qsizetype n = 0;
    for (qsizetype at = find(text, word, 0); at >= 0; at = find(text, word, at + word.size())) ++n;
    return n;
}

}  // namespace lumora::search::bytes
