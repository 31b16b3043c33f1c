#pragma once

#include "search/byteprefilter.h"
#include "search/caselessword.h"
#include "search/completedwords.h"
#include "search/positionwriter.h"
#include "search/searchoptions.h"
#include "search/topictext.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

namespace lumora::search {

// The matching core of a run: decides whether a topic belongs to the result
// and counts and locates its hits, appending them to the position record.
// The topic test and countTopic() without yielding only read the engine, so
// several threads may use them at once, each with its own TopicText.
class SearchEngine {
  public:
    SearchEngine(const SearchOptions& options, CompletedWords words);

    // Checked before every occurrence a count examines; a set flag ends the
    // count with the hits so far.
    void setStopFlag(const std::atomic_bool* stop) { stop_ = stop; }
    // Serves the event loop during long counts: before every further
    // occurrence once one is accepted, but at most once per `interval`
    // (0: every time).
    void setYield(std::function<void()> yield,
                  std::chrono::milliseconds interval = std::chrono::milliseconds(20)) {
        yield_ = std::move(yield);
        yieldInterval_ = interval;
    }

    // The topic being counted and its book (books 33 and 34 count by split).
    void setCountedTopic(qint64 konuId, qint64 kitapId);
    QByteArray& positionRecord() { return positionRecord_; }

    // False only for a stored (UTF-8) text that cannot pass the topic test,
    // so it need not be decoded.
    bool mayQualify(const char* utf8, qsizetype size) const;
    bool topicTest(QStringView text);
    bool topicTest(TopicText& topic) const;
    // Hits of a qualifying topic (the one set by setCountedTopic); appends
    // "#" + id and ";" + position of every located hit to the position
    // record, serving the event loop during long counts.
    qint64 BulKelimeSay(QStringView strKonu, const QString& sKonuOzetID);
    qint64 BulKelimeSay(TopicText& topic, const QString& sKonuOzetID);
    // The same count for topic `konuId` of book `kitapId`, its piece of the
    // position record written to `out`. Yields only when `mayYield` (the
    // run's own thread).
    qint64 countTopic(TopicText& topic, qint64 konuId, qint64 kitapId, PositionSink& out,
                      bool mayYield);

    const CompletedWords& words() const { return words_; }
    const SearchOptions& options() const { return options_; }

    // True when the hit at 1-based position int_TMK of length int_TMK_uz is
    // a whole word (the letters ignore case).
    static bool KontTumKelime(int int_TMK, QStringView str_Konu, int int_TMK_uz);
    // True when `word`, trimmed of spaces, equals one of the list's first n
    // entries, also trimmed, letter case observed.
    static bool KelimeListede(const QString& word, const QStringList& list, int n);
    // The same test with the run's comparison: letter case ignored in mode 1.
    static bool KelimeListede(const QString& word, const QStringList& list, int n,
                              int comparisonMode);
    static bool isLetter(QChar c);

  private:
    // Words in the byte form of the texts (bytescan.h), and for stored UTF-8
    // read as it is (words without surrogates only).
    struct Needle {
        QByteArray text;    // as matched: folded when case is ignored
        QByteArray folded;  // for the split count of books 33 and 34
        CaselessWord caseless;
    };
    // The bytes matched: stored UTF-8 as it is, or the byte form.
    struct View {
        QByteArrayView text;
        bool utf8;
    };
    struct TagCache;
    struct Tally;
    Needle needle(const QString& w);
    View view(TopicText& topic) const;
    qsizetype find(const View& v, const Needle& n, qsizetype from, qsizetype& end) const;
    // The next occurrence at or after `from` that lies outside tags and, when
    // whole words are asked for, is one.
    qsizetype findAccepted(const View& v, const Needle& n, qsizetype from, TagCache& tags,
                           qsizetype& end) const;
    void countHits(TopicText& topic, Tally& tally) const;
    // `oneMore`: after a hit the search goes on one unit past its end.
    bool countWord(TopicText& topic, const Needle& n, bool oneMore, Tally& tally) const;
    bool stopped() const { return stop_ && stop_->load(std::memory_order_relaxed); }
    void maybeYield(PositionSink& out);

    SearchOptions options_;
    CompletedWords words_;
    std::vector<Needle> entries_;
    std::vector<std::vector<Needle>> forms_;  // per entry, for the topic test
    std::vector<Needle> specials_;
    std::vector<BytePrefilter> entryFilters_;
    std::vector<std::vector<BytePrefilter>> formFilters_;
    std::vector<bool> entryRepeats_;
    std::vector<bool> specialSkipped_;
    TopicText scratch_;
    bool utf8Ok_ = true;  // no word has a surrogate

    const std::atomic_bool* stop_ = nullptr;
    std::function<void()> yield_;
    std::chrono::milliseconds yieldInterval_{20};
    std::chrono::steady_clock::time_point lastYield_;
    unsigned yieldTicks_ = 0;

    qint64 konuId_ = 0;
    qint64 kitapId_ = 0;
    QByteArray positionRecord_;
};

}  // namespace lumora::search
