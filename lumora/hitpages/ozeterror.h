#pragma once

#include <QString>

namespace lumora::hitpages {

// A failure that ends a summary: shown as number + "-" + description in a
// message titled "Hata". A library that cannot be read is told as the other
// read errors are: its Turkish message alone, titled "Okuma Hatası".
// Kept apart from lumora::Error, which holds only a message: the number and
// the title decide the message box. It travels in a std::variant beside the
// summary because the summary is a value, so Result<void> does not fit.
struct OzetError {
    int number = 0;
    QString description;
    bool libraryUnreadable = false;

    QString text() const {
        if (libraryUnreadable) return description;
        return QString::number(number) + QStringLiteral("-") + description;
    }
    QString title() const {
        return libraryUnreadable ? QStringLiteral("Okuma Hatası") : QStringLiteral("Hata");
    }

    // A run record or its pieces are not there.
    static OzetError missingRun();
    static OzetError missingAuthor();
    // The searched phrase runs past the end of a topic.
    static OzetError phrasePastEnd();
    // A topic of the summary could not be read from the library.
    static OzetError unreadable(const QString& message);
};

}  // namespace lumora::hitpages
