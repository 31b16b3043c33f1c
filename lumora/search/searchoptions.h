#pragma once

namespace lumora::search {

// The five options of the search tab, named after their check boxes.
struct SearchOptions {
    bool chk_BKD = false;          // letter case must match
    bool chk_TMK = false;          // whole words only
    bool chk_HPI = false;          // a topic must contain every word
    bool chk_FindWith = false;     // the whole text is one phrase
    bool chk_ClearResult = false;  // earlier results are removed before a run

    // 0: letter case must match, 1: letter case ignored.
    int comparisonMode() const { return chk_BKD ? 0 : 1; }
};

// Listing order of a run: grouped by book, or by topic title.
enum class SearchOrder { Kitap, Konu };

}  // namespace lumora::search
