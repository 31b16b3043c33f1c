#pragma once

#include "clicommand.h"
#include "connection.h"
#include "runrecords.h"
#include "searchrun.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace lumora::cli {

// The search tab's options as the search commands take them: --buyuk-kucuk
// --tum-kelime --hepsi --birlikte --kapsam DEĞER --sira Kitap|Konu
// --tek-harf-iptal (and --kayit where a command asks for it).
struct SearchArgs {
    search::SearchRequest request;
    bool oneLetterOk = true;  // --tek-harf-iptal answers the one-letter question "no"
    bool record = false;      // --kayit
    QStringList words;        // the other arguments, in order

    // Writes a Turkish message to ctx.err on bad input.
    static std::optional<SearchArgs> parse(Context& ctx, bool takesRecord);

    // The words as one text, trimmed: the search box's text.
    QString text() const { return words.join(u' ').trimmed(); }
};

// One finished run: its library, records and outcome.
struct SearchCall {
    db::ConnectionPtr con;
    std::unique_ptr<search::RunRecords> records;
    search::SearchOutcome outcome;
};

// Opens the library and runs the search of `text`. On no words, a refused
// run or a library that does not open, the message goes to ctx.err and
// nothing is returned (bad input: exit code 2).
std::optional<SearchCall> runSearchCall(Context& ctx, SearchArgs args, const QString& text);

}  // namespace lumora::cli
