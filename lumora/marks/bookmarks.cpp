/*
 * Keeps the reader's marks as one JSON list in the registry and checks whether a mark's topic is
 * still in the library. A change reads the whole list, alters that copy and writes the whole list
 * back, so the store object itself holds no marks between calls. The stored order is the order of
 * adding, and list() sorts just the copy it hands out.
 */
#include "marks/bookmarks.h"

#include "db/connection.h"
#include "library/librarydb.h"
#include "marks/storedlist.h"
#include "registry/reg_api.h"
#include "text/casefold.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace lumora::marks {

namespace {
const QString kKey = u"SOFTWARE\\Lumora\\YerImleri"_s;

QJsonObject toJson(const Bookmark& m) {
    return {{u"id"_s, m.id},         {u"name"_s, m.name},   {u"book"_s, m.book},
            {u"topic"_s, m.topicId}, {u"title"_s, m.title}, {u"scroll"_s, m.scrollTop},
            {u"note"_s, m.note}};
}

// A missing member, or one of the wrong type, comes out as 0 or an empty string, because
// QJsonValue's conversions fall back to such defaults instead of failing.
Bookmark fromJson(const QJsonObject& o) {
    Bookmark m;
    m.id = o.value(u"id"_s).toInt();
    m.name = o.value(u"name"_s).toString();
    m.book = o.value(u"book"_s).toString();
    m.topicId = o.value(u"topic"_s).toString();
    m.title = o.value(u"title"_s).toString();
    m.scrollTop = std::max(0, o.value(u"scroll"_s).toInt());
    m.note = o.value(u"note"_s).toString();
    return m;
}
}  // namespace

BookmarkStore::BookmarkStore(reg::reg_api& api) : api_(api) {}

QList<Bookmark> BookmarkStore::read() const {
    QList<Bookmark> marks;
    // A value that is not a list (damaged, or written by hand) reads as no marks.
    for (const QJsonValue& v : readStoredList(api_, kKey)) {
        Bookmark m = fromJson(v.toObject());
        // Ids start at 1, so an entry that is no object or has no usable id arrives here with 0
        // and is left out. The next write() then drops it from the store as well.
        if (m.id > 0) marks.append(m);
    }
    return marks;
}

void BookmarkStore::write(const QList<Bookmark>& marks) {
    QJsonArray array;
    for (const Bookmark& m : marks) array.append(toJson(m));
    writeStoredList(api_, kKey, array);
}

void BookmarkStore::sort(QList<Bookmark>& marks) {
    // The id settles equal names: two marks of one name with ids 3 and 7 stay in that order, as a
    // new mark's id is above those already stored.
    std::stable_sort(marks.begin(), marks.end(), [](const Bookmark& a, const Bookmark& b) {
        const int c = text::turkishCompare(a.name, b.name);
        return c != 0 ? c < 0 : a.id < b.id;
    });
}

QList<Bookmark> BookmarkStore::list() const {
    QList<Bookmark> marks = read();
    sort(marks);
    return marks;
}

int BookmarkStore::add(Bookmark mark) {
    QList<Bookmark> marks = read();
    int top = 0;
    for (const Bookmark& m : marks) top = std::max(top, m.id);
    // One above the highest id in the list: ids 1, 4 and 6 give 7, and an empty list gives 1. Gaps
    // are not filled, but the number of a removed last mark can come back.
    mark.id = top + 1;
    mark.name = mark.name.trimmed();
    // When the title is blank too, the name stays empty.
    if (mark.name.isEmpty()) mark.name = mark.title.trimmed();
    mark.note = mark.note.trimmed();
    mark.scrollTop = std::max(0, mark.scrollTop);
    marks.append(mark);
    write(marks);
    return mark.id;
}

bool BookmarkStore::rename(int id, const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return false;
    QList<Bookmark> marks = read();
    for (Bookmark& m : marks) {
        if (m.id != id) continue;
        m.name = trimmed;
        write(marks);
        return true;
    }
    return false;
}

bool BookmarkStore::remove(int id) {
    QList<Bookmark> marks = read();
    const qsizetype removed = marks.removeIf([id](const Bookmark& m) { return m.id == id; });
    if (removed == 0) return false;
    write(marks);
    return true;
}

Result<bool> topicExists(db::Connection& con, const Bookmark& mark) {
    const auto book = library::findBookByName(con, mark.book.trimmed());
    bool isNumber = false;
    const qint64 topic = mark.topicId.trimmed().toLongLong(&isNumber);
    // A topic tag such as "12a" leaves isNumber false, and the answer is then false without a
    // query.
    if (!book || !isNumber) return false;
    // A library that cannot be read is said as such, not taken for one
    // without the topic.
    auto rs = con.query(u"select KonuID from tbl_KonuBaslik where KitapID = ? and KonuID = ?"_s,
                        {book->kitapId, topic}, db::CursorKind::ForwardOnly);
    if (!rs) return rs.error();
    const bool found = !rs->eof();
    if (rs->failed()) return *rs->error();
    return found;
}

QString goneText(const Bookmark& mark) {
    return u"\""_s + mark.title.trimmed() + u"\" konusu kitaplıkta artık yok."_s;
}

}  // namespace lumora::marks
