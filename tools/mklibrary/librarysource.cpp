/*
 * Reads a library's source folder, made of tab-separated tables, a text file for each topic and a
 * script page, and checks it while loading. LibrarySource::load runs the loaders in a fixed order,
 * because books are checked against the authors already read and topics against the books. The
 * first error ends the load; errors in a table row name the file and the line. Texts are worked on
 * with line feeds alone and get CR LF as the last step.
 */
#include "mklibrary/librarysource.h"

#include "text/casefold.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace lumora::mklibrary {

namespace {

constexpr qint64 kInt32Max = std::numeric_limits<qint32>::max();

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Trailing blanks and line breaks go; lines are joined by CR LF as stored.
QString storedForm(QString text) {
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    // Expects line feeds only, as readText delivers them; a CR LF already in the text would become
    // CR CR LF.
    return text.replace(u'\n', u"\r\n"_s);
}

// A table row that remembers where it came from, so that checks made long after reading can still
// name the place.
struct Row {
    QString file;
    int line = 0;
    QStringList fields;

    Error error(const QString& what) const {
        return Error{u"%1, satır %2: %3"_s.arg(file).arg(line).arg(what)};
    }

    // The column must exist, which readTable ensures by its count. Both limits are included, and
    // blanks around the number are ignored.
    Result<qint64> number(int column, qint64 min, qint64 max) const {
        bool ok = false;
        const qint64 value = fields.at(column).trimmed().toLongLong(&ok);
        if (!ok || value < min || value > max)
            return error(u"\"%1\" %2 ile %3 arasında bir sayı olmalı."_s.arg(fields.at(column))
                             .arg(min)
                             .arg(max));
        return value;
    }
};

// Blank lines and lines starting with "#" are skipped but still counted, so the line numbers in
// messages match the file. A wrong number of columns fails the whole table.
Result<std::vector<Row>> readTable(const QString& folder, const QString& name, int columns) {
    auto text = readText(QDir(folder).filePath(name));
    if (!text) return text.error();
    std::vector<Row> rows;
    const QStringList lines = text->split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        // The split comes before quotes are removed, so quotes do not protect a tab inside a
        // field.
        Row row{name, i + 1, line.split(u'\t')};
        if (row.fields.size() != columns)
            return row.error(
                u"%1 sütun bekleniyordu, %2 var."_s.arg(columns).arg(row.fields.size()));
        for (QString& field : row.fields) {
            // Takes off one enclosing pair and leaves inner quotes alone: ""ad"" becomes "ad". The
            // length test keeps a single quote mark from counting as both ends.
            if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
                field = field.mid(1, field.size() - 2);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The chooser joins YazarID, "999" and KitapID into one 32-bit number and
// splits it again at the first "999".
bool authorIdFitsChooser(qint64 id) {
    // Author 12 and book 5 give 129995, which splits back into 12 and 5. Author 19 would give
    // 199995, where the first 999 starts one digit too early and yields author 1 and book 95.
    const QString digits = QString::number(id);
    return !digits.endsWith(u'9') && !digits.contains(u"999"_s);
}

Result<void> loadAuthors(const QString& folder, LibrarySource& src) {
    auto rows = readTable(folder, u"authors.tsv"_s, 2);
    if (!rows) return rows.error();
    QSet<qint64> seen;
    for (const Row& row : *rows) {
        auto id = row.number(0, 1, 32767);
        if (!id) return id.error();
        if (!authorIdFitsChooser(*id))
            return row.error(
                u"yazar numarası %1 kitap seçiminde ayırt edilemez "
                "(9 ile bitmemeli, 999 içermemeli)."_s.arg(*id));
        if (seen.contains(*id)) return row.error(u"yazar %1 iki kez var."_s.arg(*id));
        if (row.fields.at(1).trimmed().isEmpty()) return row.error(u"yazar adı boş."_s);
        seen.insert(*id);
        src.authors.push_back({*id, row.fields.at(1)});
    }
    return {};
}

Result<void> loadBooks(const QString& folder, LibrarySource& src) {
    auto rows = readTable(folder, u"books.tsv"_s, 4);
    if (!rows) return rows.error();
    QSet<qint64> authors, seen;
    for (const Author& a : src.authors) authors.insert(a.id);
    // From the trimmed, case-folded name to the book's id, which the message needs to point at the
    // earlier book. Names must differ across all authors, not just within one.
    QHash<QString, qint64> names;
    for (const Row& row : *rows) {
        auto id = row.number(0, 1, kInt32Max);
        if (!id) return id.error();
        // The same range as in authors.tsv, so the number of a listed author is never refused
        // here.
        auto author = row.number(1, 1, 32767);
        if (!author) return author.error();
        auto order = row.number(2, 0, kInt32Max);
        if (!order) return order.error();
        const QString name = row.fields.at(3);
        if (seen.contains(*id)) return row.error(u"kitap %1 iki kez var."_s.arg(*id));
        if (!authors.contains(*author)) return row.error(u"yazar %1 yok."_s.arg(*author));
        if (name.trimmed().isEmpty()) return row.error(u"kitap adı boş."_s);
        // Opening a topic finds its book by name with letter case ignored.
        const QString key = text::turkishFold(name.trimmed());
        if (names.contains(key))
            return row.error(
                u"kitap adı, %1 numaralı kitabın adıyla aynı."_s.arg(names.value(key)));
        // The limit depends on both numbers together: author 214 with book 7483 gives 2149997483,
        // which is above 2147483647, while book 748 still fits. The joined text has at most 18
        // digits, so toLongLong cannot overflow.
        const QString chooser = QString::number(*author) + u"999"_s + QString::number(*id);
        if (chooser.toLongLong() > kInt32Max)
            return row.error(u"kitap seçimi değeri %1 32 bite sığmıyor."_s.arg(chooser));
        seen.insert(*id);
        names.insert(key, *id);
        src.books.push_back({*id, *author, *order, name});
    }
    return {};
}

// Topic texts with "{{konu N}}" lines replaced by the text of topic N; still
// with line feeds, so an included text is converted once with the rest.
class TopicTexts {
  public:
    QHash<qint64, QString> raw;  // line feeds, trailing blanks trimmed

    // Works depth first and keeps finished texts in done_, so a topic included in many places is
    // resolved once. raw must be complete before the first call, since an include may name any
    // topic. After an error active_ still holds the open ids, so the object must not be used
    // further.
    Result<QString> resolve(qint64 id) {
        if (done_.contains(id)) return done_.value(id);
        // active_ holds the topics on the current path. If 3 includes 5 and 5 includes 3, the
        // second call for 3 finds it here instead of recursing without end.
        if (active_.contains(id))
            return Error{u"konu %1 kendini içeriyor ({{konu}} döngüsü)."_s.arg(id)};
        active_.insert(id);
        // The include must stand alone on its line, apart from blanks around it; within a sentence
        // it stays ordinary text.
        static const QRegularExpression include(u"^\\{\\{konu (\\d+)\\}\\}$"_s);
        QStringList lines = raw.value(id).split(u'\n');
        for (QString& line : lines) {
            const auto m = include.match(line.trimmed());
            if (!m.hasMatch()) continue;
            // A number too large for 64 bits becomes 0, which no topic can have, so it is reported
            // as a missing topic.
            const qint64 target = m.captured(1).toLongLong();
            if (!raw.contains(target))
                return Error{
                    u"konu %1, olmayan %2 numaralı konuyu içeriyor."_s.arg(id).arg(target)};
            auto text = resolve(target);
            if (!text) return text;
            // The text may hold many lines but stays one list element, so it is not scanned again;
            // its own includes were resolved by the call above.
            line = *text;
        }
        active_.remove(id);
        QString text = lines.join(u'\n');
        while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
        done_.insert(id, text);
        return text;
    }

  private:
    QHash<qint64, QString> done_;
    QSet<qint64> active_;
};

Result<void> loadTopics(const QString& folder, LibrarySource& src) {
    auto rows = readTable(folder, u"topics.tsv"_s, 5);
    if (!rows) return rows.error();
    QSet<qint64> books;
    for (const Book& b : src.books) books.insert(b.id);
    TopicTexts texts;
    QSet<QString> listedFiles;
    for (const Row& row : *rows) {
        auto id = row.number(0, 1, kInt32Max);
        if (!id) return id.error();
        auto book = row.number(1, 1, kInt32Max);
        if (!book) return book.error();
        auto order = row.number(2, 0, kInt32Max);
        if (!order) return order.error();
        auto part = row.number(3, 0, kInt32Max);
        if (!part) return part.error();
        if (texts.raw.contains(*id)) return row.error(u"konu %1 iki kez var."_s.arg(*id));
        if (!books.contains(*book)) return row.error(u"kitap %1 yok."_s.arg(*book));
        // Topic 17 of book 3 must be in topics/3/17.htm. The path is built with forward slashes,
        // the form relativeFilePath returns, so the comparison with the files found below works.
        const QString file = u"topics/%1/%2.htm"_s.arg(*book).arg(*id);
        auto text = readText(QDir(folder).filePath(file));
        if (!text) return text.error();
        QString raw = *text;
        while (!raw.isEmpty() && raw.back().isSpace()) raw.chop(1);
        texts.raw.insert(*id, raw);
        listedFiles.insert(file);
        // The text stays empty for now and is filled in by the last loop.
        src.topics.push_back({*id, *book, *order, *part, row.fields.at(4), {}});
    }
    // A text file without a row would silently drop out of the library.
    QDirIterator it(QDir(folder).filePath(u"topics"_s), {u"*.htm"_s}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = QDir(folder).relativeFilePath(it.next());
        if (!listedFiles.contains(file))
            return Error{u"%1 topics.tsv içinde yok."_s.arg(shown(file))};
    }
    // Runs after all rows are read, because a topic may include one that is listed further down.
    for (Topic& topic : src.topics) {
        auto text = texts.resolve(topic.id);
        if (!text) return text.error();
        topic.text = storedForm(*text);
    }
    return {};
}

// Unlike the other tables this one has no ids: repeated rows are kept, and load leaves the rows in
// the order of the file.
Result<void> loadSpecialWords(const QString& folder, LibrarySource& src) {
    auto rows = readTable(folder, u"kelimekont.tsv"_s, 2);
    if (!rows) return rows.error();
    for (const Row& row : *rows) {
        if (row.fields.at(0).isEmpty() || row.fields.at(1).isEmpty())
            return row.error(u"boş kelime."_s);
        src.specialWords.push_back({row.fields.at(0), row.fields.at(1)});
    }
    return {};
}

template <typename T>
void sortById(std::vector<T>& rows) {
    // The loaders refuse duplicate ids, so the order is fully determined even though std::sort is
    // not stable.
    std::sort(rows.begin(), rows.end(), [](const T& a, const T& b) { return a.id < b.id; });
}

}  // namespace

// A UTF-8 text file, with line feeds only and no byte-order mark.
Result<QString> readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error{u"%1 okunamadı: %2"_s.arg(shown(path), file.errorString())};
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(file.readAll());
    // Malformed bytes are known only once the text has been converted, so this test has to follow
    // the decoding.
    if (decoder.hasError()) return Error{u"%1 geçerli bir UTF-8 metni değil."_s.arg(shown(path))};
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // Removes each CR, so files with CR LF split into the same lines as files with line feeds. A
    // CR standing alone vanishes and does not become a line break.
    text.remove(u'\r');
    return text;
}

// All four tables and scripts.htm must exist, even when a table has no rows, since a file that
// cannot be opened ends the load.
Result<LibrarySource> LibrarySource::load(const QString& folder) {
    LibrarySource src;
    for (auto step : {loadAuthors, loadBooks, loadTopics, loadSpecialWords}) {
        auto ok = step(folder, src);
        if (!ok) return ok.error();
    }
    auto script = readText(QDir(folder).filePath(u"scripts.htm"_s));
    if (!script) return script.error();
    // The script gets the same trimming and line breaks as the topics, but "{{konu N}}" lines in
    // it are not replaced.
    src.script = storedForm(*script);
    sortById(src.authors);
    sortById(src.books);
    sortById(src.topics);
    return src;
}

}  // namespace lumora::mklibrary
