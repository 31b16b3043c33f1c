#include "bookstree.h"
#include "clicommand.h"
#include "librarydb.h"

using namespace Qt::StringLiterals;

namespace {

// The books tree, one node a line, two spaces per level:
// key, text, image key and, for topics, the tag, separated by tabs.
int runTree(lumora::cli::Context& ctx)
{
    auto con = lumora::library::openLibrary(ctx.folder);
    if (!con) {
        ctx.err << con.error().message << Qt::endl;
        return 2;
    }
    const auto tree = lumora::library::buildBooksTree(**con);
    for (const auto& node : tree.nodes) {
        const int depth = int(node.kind);
        ctx.out << QString(depth * 2, u' ') << node.key << u'\t' << node.text << u'\t'
                << node.image;
        if (node.kind == lumora::library::TreeNode::Kind::Topic) ctx.out << u'\t' << node.tag;
        ctx.out << u'\n';
    }
    ctx.out.flush();
    if (!tree.complete) {
        ctx.err << u"Kitaplık okunurken hata oluştu; ağaç eksik kaldı."_s << Qt::endl;
        return 2;
    }
    return 0;
}

}  // namespace

LUMORA_CLI_COMMAND(tree, "", runTree);
