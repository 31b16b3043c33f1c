#pragma once

#include "db/connection.h"

#include <QString>
#include <vector>

// Entries of the book chooser on the main toolbar.
namespace lumora::ui {

struct ChooserEntry {
    QString text;
    int value = 0;  // item value: 0, YazarID·999, or YazarID·999·KitapID
    friend bool operator==(const ChooserEntry&, const ChooserEntry&) = default;
};

// An author's name in Turkish capitals: i → İ, ı → I, then ordinary upper case.
QString turkishCapitals(const QString& text);

// A book's entry text: ".:: " + display form, trimmed, without "(Kuran Sırası)" + " ::.".
QString chooserBookText(const QString& kitapAdi);

// "<Tüm Kitaplar>", then every author (YazarID order) followed by its books
// in name order, book 35 left out. A book whose joined value does not fit a
// 32-bit number cannot be chosen and is left out. complete is false when a
// query failed; the entries read until then are kept.
struct ChooserEntries {
    std::vector<ChooserEntry> entries;
    bool complete = true;
};
ChooserEntries bookChooserEntries(db::Connection& con);

}  // namespace lumora::ui
