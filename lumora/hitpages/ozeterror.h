#pragma once

#include <QString>

namespace lumora::hitpages {

// A failure that ends a summary: shown as number + "-" + description in a
// message titled "Hata".
struct OzetError {
    int number = 0;
    QString description;

    QString text() const { return QString::number(number) + QStringLiteral("-") + description; }

    // A run record or its pieces are not there.
    static OzetError missingRun();
    static OzetError missingAuthor();
    // The searched phrase runs past the end of a topic.
    static OzetError phrasePastEnd();
};

}  // namespace lumora::hitpages
