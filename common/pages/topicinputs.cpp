/*
 * Turns the label and tag of a clicked tree node into the keys and title a topic page needs,
 * looking up the book first because its key narrows the title query.
 */
#include "pages/topicinputs.h"

#include "library/librarydb.h"

using namespace Qt::StringLiterals;

namespace lumora::pages {

TopicPageInputs topicInputsFromTree(db::Connection& con, const QString& bookLabel,
                                    const QString& nodeTag) {
    TopicPageInputs in;
    in.bookLabel = bookLabel;
    if (const auto book = library::findBookByName(con, bookLabel.trimmed())) {
        in.kitapId = book->kitapId;
        in.yazarId = book->yazarId;
    }
    // The tag is a key the tree read from the library; anything else finds no row.
    bool isNumber = false;
    const qint64 tag = nodeTag.trimmed().toLongLong(&isNumber);
    // The book's keys are kept here while konuId stays 0. A tag such as "12a", or a number too big
    // for 64 bits, ends here.
    if (!isNumber) return in;
    auto rs = con.query(u"select * from tbl_KonuBaslik where KitapID="_s +
                            QString::number(in.kitapId) + u" and KonuID="_s + QString::number(tag),
                        {}, db::CursorKind::ForwardOnly);
    if (rs && !rs->eof()) {
        in.konuId = rs->number(0);
        in.title = rs->text(2);
    }
    return in;
}

}  // namespace lumora::pages
