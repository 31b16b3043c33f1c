#include "hitpages/hitpagebuilder.h"
#include "hitpages/hitwords.h"
#include "lumora-cli/clicommand.h"
#include "lumora-cli/searchargs.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using lumora::search::ResultNode;

// Searches TEXT, then writes the page file as a click on the topic's result
// node does and prints status panel 3.
int runHitPage(lumora::cli::Context& ctx) {
    auto args = lumora::cli::SearchArgs::parse(ctx, false);
    if (!args) return 2;
    bool isNumber = false;
    const qint64 konuId = args->words.value(args->words.size() - 1).toLongLong(&isNumber);
    if (args->words.size() < 2)
        return lumora::cli::usageError(ctx, u"Aranacak metin ya da konu numarası eksik."_s);
    if (!isNumber)
        return lumora::cli::usageError(
            ctx, u"Konu numarası geçersiz: \""_s + args->words.last() + u"\"."_s);
    args->words.removeLast();
    const auto call = lumora::cli::runSearchCall(ctx, *args, args->text());
    if (!call) return 2;
    if (const auto code = lumora::cli::noPageExit(ctx, *call)) return *code;

    const auto& out = call->outcome;
    const QString tag = QString::number(konuId);
    const bool listed = std::any_of(out.nodes.begin(), out.nodes.end(), [&](const ResultNode& n) {
        return n.kind == ResultNode::Kind::Topic && n.tag == tag;
    });
    const lumora::search::RunRecord* run = call->records->find(out.runNumber);
    if (!listed || !run) {
        ctx.err << u"Arama sonucunda bu numaralı konu yok: "_s << tag << Qt::endl;
        return 1;
    }
    // The click reads the options as the run left them on the search tab.
    const QStringList words = lumora::hitpages::HitWords::prepare(*run, out.options.chk_HPI);
    const lumora::hitpages::HitPageBuilder builder(*call->con, ctx.folder);
    const auto page = builder.write(konuId, words, run->comparisonMode, out.options.chk_TMK);
    if (!page) {
        // A library that cannot be read is a library error; a page file
        // that cannot be written leaves nothing written.
        ctx.err << page.error().message << Qt::endl;
        return page.error().dbCode ? 2 : 1;
    }
    ctx.out << page->statusText() << Qt::endl;
    return 0;
}

}  // namespace

LUMORA_CLI_COMMAND(hitpage, "hitpage", "[SEÇENEKLER] [--] METİN... KONUID",
                   "Arar, sonuçtaki bir konunun vurgulu sayfasını yazar.",
                   u"METİN aranır; sonuçta KONUID numaralı konu varsa, sonuç ağacında o konuya\n"
                   "tıklanmış gibi sayfa dosyası (OKU/oku.html) yazılır ve durum çubuğunun\n"
                   "metni yazdırılır. Konu sonuçta yoksa 1 ile çıkar.\n\n"_s +
                       lumora::cli::searchOptionsHelp(false),
                   runHitPage);
