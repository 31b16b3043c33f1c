#pragma once

#include <QString>
#include <QStringList>

namespace lumora::mklibrary {

// Large pages keep a topic's text in one page or a few instead of a chain of
// small overflow pages, and the whole-library search reads them with one
// call each. Run on the empty file before anything else, outside any
// transaction: the first write fixes the page size.
inline QString libraryPageSize() {
    using namespace Qt::StringLiterals;
    return u"PRAGMA page_size=65536"_s;
}

// The library's tables, keys and indexes. Column order is part of the
// format: the programs read several columns by position. Names of the
// columns they never name are free.
inline QStringList librarySchema() {
    using namespace Qt::StringLiterals;
    return {
        u"CREATE TABLE tbl_Yazar (YazarID INTEGER PRIMARY KEY, Yazar TEXT NOT NULL)"_s,
        u"CREATE TABLE tbl_Kitaplar (KitapID INTEGER PRIMARY KEY, KitapAdi TEXT NOT NULL, "
        "YazarID INTEGER NOT NULL, KitapSiraID INTEGER NOT NULL)"_s,
        u"CREATE TABLE tbl_KonuBaslik (KonuID INTEGER PRIMARY KEY, KitapID INTEGER NOT NULL, "
        "KonuBaslik TEXT NOT NULL, Konu_Sira INTEGER NOT NULL)"_s,
        u"CREATE TABLE tbl_Konu (KonuNo INTEGER PRIMARY KEY, KonuID INTEGER NOT NULL UNIQUE, "
        "Konu TEXT NOT NULL, KonuKisim INTEGER NOT NULL DEFAULT 0, "
        "Konu_Show INTEGER NOT NULL DEFAULT 0)"_s,
        u"CREATE TABLE tbl_KelimeKont (KelimeKontID INTEGER PRIMARY KEY, KelimeKontYazili TEXT, "
        "KelimeKontAra TEXT)"_s,
        u"CREATE TABLE tbl_scripts (ScriptID INTEGER PRIMARY KEY, Script TEXT)"_s,
        u"CREATE INDEX ix_Kitaplar_Yazar ON tbl_Kitaplar (YazarID, KitapSiraID)"_s,
        u"CREATE INDEX ix_KonuBaslik_Kitap ON tbl_KonuBaslik (KitapID, Konu_Sira)"_s,
    };
}

}  // namespace lumora::mklibrary
