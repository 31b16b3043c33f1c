#include "library/bookstree.h"
#include "library/librarydb.h"
#include "lumora-cli/clicommand.h"
#include "pages/pagepaths.h"
#include "pages/topicinputs.h"
#include "pages/topicpagewriter.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

// Writes the page file of one topic as a click on it in the books tree does:
// the book label is the text of the topic's book node.
int runPage(lumora::cli::Context& ctx) {
    bool isNumber = false;
    const qint64 konuId = ctx.args.value(0).toLongLong(&isNumber);
    if (ctx.args.isEmpty()) return lumora::cli::usageError(ctx, u"Konu numarası eksik."_s);
    if (ctx.args.size() > 1)
        return lumora::cli::usageError(ctx, u"Fazla argüman: "_s + ctx.args.at(1));
    if (!isNumber)
        return lumora::cli::usageError(ctx,
                                       u"Konu numarası geçersiz: \""_s + ctx.args.at(0) + u"\"."_s);
    auto con = lumora::library::openLibrary(ctx.folder);
    if (!con) {
        ctx.err << con.error().message << Qt::endl;
        return 2;
    }
    const auto tree = lumora::library::buildBooksTree(**con);
    if (!tree.complete) {
        // A topic past the damage would pass for one that is not there.
        ctx.err << tree.error->message << Qt::endl;
        return 2;
    }
    const QString tag = QString::number(konuId);
    const lumora::library::TreeNode* topic = nullptr;
    for (const auto& node : tree.nodes) {
        if (node.kind == lumora::library::TreeNode::Kind::Topic && node.tag == tag) {
            topic = &node;
            break;
        }
    }
    if (!topic) {
        ctx.err << u"Kitap ağacında bu numaralı konu yok: "_s << tag << Qt::endl;
        return 1;
    }
    const QString label = tree.nodes.at(topic->parent).text;
    // The page's sources take a read that fails for a missing row.
    const lumora::db::ReadFailureWatch reads(**con);
    const auto inputs = lumora::pages::topicInputsFromTree(**con, label, topic->tag);
    const auto written = lumora::pages::WriteTopicPage(**con, ctx.folder, inputs);
    if (const auto unread = reads.failure()) {
        ctx.err << unread->message << Qt::endl;
        return 2;
    }
    if (!written) {
        ctx.err << written.error().message << Qt::endl;
        return 1;
    }
    if (!written.value()) {
        ctx.err << u"Konunun metni yok; sayfa yazılmadı: "_s << tag << Qt::endl;
        return 1;
    }
    ctx.out << QDir::toNativeSeparators(lumora::pages::pageFilePath(ctx.folder)) << Qt::endl;
    return 0;
}

}  // namespace

LUMORA_CLI_COMMAND(page, "page", "KONUID", "Bir konunun sayfasını yazar.",
                   u"Kitap ağacında KONUID numaralı konuya tıklanmış gibi konunun sayfa dosyasını\n"
                   "(OKU/oku.html) yazar ve dosyanın yolunu yazdırır. Konu yoksa ya da metni\n"
                   "yoksa 1 ile çıkar.\n"_s,
                   runPage);
