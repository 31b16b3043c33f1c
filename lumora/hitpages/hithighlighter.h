#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace lumora::hitpages {

// What the reader sees of a long highlighting: the word being scanned and a
// bar counted in thousands of characters.
struct HighlightProgress {
    // A word's scan begins: label "'" + word + "' Taranıyor..." and the bar's maximum.
    std::function<void(const QString& label, int maximum)> scanning;
    // The bar's value or maximum changed.
    std::function<void(int value, int maximum)> moved;
};

struct Highlighted {
    QString text;
    int hitCount = 0;  // markers numbered 0 to hitCount - 1
};

// Colours every accepted occurrence of every word of a topic text, each word
// in a colour of its own, and puts a numbered marker before each occurrence.
//
// An occurrence is accepted when a "<" follows it with no ">" before that
// "<", when the eight characters around it (from four before) hold no "quot"
// (letter case ignored), and, with whole words asked for, when it is a whole
// word. Words are coloured one after the other; the markup of earlier words
// is part of the text later words are searched in, so a shorter word is
// coloured again inside the highlight of a longer one.
//
// The text is scanned once per word and rebuilt once per word with hits, so
// the time grows with the text times the words, not with the hits times the
// text.
class HitHighlighter {
  public:
    // words: the prepared list (see HitWords). comparisonMode 0: letter case
    // must match; 1: ignored. chk_TMK: whole words only.
    HitHighlighter(QStringList words, int comparisonMode, bool chk_TMK);

    void setProgress(HighlightProgress progress) { progress_ = std::move(progress); }

    Highlighted highlight(const QString& text) const;

  private:
    QStringList words_;
    int mode_;
    bool tmk_;
    HighlightProgress progress_;
};

}  // namespace lumora::hitpages
