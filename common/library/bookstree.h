#pragma once

#include "db/connection.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The books tree: authors, their books, the topic titles of each book.
namespace lumora::library {

// Image keys of the trees.
namespace image {
inline constexpr QStringView kKitap = u"Lumoraap";  // closed book, later authors
inline constexpr QStringView kAcikKitap = u"Ac";    // expanded book
inline constexpr QStringView kKonu = u"Acik";       // topic not yet opened
inline constexpr QStringView kOkundu = u"Incele";   // topic opened in this run
inline constexpr QStringView kYazar = u"nd";        // the library's own author
inline constexpr QStringView kBul = u"Bul";         // search result root
}  // namespace image

struct TreeNode {
    enum class Kind { Author, Book, Topic };
    Kind kind;
    QString key;  // "T0", "P1", "C1" ...
    QString text;
    QString image;
    QString tag;  // KonuID of a topic
    int parent;   // index of the parent node, -1 for an author
};

// Progress while building: book display form as it starts, topic display
// form as it is added. Either may be empty.
struct TreeProgress {
    std::function<void(const QString& kitap)> book;
    std::function<void(const QString& konu)> topic;
};

// Builds the whole tree in one pass: one query per author and per book.
// A failing query, or rows that cannot be read to their end, ends the
// build: the nodes so far are returned with complete false and the error
// the window shows ("Kitaplık dosyası bozuk; … Kitap listesi eksik kaldı.",
// then "Ayrıntı: …").
struct BooksTree {
    std::vector<TreeNode> nodes;
    bool complete = true;
    std::optional<Error> error;  // set exactly when not complete
};
BooksTree buildBooksTree(db::Connection& con, const TreeProgress& progress = {});

}  // namespace lumora::library
