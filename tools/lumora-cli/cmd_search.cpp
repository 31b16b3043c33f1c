/*
 * Runs a search and prints its result tree as indented, tab-separated lines, then the status text
 * and, if --kayit was given, the words, special forms and positions of the run. SearchArgs and
 * runSearchCall do the parsing and searching, and depthOf turns a node's kind into its indent. The
 * exit code is 0 only for a run that ended as Listed.
 */
#include "clicommand.h"
#include "searchargs.h"

using namespace Qt::StringLiterals;

namespace {

using lumora::search::ResultNode;
using lumora::search::SearchOrder;
using lumora::search::SearchOutcome;

// Ordered by book, topics lie under the books of level 2 and get level 3; otherwise they share
// level 2 with the summaries. The caller doubles the level, so a topic is indented by six spaces
// or by four.
int depthOf(ResultNode::Kind kind, bool byBook) {
    switch (kind) {
        case ResultNode::Kind::Run:
            return 0;
        case ResultNode::Kind::Author:
            return 1;
        case ResultNode::Kind::Summary:
        case ResultNode::Kind::Book:
            return 2;
        case ResultNode::Kind::Topic:
            return byBook ? 3 : 2;
    }
    // Takes any kind the switch does not name.
    return 0;
}

// A search run as the search tab makes it; the result tree is printed one
// node a line, two spaces per level: key, text, image key and tag, by tabs.
int runSearch(lumora::cli::Context& ctx) {
    auto args = lumora::cli::SearchArgs::parse(ctx, true);
    if (!args) return 2;
    const bool record = args->record;
    const SearchOrder order = args->request.strSira;
    auto call = lumora::cli::runSearchCall(ctx, *args, args->text());
    if (!call) return 2;
    const SearchOutcome& out = call->outcome;
    const auto& records = *call->records;

    const bool byBook = order == SearchOrder::Kitap;
    for (const ResultNode& n : out.nodes) {
        ctx.out << QString(depthOf(n.kind, byBook) * 2, u' ') << n.key << u'\t' << n.text << u'\t'
                << n.image;
        if (!n.tag.isEmpty()) ctx.out << u'\t' << n.tag;
        ctx.out << u'\n';
    }
    ctx.out << out.statusText << u'\n';
    if (record) {
        // When the run left no record, the three lines are left out and the exit code stays as it
        // is.
        if (const auto* r = records.find(out.runNumber)) {
            ctx.out << u"Kelimeler:\t"_s << r->words.join(u'|') << u'\n' << u"Özel biçimler:\t"_s
                    << r->specialForms.join(u'|') << u'\n' << u"Yerler:\t"_s << QLatin1StringView(r->positionRecord.text())
                    << u'\n';
        }
    }
    ctx.out.flush();
    return out.end == SearchOutcome::End::Listed ? 0 : 1;
}

}  // namespace

LUMORA_CLI_COMMAND(search,
                   "[--buyuk-kucuk] [--tum-kelime] [--hepsi] [--birlikte] [--kapsam DEĞER] "
                   "[--sira Kitap|Konu] [--tek-harf-iptal] [--kayit] KELİMELER...",
                   runSearch);
