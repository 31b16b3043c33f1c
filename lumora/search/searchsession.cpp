/*
 * Keeps the window's search state around the runs it starts. find() and reorder() both go through
 * run(), which creates a SearchRun for the length of one call and turns its outcome into state.
 * Callbacks may serve the event loop meanwhile, so state_.running turns away a second command,
 * while requestStop() reaches the active run through current_.
 */
#include "search/searchsession.h"

#include "search/searchtext.h"
#include "text/trimspaces.h"

using namespace Qt::StringLiterals;

namespace lumora::search {

SearchSession::SearchSession(db::Connection& con, RunRecords& records)
    : con_(con), records_(records) {}

// Without a run in progress current_ is null and the request is dropped, not kept for the next
// run.
void SearchSession::requestStop() {
    if (current_) current_->requestStop();
}

SearchOutcome SearchSession::run(const QString& text, SearchOrder order, const QString& boxText,
                                 const SearchOptions& options, int chooserValue) {
    SearchRun run(con_, records_);
    run.setCallbacks(callbacks_);
    SearchRequest request;
    request.strBul = text;
    request.strSira = order;
    request.options = options;
    request.chooserValue = chooserValue;
    request.searchBoxText = boxText;
    // Points to a local object, so it is valid only until listele() returns and is reset before
    // this function ends.
    current_ = &run;
    state_.running = true;
    SearchOutcome out = run.listele(request);
    state_.running = false;
    current_ = nullptr;
    // A run that lists nothing, or could not read the library, leaves no result.
    if (out.end == SearchOutcome::End::NothingFound || out.end == SearchOutcome::End::Failed)
        state_.resultList = false;
    // After NoWords, Refused or Failed the total of the earlier run stays.
    if (out.end == SearchOutcome::End::Listed || out.end == SearchOutcome::End::NothingFound)
        state_.hitTotal = out.listedTopics;
    return out;
}

std::optional<SearchSession::Answer> SearchSession::find(const QString& boxText,
                                                         const SearchOptions& options,
                                                         int chooserValue) {
    if (state_.running) return std::nullopt;
    if (boxText.isEmpty())
        return Answer{Error{u"Arama Hatası"_s, u"Aranacak kelime girmediniz!"_s}};
    state_.resultList = true;
    state_.hitCountShown = false;
    // A box holding only spaces passes the check above, is trimmed to an empty text here and ends
    // as NoWords.
    state_.lastSearchText = text::trimSpaces(boxText);
    SearchOutcome out =
        run(state_.lastSearchText, SearchOrder::Kitap, boxText, options, chooserValue);
    state_.listingOrder = SearchOrder::Kitap;
    return Answer{std::move(out)};
}

std::optional<SearchOutcome> SearchSession::reorder(const QString& strSiralaTur,
                                                    const QString& boxText,
                                                    const SearchOptions& options,
                                                    int chooserValue) {
    const std::optional<SearchOrder> order = siralamaTuru(strSiralaTur);
    if (!order || state_.running) return std::nullopt;
    // The words come from the last Find, while boxText only labels the run node; options and scope
    // are the ones passed now. Before any Find the stored text is empty and the run ends as
    // NoWords.
    SearchOutcome out = run(state_.lastSearchText, *order, boxText, options, chooserValue);
    state_.listingOrder = *order;
    state_.resultList = true;
    state_.hitCountShown = false;
    return out;
}

}  // namespace lumora::search
