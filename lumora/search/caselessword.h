#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <array>
#include <cstdint>
#include <vector>

namespace lumora::search {

// A word found in valid UTF-8 with letter case ignored, without a folded
// copy of the text: a character of the text matches a character of the word
// when its fold (scan::fold) is the word's fold, whatever its byte length
// ("i" also matches "İ", "ı" also "I"). So a match is exactly a match of the
// folded UTF-16 forms. Candidates are found sixteen starts at once by the
// bytes that may stand at the word's first offsets, then checked character
// by character.
class CaselessWord {
  public:
    CaselessWord() = default;
    // `word` holds no surrogate (characters outside the BMP are left to the
    // byte form, where they are two units).
    explicit CaselessWord(QStringView word);

    // The first match starting at or after byte `from`; its end in `end`.
    qsizetype find(QByteArrayView text, qsizetype from, qsizetype& end) const;
    // Non-overlapping matches, scanned from left to right.
    qsizetype count(QByteArrayView text) const;

  private:
    // End of a match starting at `at`, or -1.
    qsizetype matchEnd(const unsigned char* s, qsizetype n, qsizetype at) const;
    // Candidates block by block from `i` while whole blocks fit; the first
    // match, or -1 with `i` where the blocks stopped.
    qsizetype blocksSse2(const unsigned char* s, qsizetype n, qsizetype& i, qsizetype& end) const;
    qsizetype blocksAvx2(const unsigned char* s, qsizetype n, qsizetype& i, qsizetype& end) const;

    // A byte passes a term when (byte | mask) == value: one byte, or two
    // that differ in one bit. A probe passes when one of its terms does.
    struct Probe {
        int offset = 0;
        std::array<uint8_t, 2> value{0xFF, 0xFF}, mask{0xFF, 0xFF};  // passes every byte
    };
    static constexpr int kProbes = 3;
    std::vector<char16_t> units_;  // folded
    std::array<Probe, kProbes> probes_{};
    int reach_ = 0;  // bytes the probes read from a start
};

}  // namespace lumora::search
