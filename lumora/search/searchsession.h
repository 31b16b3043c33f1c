#pragma once

#include "search/runrecords.h"
#include "search/searchrun.h"

#include <optional>
#include <variant>

namespace lumora::search {

// The search state of the browser window and its two commands, Find and
// re-ordering, without the window: the window passes in what its controls
// hold and shows what comes back.
class SearchSession {
  public:
    struct State {
        bool running = false;        // a run is in progress: no second Find, no tree clicks
        bool resultList = false;     // the last run listed something
        bool hitCountShown = false;  // set by the hit page
        QString lastSearchText;      // trimmed text of the last Find
        SearchOrder listingOrder = SearchOrder::Kitap;
        int hitTotal = 0;  // topics listed by the last finished run
    };
    // Not lumora::Error: the message box's title ("Arama Hatası" for an
    // empty box) comes with the message, and Error carries no title; Find
    // answers with an outcome, so Result<void> does not fit either.
    struct Error {
        QString title, message;
    };
    using Answer = std::variant<SearchOutcome, Error>;

    SearchSession(db::Connection& con, RunRecords& records);

    void setCallbacks(SearchRunCallbacks callbacks) { callbacks_ = std::move(callbacks); }
    // The Find command with the search box's text as it stands. Nothing
    // (nullopt) while a run is in progress; an empty box is an error.
    std::optional<Answer> find(const QString& boxText, const SearchOptions& options,
                               int chooserValue);
    // Runs the last search again, by "Kitap" or "Konu"; any other order
    // (and a run in progress) does nothing.
    std::optional<SearchOutcome> reorder(const QString& strSiralaTur, const QString& boxText,
                                         const SearchOptions& options, int chooserValue);
    // The Stop button.
    void requestStop();

    State& state() { return state_; }
    const RunRecords& records() const { return records_; }

  private:
    SearchOutcome run(const QString& text, SearchOrder order, const QString& boxText,
                      const SearchOptions& options, int chooserValue);

    db::Connection& con_;
    RunRecords& records_;
    SearchRunCallbacks callbacks_;
    SearchRun* current_ = nullptr;
    State state_;
};

}  // namespace lumora::search
