#pragma once

#include "hitpages/ozeterror.h"

#include <QString>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

namespace lumora::hitpages {

// The hits of one topic coloured for its summary, and where each hit lies
// in the coloured text.
struct OzetColoured {
    QString text;
    // 1-based, in the order of the sorted stored positions: every stored
    // position moved by 75 for each hit coloured before it (skipped ones too).
    std::vector<qint64> positions;
};

// Colours the hits of a topic text for the summary: each hit, from its
// stored position to the first word end after it (or for phraseLength
// characters when the whole phrase was searched), between
// "<font color='#000080'><span style='background-color:#00FF00'>" and
// "</font></span>". A hit inside the word coloured before it, past the end,
// or with nothing before the next word end is not coloured.
//
// Each coloured word shifts the text after it by the 75 characters of its
// markup; hits lie in ascending order, so a later hit that is not inside the
// previous word lies exactly at its stored position plus 75 for each word
// coloured so far. The text is built once.
class OzetColourer {
  public:
    static constexpr int kMarkupLength = 75;
    static QString openTag();
    static QString closeTag();

    // positions: stored 1-based positions, sorted ascending. phraseLength
    // gives the length of the searched phrase when the whole phrase was
    // searched at the moment of the hit (asked once per hit coloured).
    template <typename PhraseLength>
    static std::variant<OzetColoured, OzetError> colour(const QString& text,
                                                        const std::vector<qint64>& positions,
                                                        PhraseLength&& phraseLength);

  private:
    struct Hit {
        qint64 start;  // 0-based in the stored text
        qint64 length;
    };
    static qint64 wordLength(const QString& text, qint64 start, qint64& nextEnd);
    static QString build(const QString& text, const std::vector<Hit>& hits);
};

template <typename PhraseLength>
std::variant<OzetColoured, OzetError> OzetColourer::colour(const QString& text,
                                                           const std::vector<qint64>& positions,
                                                           PhraseLength&& phraseLength) {
    OzetColoured out;
    std::vector<Hit> hits;
    qint64 last = 0;
    qint64 coloured = 0;
    qint64 nextEnd = -2;  // first word end at or after the last look (-1: none)
    const qint64 size = text.size();
    for (const qint64 stored : positions) {
        // A stored position past any text stays past it, without overflowing.
        const qint64 shift = kMarkupLength * coloured;
        const qint64 moved = stored > std::numeric_limits<qint64>::max() - shift
                                 ? std::numeric_limits<qint64>::max()
                                 : stored + shift;
        out.positions.push_back(moved);
        if (stored > size || moved <= last) continue;
        const std::optional<int> phrase = phraseLength();
        const qint64 length = phrase ? *phrase : wordLength(text, stored - 1, nextEnd);
        if (length <= 0) continue;
        if (stored - 1 + length > size) return OzetError::phrasePastEnd();
        last = moved - 1 + kMarkupLength + length;
        hits.push_back({stored - 1, length});
        ++coloured;
    }
    out.text = build(text, hits);
    return out;
}

}  // namespace lumora::hitpages
