/*
 * Builds the list of the book chooser from the library's author and book tables.
 * bookChooserEntries runs one query for the authors and, within it, one for the books of each,
 * shaping names with the two text functions. Columns are read by position from "select *", so the
 * tables' column order matters: 0 is the number, 1 the name.
 */
#include "mainwindow/bookchooser.h"

#include "library/chooservalue.h"
#include "library/displayform.h"
#include "text/trimspaces.h"

using namespace Qt::StringLiterals;

namespace lumora::ui {

QString turkishCapitals(const QString& text) {
    QString t = text;
    // Must come before toUpper, which ignores the language and would turn i into I. "izmir"
    // becomes "İZMİR".
    t.replace(u'i', u'İ');
    t.replace(u'ı', u'I');
    return t.toUpper();
}

QString chooserBookText(const QString& kitapAdi) {
    QString t = text::trimSpaces(library::ConvertBaslik(kitapAdi));
    t.remove(u"(Kuran Sırası)"_s);
    return u".:: "_s + t + u" ::."_s;
}

ChooserEntries bookChooserEntries(db::Connection& con) {
    ChooserEntries out;
    out.entries.push_back({u"<Tüm Kitaplar>"_s, library::kAllBooks});
    auto authors =
        con.query(u"select * from tbl_Yazar order by YazarID"_s, {}, db::CursorKind::ForwardOnly);
    if (!authors) {
        out.complete = false;
        return out;
    }
    for (; !authors->eof(); authors->moveNext()) {
        const qint64 yazarId = authors->number(0);
        // An author whose value does not fit is left out, but the books are still queried.
        if (auto v = library::chooserValue(yazarId))
            out.entries.push_back({turkishCapitals(authors->text(1)), *v});
        auto books =
            con.query(u"select * from tbl_Kitaplar where YazarID="_s + QString::number(yazarId) +
                          u" and KitapID<>35 order by KitapAdi COLLATE TURKCE"_s,
                      {}, db::CursorKind::ForwardOnly);
        // The author's own entry is already in the list at this point and stays there without
        // books.
        if (!books) {
            out.complete = false;
            return out;
        }
        for (; !books->eof(); books->moveNext()) {
            if (auto v = library::chooserValue(yazarId, books->number(0)))
                out.entries.push_back({chooserBookText(books->text(1)), *v});
        }
    }
    return out;
}

}  // namespace lumora::ui
