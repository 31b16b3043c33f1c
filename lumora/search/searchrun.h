#pragma once

#include "db/connection.h"
#include "search/resultnode.h"
#include "search/runrecords.h"
#include "search/searchoptions.h"
#include "search/wordlistcompletion.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

namespace lumora::search {

// What a window hears while a run goes on. Every member may be empty.
struct SearchRunCallbacks {
    std::function<void()> clearResults;         // before the run, with chk_ClearResult
    std::function<void(int runNumber)> locked;  // controls locked, run number given
    std::function<void(const ResultNode&)> nodeAdded;
    std::function<void(const QString& key, const QString& text)> nodeTextChanged;
    std::function<void(const QString& key)> nodeSelected;  // keep the current book in view
    std::function<void(int value, int maximum)> progress;
    std::function<void()> yield;  // after every topic, and inside long counts
    std::chrono::milliseconds countYieldInterval{
        20};                         // at most this often inside a count (0: always)
    OneLetterQuestion askOneLetter;  // true: OK
};

// One run's request: the text to search, the order, the options and the
// book chooser's item value (0: all books) at the start of the run.
struct SearchRequest {
    QString strBul;  // text to search, trimmed by the Find command
    SearchOrder strSira = SearchOrder::Kitap;
    SearchOptions options;
    int chooserValue = 0;
    QString searchBoxText;  // the search box at the moment, for the run node
};

struct SearchOutcome {
    enum class End {
        NoWords,       // nothing to search: no run, no branch, no run number used
        Listed,        // topics listed
        NothingFound,  // the run's branch is to be removed; show `message`
        Refused,       // too many words; show `message`
        // The library could not be read to the end of the run (a damaged
        // file, an I/O error, a lock): no result, for what was found is not
        // all there is; the run's branch is to be removed; show `message`.
        Failed,
    };
    End end = End::NoWords;
    int runNumber = 0;
    int listedTopics = 0;  // the hit total
    bool stopped = false;
    SearchOptions options;  // as the run left them (chk_TMK after the one-letter question)
    QString runKey;         // key of the run node
    QString statusText;     // status panel 2 when listed, panel 3 otherwise
    QString messageTitle;
    QString message;
    std::vector<ResultNode> nodes;  // the branch as it stands at the end (empty when removed)
};

// Drives one search run over the chosen scope, author by author, and builds
// its branch of the result tree. Texts of nodes: "Aranan :" + quoted search
// box text; author name (+ " (n adet)"); "Özet"; display form of the book and
// topic + " (n adet)"; counts formatted "#,##0".
class SearchRun {
  public:
    SearchRun(db::Connection& con, RunRecords& records);

    void setCallbacks(SearchRunCallbacks callbacks) { cb_ = std::move(callbacks); }
    // The Stop button: the run ends after the current topic (a count in
    // progress returns at once with what it has).
    void requestStop() { stop_.store(true); }
    bool stopRequested() const { return stop_.load(); }

    SearchOutcome listele(const SearchRequest& request);

  private:
    db::Connection& con_;
    RunRecords& records_;
    SearchRunCallbacks cb_;
    std::atomic_bool stop_{false};
};

// "Kitap" or "Konu" (spaces at both ends ignored, letter case observed);
// anything else has no order and re-ordering does nothing.
std::optional<SearchOrder> siralamaTuru(const QString& strSiralaTur);

// Limit of a completed word list.
inline constexpr int kMaxWords = 501;

}  // namespace lumora::search
