#include "hitpages/hithighlighter.h"

#include "hitpages/hitmarkup.h"
#include "hitpages/vbnumbers.h"
#include "search/searchengine.h"
#include "search/searchtext.h"
#include "search/textscan.h"
#include "text/trimspaces.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace lumora::hitpages {

namespace {

int digits(int n) {
    int d = 1;
    while (n >= 10) n /= 10, ++d;
    return d;
}

QString folded(QStringView s) {
    QString out;
    search::scan::foldInto(s, out);
    return out;
}

// One word's pass over the text as it stands when the pass begins. Every
// accepted occurrence is followed by the inserted markup, and the pass goes
// on after it, so the text ahead of the search is the text at the start of
// the pass; only the characters just behind an occurrence (for the "quot"
// window and the whole-word test) may be the closing tags of the previous
// one. Those are looked up in the closing tags.
class Pass {
  public:
    // needle: folded when letter case is ignored.
    Pass(QStringView text, QStringView needle, bool ignoreCase, bool tmk)
        : s_(text), needle_(needle), len_(needle.size()), ignoreCase_(ignoreCase), tmk_(tmk) {}

    // The next accepted occurrence at or after the position the pass has
    // reached (0-based, in the pass's text); -1 when there is none.
    qsizetype next() {
        for (;;) {
            const qsizetype p =
                ignoreCase_ ? findFolded(cursor_) : search::scan::findText(s_, needle_, cursor_);
            if (p < 0) return -1;
            if (inMarkup(p) || quotNear(p)) {
                cursor_ = p + len_;
            } else if (tmk_ && !wholeWord(p)) {
                cursor_ = p + 1;
            } else {
                cursor_ = p + len_;
                prevEnd_ = p + len_;
                return p;
            }
        }
    }

  private:
    // The next place at or after from where the text, folded, holds the
    // needle: candidates are the characters that fold to its first one.
    qsizetype findFolded(qsizetype from) {
        if (firsts_.empty()) {
            for (char32_t c = 0; c <= 0xFFFF; ++c)
                if (search::scan::fold(char16_t(c)) == needle_[0].unicode())
                    firsts_.push_back({char16_t(c), -2});
        }
        const char16_t* t = s_.utf16();
        for (qsizetype i = from;;) {
            qsizetype next = -1;
            for (First& f : firsts_) {
                if (f.at == -2 || (f.at >= 0 && f.at < i))
                    f.at = search::scan::findChar(s_, f.c, i);
                if (f.at >= 0 && (next < 0 || f.at < next)) next = f.at;
            }
            if (next < 0 || next > s_.size() - len_) return -1;
            qsizetype j = 1;
            while (j < len_ && search::scan::fold(t[next + j]) == needle_[j].unicode()) ++j;
            if (j == len_) return next;
            i = next + 1;
        }
    }

    // No "<" after it, or a ">" before the next "<".
    bool inMarkup(qsizetype p) {
        if (lt_ == -2 || (lt_ >= 0 && lt_ < p)) lt_ = search::scan::findChar(s_, u'<', p);
        if (gt_ == -2 || (gt_ >= 0 && gt_ < p)) gt_ = search::scan::findChar(s_, u'>', p);
        return lt_ < 0 || (gt_ >= 0 && gt_ < lt_);
    }

    // Eight characters from four before the occurrence (from the first
    // character near the start) hold "quot", letter case ignored.
    bool quotNear(qsizetype p) const {
        QString window;
        if (prevEnd_ < 0) {
            const qsizetype start = std::max<qsizetype>(0, p - 4);
            window = s_.mid(start, 8).toString();
        } else {
            const qsizetype between = p - prevEnd_;
            if (between >= 4)
                window = s_.mid(p - 4, 8).toString();
            else
                window = hitSuffix().right(4 - between) + s_.mid(prevEnd_, between) + s_.mid(p, 4);
        }
        return folded(window).contains(u"quot"_s);
    }

    bool wholeWord(qsizetype p) const {
        QChar before;
        if (prevEnd_ >= 0 && p == prevEnd_)
            before = u'>';  // the last character of the previous closing tags
        else
            before = p == 0 ? s_[0] : s_[p - 1];
        if (search::SearchEngine::isLetter(before)) return false;
        if (p + len_ >= s_.size()) return false;  // nothing after it counts as a letter
        return !search::SearchEngine::isLetter(s_[p + len_]);
    }

    struct First {
        char16_t c;
        qsizetype at;  // its next place at or after the last look; -1 none, -2 not looked
    };
    std::vector<First> firsts_;
    QStringView s_, needle_;
    qsizetype len_;
    bool ignoreCase_;
    bool tmk_;
    qsizetype cursor_ = 0;
    qsizetype prevEnd_ = -1;       // just after the last accepted occurrence
    qsizetype lt_ = -2, gt_ = -2;  // first "<" and ">" at or after the last look
};

}  // namespace

HitHighlighter::HitHighlighter(QStringList words, int comparisonMode, bool chk_TMK)
    : words_(std::move(words)), mode_(comparisonMode), tmk_(chk_TMK) {}

Highlighted HitHighlighter::highlight(const QString& text) const {
    const bool ignoreCase = mode_ != 0;
    QString s = text;
    const QString suffix = hitSuffix();
    QString spare;
    int counter = 0;
    int colour = 0;

    int barValue = -1, barMax = -1;
    auto moved = [&](int value, int maximum) {
        if (!progress_.moved || (value == barValue && maximum == barMax)) return;
        barValue = value, barMax = maximum;
        progress_.moved(value, maximum);
    };

    for (qsizetype i = 0; i < words_.size(); ++i) {
        const QString& w = words_.at(i);
        const QString trimmed = text::trimSpaces(w);
        if (trimmed.isEmpty() || search::SearchEngine::KelimeListede(w, words_, int(i), mode_))
            continue;
        barMax = int(roundedQuotient(s.size(), 1000) + 15);
        if (progress_.scanning) progress_.scanning(u"'"_s + trimmed + u"' Taranıyor..."_s, barMax);
        if (colour > kHitColourCount - 1) colour = 0;

        const QString needle = ignoreCase ? folded(w) : w;
        Pass pass(s, needle, ignoreCase, tmk_);
        std::vector<qsizetype> hits;
        qsizetype inserted = 0;
        const qsizetype firstFixed = hitPrefix(true, 0, colour).size() - 1 + suffix.size();
        const qsizetype laterFixed = hitPrefix(false, 0, colour).size() - 1 + suffix.size();
        for (qsizetype p = pass.next(); p >= 0; p = pass.next()) {
            const int number = counter + int(hits.size());
            inserted += (hits.empty() ? firstFixed : laterFixed) + digits(number);
            if (hits.empty())
                moved(int(roundedQuotient(p + 1, 1000) + 1), barMax);
            else
                moved(barValue, int(roundedQuotient(s.size() + inserted, 1000) + 15));
            hits.push_back(p);
        }
        if (hits.empty()) continue;

        // Rebuild once with the markup of every accepted occurrence, into the
        // spare buffer, whose memory is reused from word to word.
        spare.resize(0);
        spare.reserve(s.size() + inserted);
        qsizetype at = 0;
        for (size_t k = 0; k < hits.size(); ++k) {
            const qsizetype p = hits[k];
            spare += QStringView(s).mid(at, p - at);
            spare += hitPrefix(k == 0, counter + int(k), colour);
            spare += QStringView(s).mid(p, w.size());
            spare += suffix;
            at = p + w.size();
        }
        spare += QStringView(s).mid(at);
        s.swap(spare);
        counter += int(hits.size());
        ++colour;
    }
    return {s, counter};
}

}  // namespace lumora::hitpages
