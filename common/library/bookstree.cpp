/*
 * Flattens authors, books and topics into one vector by three nested forward-only queries, each
 * inner one keyed by the id in the current outer row. A parent is appended before its children, so
 * its index is already known when they refer to it. Columns are read by ordinal from "select *",
 * so the code depends on the column order of the tables.
 */
#include "bookstree.h"

#include "displayform.h"

using namespace Qt::StringLiterals;

namespace lumora::library {

BooksTree buildBooksTree(db::Connection& con, const TreeProgress& progress)
{
    BooksTree tree;
    auto authors = con.query(u"select * from tbl_Yazar order by YazarID"_s, {},
                             db::CursorKind::ForwardOnly);
    if (!authors) {
        // The caller tells a partial tree from a full one by this flag alone; nodes already added
        // stay in place.
        tree.complete = false;
        return tree;
    }
    int authorCounter = 0, bookCounter = 0, topicCounter = 0;
    for (; !authors->eof(); authors->moveNext(), ++authorCounter) {
        // The index is taken before push_back, when size() is the slot the new node will get. An
        // index stays valid when the vector reallocates; a pointer to the node would not.
        const int authorIndex = int(tree.nodes.size());
        tree.nodes.push_back({TreeNode::Kind::Author, u"T"_s + QString::number(authorCounter),
                              authors->text(1),
                              (authorCounter == 0 ? image::kYazar : image::kKitap).toString(), {},
                              -1});
        const QString yazarId = QString::number(authors->number(0));
        auto books = con.query(u"select * from tbl_Kitaplar Where YazarID="_s + yazarId +
                                   u" order by KitapSiraID"_s,
                               {}, db::CursorKind::ForwardOnly);
        if (!books) {
            tree.complete = false;
            return tree;
        }
        for (; !books->eof(); books->moveNext()) {
            const QString label = ConvertBaslik(books->text(1));
            if (progress.book) progress.book(label);
            const int bookIndex = int(tree.nodes.size());
            // Book and topic counters run over the whole tree and are raised first, so keys start
            // at P1 and C1 while authors start at T0. A first author with one book of two topics
            // gives T0, P1, C1, C2 at indexes 0 to 3, with parents -1, 0, 1, 1.
            tree.nodes.push_back({TreeNode::Kind::Book, u"P"_s + QString::number(++bookCounter),
                                  label, image::kKitap.toString(), {}, authorIndex});
            auto topics = con.query(u"select * from tbl_KonuBaslik where KitapID="_s +
                                        QString::number(books->number(0)) +
                                        u" ORDER BY Konu_sira"_s,
                                    {}, db::CursorKind::ForwardOnly);
            if (!topics) {
                tree.complete = false;
                return tree;
            }
            for (; !topics->eof(); topics->moveNext()) {
                const QString title = ConvertBaslik(topics->text(2).trimmed());
                tree.nodes.push_back({TreeNode::Kind::Topic,
                                      u"C"_s + QString::number(++topicCounter), title,
                                      image::kKonu.toString(), QString::number(topics->number(0)),
                                      bookIndex});
                if (progress.topic) progress.topic(title);
            }
        }
    }
    return tree;
}

}  // namespace lumora::library
