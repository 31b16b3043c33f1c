#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace lumora::search {

// A quick test on a topic's stored UTF-8 bytes that never misses: when a
// word occurs in the decoded text (under the run's comparison), its anchor
// occurs in the bytes. The anchor is the word's longest run of characters
// whose every variant (under case folding) has one byte length and differs
// from the others in at most one bit per byte. Words without a useful anchor
// pass every text.
class BytePrefilter {
  public:
    BytePrefilter() = default;
    BytePrefilter(const QString& word, bool caseSensitive);

    bool filters() const { return !value_.empty(); }
    // False only when the word cannot occur in the text.
    bool mayContain(const char* data, qsizetype size) const;

  private:
    std::vector<uint8_t> value_;  // byte b matches when (b | mask) == value
    std::vector<uint8_t> mask_;
};

}  // namespace lumora::search
