#pragma once

#include <QString>
#include <QtGlobal>

namespace lumora::search {

// One node of a run's branch in the result tree.
struct ResultNode {
    enum class Kind { Run, Author, Summary, Book, Topic };
    Kind kind = Kind::Run;
    QString key;        // "bul" + run; "ana"/"ozet"/"kitap"/"konu" + run + "_" + number
    QString parentKey;  // empty for the run node
    QString text;
    QString image;          // key in the tree's image list
    QString tag;            // run number, "OZET" + author index, topic id; else empty
    bool bold = false;      // run node
    bool green = false;     // run node: background RGB(0, 255, 0)
    bool expanded = false;  // run and author nodes
    qint64 id = 0;          // YazarID of an author, KitapID of a book, KonuID of a topic
    qint64 hits = 0;        // a topic's hit count, as its text shows it
};

}  // namespace lumora::search
