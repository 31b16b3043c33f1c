#pragma once

#include "db/result.h"

#include <QList>
#include <QString>

namespace lumora {

namespace db {
class Connection;
}
namespace reg {
class reg_api;
}

namespace marks {

// A place in a topic the reader marked: the topic as the books tree knows it
// (its book's label and its KonuID) and how far down the page was scrolled.
struct Bookmark {
    int id = 0;         // unique in the store, never reused while the mark lives
    QString name;       // shown in the list; the topic's title unless renamed
    QString book;       // the book's label as the books tree shows it
    QString topicId;    // the topic node's tag (KonuID)
    QString title;      // the topic's title when it was marked
    int scrollTop = 0;  // pixels from the top of the page
    QString note;       // optional, short

    bool operator==(const Bookmark&) const = default;
};

// The bookmarks in the registry store, under SOFTWARE\Lumora\YerImleri as one
// value. Every change is written at once, so both a crash and a second
// window see the same list.
class BookmarkStore {
  public:
    explicit BookmarkStore(reg::reg_api& api);

    // In Turkish alphabetical order of their names (letter case ignored),
    // marks of one name in the order they were made.
    QList<Bookmark> list() const;
    // Stores a new mark and gives its id; an empty name becomes the title.
    int add(Bookmark mark);
    // False when there is no such mark or the new name is empty.
    bool rename(int id, const QString& name);
    bool remove(int id);

    // Turkish alphabetical order by name, then by id.
    static void sort(QList<Bookmark>& marks);

  private:
    QList<Bookmark> read() const;
    void write(const QList<Bookmark>& marks);

    reg::reg_api& api_;
};

// Whether the marked topic is still in the library (its book by label and
// the topic by KonuID in that book); an error when the library cannot be read.
Result<bool> topicExists(db::Connection& con, const Bookmark& mark);

// What the list says of a mark whose topic is gone.
QString goneText(const Bookmark& mark);

}  // namespace marks
}  // namespace lumora
