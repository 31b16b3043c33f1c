/*
 * Decides whether a topic matches the search words, then counts their hits and writes down where
 * they are. The constructor turns each word into a needle with a filter and a repeat flag;
 * mayQualify uses the filters on raw bytes, topicTest searches the text itself, and countHits
 * sends positions to a sink. Searching works on byte offsets in the form that view picks, and
 * countWord turns them into 1-based UTF-16 positions. The overloads that take plain text share
 * scratch_, and the count without a sink adds to positionRecord_.
 */
#include "search/searchengine.h"

#include "search/bytescan.h"
#include "search/caselessword.h"
#include "search/searchtext.h"
#include "search/textscan.h"
#include "text/casefold.h"
#include "text/trimspaces.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace lumora::search {

namespace {

// Folded forms of the 48 letters of the whole-word test.
const std::array<bool, 0x160>& letterTable() {
    // Indexed by folded character, so both cases of a letter share an entry. The highest letter
    // listed, ş, is U+015F, which 0x160 entries just reach; isLetter takes anything beyond as no
    // letter.
    static const std::array<bool, 0x160> table = [] {
        std::array<bool, 0x160> t{};
        const QString letters = u"abcçdefgğhıijklmnoöprsştuüvyzqwxâûîôêİÖÜĞŞJÂÊÔÛÎ"_s;
        for (const QChar c : letters) t[scan::fold(c.unicode())] = true;
        return t;
    }();
    return table;
}

}  // namespace

// Whether byte offsets, asked in growing order, lie inside a tag: a "<"
// follows with no ">" before it (or none after it at all). The answer holds
// up to the first "<" or ">" at or after the offset asked.
struct SearchEngine::TagCache {
    qsizetype next = -2;  // that first "<" or ">"; -1: none, -2: not looked for
    bool inside = false;
    bool ask(QByteArrayView t, qsizetype p) {
        // Once no bracket is left, next stays -1 and later questions need no search.
        if (next == -2 || (next >= 0 && next < p)) {
            next = bytes::findEither(t, '<', '>', p);
            if (next < 0)
                inside = false;
            else if (t[next] == '<')
                inside = bytes::findByte(t, '>', next + 1) < 0;
            else
                inside = bytes::findByte(t, '<', next + 1) >= 0;
        }
        return inside;
    }
};

namespace {

// Whole-word test on a 0-based position.
bool wholeWordAt(QStringView t, qsizetype p, qsizetype len) {
    if (p < 0 || p >= t.size() || len < 0) return false;
    const QChar before = p == 0 ? t[0] : t[p - 1];
    if (SearchEngine::isLetter(before)) return false;
    if (p + len >= t.size()) return false;  // nothing after the hit counts as a letter
    return !SearchEngine::isLetter(t[p + len]);
}

// The same test on a hit at byte offset p, `len` bytes long, of the byte form.
bool wholeWordAt(QByteArrayView t, qsizetype p, qsizetype len) {
    const char16_t before = p == 0 ? bytes::unitAt(t, 0) : bytes::unitBefore(t, p);
    if (SearchEngine::isLetter(QChar(before))) return false;
    if (p + len >= t.size()) return false;
    return !SearchEngine::isLetter(QChar(bytes::unitAt(t, p + len)));
}

bool hasSurrogate(const QString& w) {
    for (const QChar c : w)
        if (c.isSurrogate()) return true;
    return false;
}

bool isLargeTopic(qint64 konuId) {
    return (konuId >= 1197 && konuId <= 1203) || konuId == 1205;
}

}  // namespace

bool SearchEngine::isLetter(QChar c) {
    const char16_t f = scan::fold(c.unicode());
    return f < letterTable().size() && letterTable()[f];
}

// int_TMK is 1-based; a 0 becomes -1, which the test refuses.
bool SearchEngine::KontTumKelime(int int_TMK, QStringView str_Konu, int int_TMK_uz) {
    return wholeWordAt(str_Konu, qsizetype(int_TMK) - 1, int_TMK_uz);
}

bool SearchEngine::KelimeListede(const QString& word, const QStringList& list, int n) {
    return KelimeListede(word, list, n, 0);
}

// Looks at the first n items only, so an item's own index as n asks whether it occurred earlier.
// In "ev", "su", "ev" the item at 2 is found with n = 2, the one at 0 with n = 0 is not. Sizes are
// compared before folding, which spares most of that work.
bool SearchEngine::KelimeListede(const QString& word, const QStringList& list, int n,
                                 int comparisonMode) {
    const QString w = text::trimSpaces(word);
    const qsizetype end = std::min<qsizetype>(n, list.size());
    for (qsizetype i = 0; i < end; ++i) {
        const QString e = text::trimSpaces(list.at(i));
        if (comparisonMode == 0
                ? e == w
                : e.size() == w.size() && text::turkishFold(e) == text::turkishFold(w))
            return true;
    }
    return false;
}

// A single word with a surrogate clears utf8Ok_ for the whole engine, and view then uses the
// searchable form for every word. Such a word gets no caseless matcher, so it must not be searched
// in UTF-8.
SearchEngine::Needle SearchEngine::needle(const QString& w) {
    Needle n;
    bytes::fromUtf16(w, n.folded, true);
    if (options_.chk_BKD)
        bytes::fromUtf16(w, n.text, false);
    else
        n.text = n.folded;
    // Without surrogates the byte form of a word is its UTF-8.
    if (hasSurrogate(w))
        utf8Ok_ = false;
    else
        n.caseless = CaselessWord(w);
    return n;
}

// Offsets are good only in the form they were found in, so a caller takes one View and keeps to it
// for the whole word.
SearchEngine::View SearchEngine::view(TopicText& topic) const {
    if (utf8Ok_ && topic.hasUtf8()) return {topic.utf8(), true};
    return {topic.searchable(), false};
}

// Sets `end` to the byte after the match. After a miss `end` means nothing and must not be used.
qsizetype SearchEngine::find(const View& v, const Needle& n, qsizetype from, qsizetype& end) const {
    if (v.utf8 && !options_.chk_BKD) return n.caseless.find(v.text, from, end);
    const qsizetype p = bytes::find(v.text, n.text, from);
    end = p + n.text.size();
    return p;
}

// Needles must not be empty: a hit inside a tag is passed by going to `end`, and if that equalled
// p the same hit would come back forever. The constructor removes empty words and forms for this.
qsizetype SearchEngine::findAccepted(const View& v, const Needle& n, qsizetype from, TagCache& tags,
                                     qsizetype& end) const {
    qsizetype p = from;
    for (;;) {
        p = find(v, n, p, end);
        if (p < 0) return -1;
        if (tags.ask(v.text, p)) {
            p = end;
        } else if (options_.chk_TMK && !wholeWordAt(v.text, p, end - p)) {
            // Moves one byte, not past the hit, so an occurrence that overlaps the refused one is
            // still tried.
            p += 1;
        } else {
            return p;
        }
    }
}

SearchEngine::SearchEngine(const SearchOptions& options, CompletedWords words)
    : options_(options), words_(std::move(words)), scratch_(options.chk_BKD) {
    // Empty entries would match everywhere; they never take part.
    for (qsizetype i = words_.words.size() - 1; i >= 0; --i) {
        // Going backwards, a removal does not shift the entries still to be visited. The forms go
        // at the same index, or later entries would get their neighbour's forms.
        if (!words_.words.at(i).isEmpty()) continue;
        words_.words.removeAt(i);
        if (size_t(i) < words_.formsPerEntry.size())
            words_.formsPerEntry.erase(words_.formsPerEntry.begin() + i);
    }
    words_.specialForms.removeAll(QString());
    const int mode = options_.comparisonMode();
    for (qsizetype i = 0; i < words_.words.size(); ++i) {
        entries_.push_back(needle(words_.words.at(i)));
        // A repeat stays in entries_, where topicTest still uses it; only countHits passes over
        // it, so its hits are not counted twice.
        entryRepeats_.push_back(KelimeListede(words_.words.at(i), words_.words, int(i), mode));
        entryFilters_.emplace_back(words_.words.at(i), options_.chk_BKD);
        std::vector<Needle> forms;
        std::vector<BytePrefilter> formFilters;
        if (size_t(i) < words_.formsPerEntry.size()) {
            for (const QString& f : words_.formsPerEntry[size_t(i)]) {
                if (f.isEmpty()) continue;
                forms.push_back(needle(f));
                formFilters.emplace_back(f, options_.chk_BKD);
            }
        }
        // Added even when empty, so that forms_ and formFilters_ keep the same indexes as
        // entries_.
        forms_.push_back(std::move(forms));
        formFilters_.push_back(std::move(formFilters));
    }
    const auto& sf = words_.specialForms;
    for (qsizetype k = 0; k < sf.size(); ++k) {
        specials_.push_back(needle(sf.at(k)));
        // A form that is also a word, or came earlier among the forms, would have its hits counted
        // again.
        specialSkipped_.push_back(
            KelimeListede(sf.at(k), words_.words, int(words_.words.size()), mode) ||
            KelimeListede(sf.at(k), sf, int(k), mode));
    }
    lastYield_ = std::chrono::steady_clock::now();
}

// Has to come before BulKelimeSay, which takes both ids from here; countTopic gets them as
// arguments.
void SearchEngine::setCountedTopic(qint64 konuId, qint64 kitapId) {
    konuId_ = konuId;
    kitapId_ = kitapId;
}

// With chk_HPI each entry needs its own filter or that of one of its forms to pass; without it one
// entry is enough. If the first of two entries passes and the second fails, the answer is false
// with chk_HPI and true without.
bool SearchEngine::mayQualify(const char* utf8, qsizetype size) const {
    const bool hpi = options_.chk_HPI;
    for (size_t i = 0; i < entryFilters_.size(); ++i) {
        bool possible = entryFilters_[i].mayContain(utf8, size);
        if (!possible && hpi) {
            for (const BytePrefilter& f : formFilters_[i])
                if ((possible = f.mayContain(utf8, size))) break;
        }
        if (possible && !hpi) return true;
        if (!possible && hpi) return false;
    }
    // Reached with chk_HPI when no entry failed, without it when none passed. An empty word list
    // qualifies nothing.
    return hpi && !entryFilters_.empty();
}

bool SearchEngine::topicTest(TopicText& topic) const {
    const View v = view(topic);
    const bool tmk = options_.chk_TMK, hpi = options_.chk_HPI;
    size_t found = 0;
    qsizetype end = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        // A new cache for each entry, because its search starts again at 0 and the cache expects
        // growing offsets.
        TagCache tags;
        qsizetype p = findAccepted(v, entries_[i], 0, tags, end);
        if (p < 0 && hpi) {
            // Special forms stand in for their entry: the first form found.
            for (const Needle& f : forms_[i]) {
                if (tmk) {
                    // An occurrence that is not a whole word does not settle the form; a later one
                    // still can.
                    for (qsizetype q = find(v, f, 0, end); q >= 0; q = find(v, f, q + 1, end)) {
                        if (wholeWordAt(v.text, q, end - q)) {
                            p = q;
                            break;
                        }
                    }
                } else {
                    p = find(v, f, 0, end);
                }
                if (p >= 0) break;
            }
        }
        if (p >= 0) {
            // Without chk_HPI the first entry found decides. With it, three entries need `found`
            // to reach 3, as a missing one returns false at once.
            if (!hpi || ++found == entries_.size()) return true;
        } else if (hpi) {
            return false;  // every entry must be found
        }
    }
    return false;
}

// One count in progress.
struct SearchEngine::Tally {
    qint64 konuId;
    qint64 kitapId;
    // Only a view: the caller's byte array has to outlive the count.
    QByteArrayView id;
    PositionSink& out;
    SearchEngine* yielder;  // serves the event loop; null off the run's thread
    qint64 count = 0;
    // Shared by all words of the topic, so its id is written once, and not at all when nothing is
    // hit.
    bool header = false;
};

qint64 SearchEngine::BulKelimeSay(TopicText& topic, const QString& sKonuOzetID) {
    const QByteArray id = sKonuOzetID.toLatin1();  // the topic id's digits
    // Its destructor flushes, so the last positions reach positionRecord_ on return.
    PositionTextWriter out(positionRecord_);
    Tally tally{konuId_, kitapId_, id, out, this};
    countHits(topic, tally);
    return tally.count;
}

qint64 SearchEngine::countTopic(TopicText& topic, qint64 konuId, qint64 kitapId, PositionSink& out,
                                bool mayYield) {
    const QByteArray id = QByteArray::number(konuId);
    Tally tally{konuId, kitapId, id, out, mayYield ? this : nullptr};
    countHits(topic, tally);
    out.flush();
    return tally.count;
}

void SearchEngine::countHits(TopicText& topic, Tally& tally) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entryRepeats_[i]) continue;
        // False means the run was stopped; the tally keeps what was counted until then.
        if (!countWord(topic, entries_[i], false, tally)) return;
    }
    if (options_.chk_HPI) {
        for (size_t k = 0; k < specials_.size(); ++k) {
            if (specialSkipped_[k]) continue;
            if (!countWord(topic, specials_[k], true, tally)) return;
        }
    }
}

bool SearchEngine::countWord(TopicText& topic, const Needle& n, bool oneMore, Tally& tally) const {
    const View v = view(topic);
    const QByteArrayView t = v.text;
    const bool large = tally.kitapId == 33 || tally.kitapId == 34;
    qint64& count = tally.count;
    qsizetype splitCount = -1;
    // Books 33 and 34: past one hit, a whole-text split count takes over
    // (always for a few very large topics, else beyond 333 occurrences).
    auto splitRule = [&] {
        if (!large || count <= 1) return false;
        // Made at most once per word and kept, as the rule is asked after every hit.
        if (splitCount < 0)
            splitCount = v.utf8 ? n.caseless.count(t) : bytes::count(topic.folded(), n.folded);
        if (!isLargeTopic(tally.konuId) && splitCount <= 333) return false;
        // Added to the running count, not put in its place: at 2 hits, a split count of 400 gives
        // 402, while only two positions have been written.
        count += splitCount;
        return true;
    };
    TagCache tags;
    bool accepted = false;
    qsizetype p = 0, end = 0;
    qsizetype counted = 0, units = 0;  // UTF-16 units in the first `counted` bytes
    for (;;) {
        // The yield comes before the stop test, so a stop asked for meanwhile is seen before
        // another hit is counted.
        if (accepted && tally.yielder) tally.yielder->maybeYield(tally.out);
        if (stopped()) return false;
        p = findAccepted(v, n, p, tags, end);
        if (p < 0) break;
        ++count;
        if (!tally.header) {
            tally.out.topic(tally.konuId, tally.id);
            tally.header = true;
        }
        // Counts only the bytes since the last hit, so the text is passed over once per word. In
        // UTF-8 "çay ev" the hit "ev" is at byte 5, after 4 units, and position 5 is written.
        units += bytes::countUnits(t, counted, p);
        counted = p;
        tally.out.position(units + 1);
        accepted = true;
        p = end;
        // Special forms go on one unit further.
        if (oneMore) p += p < t.size() ? bytes::unitLength(uchar(t[p])) : 1;
        if (splitRule()) return true;
    }
    if (accepted) splitRule();
    return true;
}

void SearchEngine::maybeYield(PositionSink& out) {
    if (!yield_) return;
    if (yieldInterval_.count() > 0) {
        // The clock is read on every 64th call only, to keep the cost per hit low. With an
        // interval of zero every call yields.
        if ((++yieldTicks_ & 63) != 0) return;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastYield_ < yieldInterval_) return;
        lastYield_ = now;
    }
    out.flush();  // the record is whole whenever others may look
    yield_();
}

// Replaces the text that scratch_ held from the call before.
bool SearchEngine::topicTest(QStringView text) {
    scratch_.set(text);
    return topicTest(scratch_);
}

qint64 SearchEngine::BulKelimeSay(QStringView strKonu, const QString& sKonuOzetID) {
    scratch_.set(strKonu);
    return BulKelimeSay(scratch_, sKonuOzetID);
}

}  // namespace lumora::search
