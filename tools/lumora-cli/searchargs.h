#pragma once

#include "db/connection.h"
#include "lumora-cli/clicommand.h"
#include "search/runrecords.h"
#include "search/searchrun.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace lumora::cli {

// The search tab's options as the search commands take them: --case --whole
// --all --phrase --scope VALUE --order kitap|konu --one-letter ok|cancel,
// and for search alone --tree and --record. "--" ends the options.
struct SearchArgs {
    search::SearchRequest request;
    bool oneLetterOk = true;  // the answer to the one-letter question
    bool tree = false;        // --tree: the result tree as indented text
    bool record = false;      // --record: the run record after the tree
    QStringList words;        // the other arguments, in order

    // On bad input writes a Turkish message and the usage to ctx.err.
    static std::optional<SearchArgs> parse(Context& ctx, bool isSearch);

    // The words as one text, trimmed: the search box's text.
    QString text() const { return words.join(u' ').trimmed(); }
};

// The option lines of the search commands' help.
QString searchOptionsHelp(bool isSearch);

// One run: its library, records and outcome, or how it ended unsearched.
struct SearchCall {
    enum class Ended {
        No,         // searched: see outcome
        Empty,      // nothing but blanks and punctuation to search
        Cancelled,  // one-letter question answered "cancel"
        Refused,    // too many words; outcome.message says so
    };
    db::ConnectionPtr con;
    std::unique_ptr<search::RunRecords> records;
    search::SearchOutcome outcome;
    Ended ended = Ended::No;

    // "empty", "cancelled", "refused"; empty when searched.
    QString endedName() const;
    // The Turkish message of an ended run.
    QString endedMessage() const;
};

// Opens the library and runs the search of `text`. Only when the library
// does not open is nothing returned; its message goes to ctx.err (exit 2).
std::optional<SearchCall> runSearchCall(Context& ctx, const SearchArgs& args, const QString& text);

// For a command that writes a page from a run: when the run gives nothing
// to write (the library could not be read, or the run ended unsearched),
// says why on ctx.err and gives the exit code (2 or 1); else nothing.
std::optional<int> noPageExit(Context& ctx, const SearchCall& call);

}  // namespace lumora::cli
