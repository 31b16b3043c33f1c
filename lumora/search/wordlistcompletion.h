#pragma once

#include "db/connection.h"
#include "search/completedwords.h"
#include "search/searchoptions.h"

#include <functional>

namespace lumora::search {

// Asked once per run for a one-letter entry; true means OK (search it as a
// whole word), false goes on with the letter as an ordinary word.
using OneLetterQuestion = std::function<bool()>;

// The question's text, for the window's message box.
QString oneLetterTitle();
QString oneLetterText();

// Completes a word list with the special forms of tbl_KelimeKont;
// without a question callback a one-letter entry counts as confirmed. Each entry
// is matched (as a LIKE pattern, bound as a parameter) against the typed
// forms, longest searched form first. Without "all words" the forms join the
// list; without whole words and all words, longer entries move first.
// `options.chk_TMK` is set when the reader confirms the one-letter question.
CompletedWords completeWordList(db::Connection* con, const QStringList& words,
                                SearchOptions& options, const OneLetterQuestion& ask);

}  // namespace lumora::search
