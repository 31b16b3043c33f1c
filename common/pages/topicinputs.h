#pragma once

#include "db/connection.h"

#include <QString>

namespace lumora::pages {

// What a topic page is built from.
struct TopicPageInputs {
    qint64 kitapId = 0;
    qint64 yazarId = 0;
    QString bookLabel;  // the book as the books tree shows it (trailing space kept)
    qint64 konuId = 0;
    QString title;  // KonuBaslik as stored
};

// The inputs as a click on a topic of the books tree gathers them: the book
// by its label (trimmed, letter case ignored), then the title row of that
// book with the node's tag as KonuID. Keys stay 0 and the title empty for
// what is not found.
TopicPageInputs topicInputsFromTree(db::Connection& con, const QString& bookLabel,
                                    const QString& nodeTag);

}  // namespace lumora::pages
