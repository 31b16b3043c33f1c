/*
 * Prints the library's authors, books and topics in one of two independent ways. The plain form
 * prints the nodes that buildBooksTree returns, one a line; the JSON form runs its own nested
 * queries and assembles the document from the inside out. They differ when a read fails: the plain
 * form has already printed the nodes it got, while the JSON form prints only the error. Both then
 * exit with 2.
 */
#include "db/failuretext.h"
#include "library/bookstree.h"
#include "library/displayform.h"
#include "library/librarydb.h"
#include "lumora-cli/clicommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

using lumora::db::CursorKind;

// The books tree as nested JSON, read as the books tree reads it: authors
// by YazarID, their books by KitapSiraID, the topics of each by Konu_sira.
int printJsonTree(lumora::cli::Context& ctx, lumora::db::Connection& con) {
    auto authors = con.query(u"SELECT YazarID, Yazar FROM tbl_Yazar ORDER BY YazarID"_s, {},
                             CursorKind::ForwardOnly);
    // Its sentence that no tree was written holds because the output is produced only after the
    // last row has been read; printing earlier would make it untrue.
    auto failed = [&ctx](const lumora::Error& why) {
        ctx.err << lumora::db::withSentence(why.message, u"Ağaç yazılmadı."_s) << Qt::endl;
        return 2;
    };
    if (!authors) return failed(authors.error());
    QJsonArray authorList;
    for (; !authors->eof(); authors->moveNext()) {
        const qint64 yazarId = authors->number(0);
        // Runs while the authors cursor is still part way through, and the topics query does the
        // same inside this one, so up to three cursors are open on the connection at once.
        auto books = con.query(
            u"SELECT KitapID, KitapAdi FROM tbl_Kitaplar WHERE YazarID = ? ORDER BY KitapSiraID"_s,
            {yazarId}, CursorKind::ForwardOnly);
        if (!books) return failed(books.error());
        QJsonArray bookList;
        for (; !books->eof(); books->moveNext()) {
            const qint64 kitapId = books->number(0);
            auto topics = con.query(
                u"SELECT KonuID, KonuBaslik FROM tbl_KonuBaslik WHERE KitapID = ? "
                "ORDER BY Konu_sira"_s,
                {kitapId}, CursorKind::ForwardOnly);
            if (!topics) return failed(topics.error());
            QJsonArray topicList;
            for (; !topics->eof(); topics->moveNext()) {
                // Topic titles are trimmed and then converted for display, book names are only
                // converted, and author names go out as stored.
                topicList.append(QJsonObject{
                    {u"id"_s, topics->number(0)},
                    {u"title"_s, lumora::library::ConvertBaslik(topics->text(1).trimmed())}});
            }
            // The loop ends alike when the rows run out and when reading breaks off. Each of the
            // three cursors is therefore asked after its loop, or a shortened list would look
            // complete.
            if (topics->failed()) return failed(*topics->error());
            // The book is added only once its topics are complete, because the object keeps its
            // own copy of the array and later additions would not reach it.
            bookList.append(QJsonObject{{u"id"_s, kitapId},
                                        {u"name"_s, lumora::library::ConvertBaslik(books->text(1))},
                                        {u"topics"_s, topicList}});
        }
        if (books->failed()) return failed(*books->error());
        authorList.append(
            QJsonObject{{u"id"_s, yazarId}, {u"name"_s, authors->text(1)}, {u"books"_s, bookList}});
    }
    if (authors->failed()) return failed(*authors->error());
    const QJsonObject o{{u"authors"_s, authorList}};
    ctx.out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) << u'\n';
    ctx.out.flush();
    return 0;
}

// The books tree, one node a line, two spaces per level:
// key, text, image key and, for topics, the tag, separated by tabs.
int runTree(lumora::cli::Context& ctx) {
    bool json = false;
    for (const QString& a : ctx.args) {
        // Repeating --json does no harm; the first argument that is anything else ends the command
        // before the library is opened.
        if (a == u"--json"_s)
            json = true;
        else if (a.startsWith(u'-'))
            return lumora::cli::usageError(ctx, u"Bilinmeyen seçenek: "_s + a);
        else
            return lumora::cli::usageError(ctx, u"Fazla argüman: "_s + a);
    }
    auto con = lumora::library::openLibrary(ctx.folder);
    if (!con) {
        ctx.err << con.error().message << Qt::endl;
        return 2;
    }
    if (json) return printJsonTree(ctx, **con);
    const auto tree = lumora::library::buildBooksTree(**con);
    for (const auto& node : tree.nodes) {
        // The numeric value of the kind serves as the depth, so the order of the enumerators is
        // part of the output format: a kind of value 2 is indented by four spaces.
        const int depth = int(node.kind);
        ctx.out << QString(depth * 2, u' ') << node.key << u'\t' << node.text << u'\t'
                << node.image;
        if (node.kind == lumora::library::TreeNode::Kind::Topic) ctx.out << u'\t' << node.tag;
        ctx.out << u'\n';
    }
    // Flushed first, so the nodes are out before the error message that may follow.
    ctx.out.flush();
    // Checked only after printing: the nodes read so far remain useful, and exit code 2 marks them
    // as incomplete. The error itself may be unset, hence the general sentence as a fallback.
    if (!tree.complete) {
        ctx.err << (tree.error ? tree.error->message
                               : u"Kitaplık okunurken hata oluştu; ağaç eksik kaldı."_s)
                << Qt::endl;
        return 2;
    }
    return 0;
}

}  // namespace

LUMORA_CLI_COMMAND(
    tree, "tree", "[--json]", "Kitap ağacını yazar.",
    u"Kitap ağacını düğüm başına bir satır, her düzey için iki boşluk girintiyle\n"
    "yazar: anahtar, metin, simge ve konular için konu numarası, sekmeyle ayrılmış.\n\n"
    "Seçenekler:\n"
    "  --json  Ağacı iç içe JSON olarak yazar: yazarlar (id, name), kitapları\n"
    "          (id, name) ve konuları (id, title), görüntülenen biçimleriyle.\n"_s,
    runTree);
