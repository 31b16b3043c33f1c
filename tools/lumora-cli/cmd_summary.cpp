/*
 * Runs a search and writes the summary page of one author from it. The last word given is the
 * author's index and the words before it are the search text. The result nodes show whether that
 * author has a summary; the builder then makes the page from the run record, and it is written to
 * the page file whose path is printed. A missing summary or an unwritable file gives 1, an
 * unreadable library 2.
 */
#include "hitpages/ozetbuilder.h"
#include "lumora-cli/clicommand.h"
#include "lumora-cli/searchargs.h"
#include "pages/pagefile.h"
#include "pages/pagepaths.h"
#include "search/searchtext.h"
#include "text/trimspaces.h"

#include <QDir>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using lumora::search::ResultNode;

// Searches TEXT, then writes the summary page of one author as a click on
// the author's "Özet" node does, the search box still holding TEXT.
int runSummary(lumora::cli::Context& ctx) {
    auto args = lumora::cli::SearchArgs::parse(ctx, false);
    if (!args) return 2;
    bool isNumber = false;
    // value() returns an empty string for an index out of range, so an empty word list just fails
    // the conversion and is reported by the size check below. For "kalem defter 0" the index is 0.
    const int authorIndex = args->words.value(args->words.size() - 1).toInt(&isNumber);
    if (args->words.size() < 2)
        return lumora::cli::usageError(ctx, u"Aranacak metin ya da yazar sırası eksik."_s);
    if (!isNumber || authorIndex < 0)
        return lumora::cli::usageError(
            ctx, u"Yazar sırası geçersiz: \""_s + args->words.last() + u"\"."_s);
    // The index must be gone before the text is taken, or it would be searched for as well.
    args->words.removeLast();
    const QString text = args->text();
    const auto call = lumora::cli::runSearchCall(ctx, *args, text);
    if (!call) return 2;
    if (const auto code = lumora::cli::noPageExit(ctx, *call)) return *code;

    const auto& out = call->outcome;
    // Summary nodes are recognised by tag: index 2 looks for OZET2. An index with no such node
    // ends here, before anything is built.
    const QString tag = u"OZET"_s + QString::number(authorIndex);
    const bool listed = std::any_of(out.nodes.begin(), out.nodes.end(), [&](const ResultNode& n) {
        return n.kind == ResultNode::Kind::Summary && n.tag == tag;
    });
    if (!listed) {
        ctx.err << u"Arama sonucunda bu sıradaki yazarın özeti yok: "_s << authorIndex << Qt::endl;
        return 1;
    }
    lumora::hitpages::OzetBuilder builder(*call->con);
    lumora::hitpages::OzetBuilder::Callbacks cb;
    // The callback holds references to the outcome and the text, so both must live until build()
    // has returned. It gives no value when chk_FindWith is off, otherwise the length of the
    // trimmed text in UTF-16 units.
    cb.phraseLength = [&]() -> std::optional<int> {
        if (!out.options.chk_FindWith) return std::nullopt;
        return int(lumora::text::trimSpaces(text).size());
    };
    builder.setCallbacks(cb);
    const auto result = builder.build(call->records->find(out.runNumber), authorIndex);
    if (const auto* error = std::get_if<lumora::hitpages::OzetError>(&result)) {
        ctx.err << error->text() << Qt::endl;
        return error->libraryUnreadable ? 2 : 1;
    }
    const QString path = lumora::pages::pageFilePath(ctx.folder);
    const auto& page = std::get<lumora::hitpages::OzetBuilder::Summary>(result).page;
    // write() hands back an error or nothing, so a value here is the failing case.
    if (const auto error = lumora::pages::PageFile::write(path, page)) {
        ctx.err << u"75-"_s << error->message << Qt::endl;
        return 1;
    }
    ctx.out << QDir::toNativeSeparators(path) << Qt::endl;
    return 0;
}

}  // namespace

LUMORA_CLI_COMMAND(summary, "summary", "[SEÇENEKLER] [--] METİN... YAZARSIRASI",
                   "Arar, bir yazarın özet sayfasını yazar.",
                   u"METİN aranır; sonuçta YAZARSIRASI sıradaki (0'dan başlayarak) yazarın\n"
                   "\"Özet\" düğümü varsa ona tıklanmış gibi özet sayfası (OKU/oku.html) yazılır\n"
                   "ve dosyanın yolu yazdırılır. Özet yoksa 1 ile çıkar.\n\n"_s +
                       lumora::cli::searchOptionsHelp(false),
                   runSummary);
