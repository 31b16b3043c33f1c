#pragma once

#include "db/result.h"

#include <QString>
#include <vector>

namespace lumora::mklibrary {

// A UTF-8 text file, with line feeds only and no byte-order mark; an error
// names the file.
Result<QString> readText(const QString& path);

struct Author {
    qint64 id = 0;
    QString name;
};

struct Book {
    qint64 id = 0;
    qint64 authorId = 0;
    qint64 order = 0;
    QString name;
};

struct Topic {
    qint64 id = 0;
    qint64 bookId = 0;
    qint64 order = 0;
    qint64 part = 0;
    QString title;
    QString text;  // as stored: lines joined by CR LF, includes resolved
};

struct SpecialWord {
    QString typed;
    QString searched;
};

// The text sources of a library folder:
//   authors.tsv   YazarID, Yazar
//   books.tsv     KitapID, YazarID, KitapSiraID, KitapAdi
//   topics.tsv    KonuID, KitapID, Konu_Sira, part number, KonuBaslik
//   kelimekont.tsv  KelimeKontYazili, KelimeKontAra
//   scripts.htm   the page script block
//   topics/<KitapID>/<KonuID>.htm  one topic text each
// Tab-separated, UTF-8; '#' lines and empty lines are skipped; a field in
// double quotes keeps its spaces. A topic line "{{konu N}}" stands for the
// text of topic N. Rows come back sorted by key, so file order is free.
class LibrarySource {
  public:
    static Result<LibrarySource> load(const QString& folder);

    std::vector<Author> authors;
    std::vector<Book> books;
    std::vector<Topic> topics;
    std::vector<SpecialWord> specialWords;  // in file order
    QString script;
};

}  // namespace lumora::mklibrary
