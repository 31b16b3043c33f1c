/*
 * Reads authors, books and topics in three nested loops and lays them out as one flat list, each
 * parent ahead of its children. Children point to their parent by its index in that list. A
 * failing query or a broken-off row set at any level leaves through the same helper, which keeps
 * the nodes read so far and marks the tree incomplete.
 */
#include "library/bookstree.h"

#include "db/failuretext.h"
#include "library/displayform.h"

using namespace Qt::StringLiterals;

namespace lumora::library {

namespace {

// The tree as far as it was read, and why it ends there.
BooksTree& incomplete(BooksTree& tree, const Error& why) {
    // Flag and error are set together here and nowhere else, which keeps the rule that an error is
    // present exactly when the tree is not complete.
    tree.complete = false;
    tree.error = db::withSentence(why, u"Kitap listesi eksik kaldı."_s);
    return tree;
}

}  // namespace

BooksTree buildBooksTree(db::Connection& con, const TreeProgress& progress) {
    BooksTree tree;
    auto authors =
        con.query(u"select * from tbl_Yazar order by YazarID"_s, {}, db::CursorKind::ForwardOnly);
    if (!authors) return incomplete(tree, authors.error());
    // The counters run through the whole tree and are not reset per parent, so keys stay unique.
    // Authors count from 0, books and topics from 1: two authors with two books and one book give
    // T0, P1, P2, T1, P3.
    int authorCounter = 0, bookCounter = 0, topicCounter = 0;
    for (; !authors->eof(); authors->moveNext(), ++authorCounter) {
        // The size before push_back is the index the new node will get. An index stays valid when
        // the vector grows, where a pointer or reference to the node would not.
        const int authorIndex = int(tree.nodes.size());
        tree.nodes.push_back({TreeNode::Kind::Author,
                              u"T"_s + QString::number(authorCounter),
                              authors->text(1),
                              (authorCounter == 0 ? image::kYazar : image::kKitap).toString(),
                              {},
                              -1});
        const QString yazarId = QString::number(authors->number(0));
        auto books = con.query(
            u"select * from tbl_Kitaplar Where YazarID="_s + yazarId + u" order by KitapSiraID"_s,
            {}, db::CursorKind::ForwardOnly);
        if (!books) return incomplete(tree, books.error());
        for (; !books->eof(); books->moveNext()) {
            // Fields are read by position from "select *", so the column order of the tables
            // matters here.
            const QString label = ConvertBaslik(books->text(1));
            // Calling an empty std::function throws, hence the test before each progress call.
            if (progress.book) progress.book(label);
            const int bookIndex = int(tree.nodes.size());
            tree.nodes.push_back({TreeNode::Kind::Book,
                                  u"P"_s + QString::number(++bookCounter),
                                  label,
                                  image::kKitap.toString(),
                                  {},
                                  authorIndex});
            auto topics =
                con.query(u"select * from tbl_KonuBaslik where KitapID="_s +
                              QString::number(books->number(0)) + u" ORDER BY Konu_sira"_s,
                          {}, db::CursorKind::ForwardOnly);
            if (!topics) return incomplete(tree, topics.error());
            for (; !topics->eof(); topics->moveNext()) {
                const QString title = ConvertBaslik(topics->text(2).trimmed());
                tree.nodes.push_back(
                    {TreeNode::Kind::Topic, u"C"_s + QString::number(++topicCounter), title,
                     image::kKonu.toString(), QString::number(topics->number(0)), bookIndex});
                if (progress.topic) progress.topic(title);
            }
            // A row that could not be read ends the rows as the last one does.
            if (topics->failed()) return incomplete(tree, *topics->error());
        }
        if (books->failed()) return incomplete(tree, *books->error());
    }
    // eof() alone does not tell a finished author list from one cut short by a read error.
    if (authors->failed()) return incomplete(tree, *authors->error());
    return tree;
}

}  // namespace lumora::library
