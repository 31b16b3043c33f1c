/*
 * Runs one search and prints the outcome as a compact JSON object or as an indented tree. A failed
 * library read goes to the error stream with exit code 2, and a run that ended early gives 1 with
 * a short notice. For JSON, the flat list of result nodes is folded back into authors, books and
 * topics, matched by position with the authors read by a second query. The run record, found by
 * run number, supplies the words, special forms and positions.
 */
#include "library/chooservalue.h"
#include "lumora-cli/clicommand.h"
#include "lumora-cli/searchargs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

using lumora::cli::SearchCall;
using lumora::search::ResultNode;
using lumora::search::SearchOrder;
using lumora::search::SearchOutcome;

// Indent level of a node. A topic lies under a book only when the run is ordered by book, hence 3
// there and 2 otherwise, directly below the author.
int depthOf(ResultNode::Kind kind, bool byBook) {
    switch (kind) {
        case ResultNode::Kind::Run:
            return 0;
        case ResultNode::Kind::Author:
            return 1;
        case ResultNode::Kind::Summary:
        case ResultNode::Kind::Book:
            return 2;
        case ResultNode::Kind::Topic:
            return byBook ? 3 : 2;
    }
    return 0;
}

// The label of a node text "label (1.234 adet)".
QString labelOf(const QString& text) {
    // The cut is at the last " (" and only when the count suffix is there, so brackets inside a
    // title survive: "Ana (1) (1.234 adet)" gives "Ana (1)", and a text without a count comes back
    // whole.
    const qsizetype open = text.lastIndexOf(u" ("_s);
    return open < 0 || !text.endsWith(u" adet)"_s) ? text : text.left(open);
}

struct Author {
    qint64 id;
    QString name;
};

// The authors of the run's scope in the run's order (by YazarID); an error
// when they cannot be read to the end.
lumora::Result<std::vector<Author>> scopeAuthors(lumora::db::Connection& con, int chooserValue) {
    std::vector<Author> authors;
    QString sql = u"SELECT YazarID, Yazar FROM tbl_Yazar ORDER BY YazarID"_s;
    QVariantList params;
    if (chooserValue != lumora::library::kAllBooks) {
        bool ok = false;
        const qint64 yazar = lumora::library::chooserScope(chooserValue).yazar.toLongLong(&ok);
        // A scope whose author id is not a number yields an empty list, not an error; the JSON
        // then has an empty authors array.
        if (!ok) return authors;
        sql = u"SELECT YazarID, Yazar FROM tbl_Yazar WHERE YazarID = ? ORDER BY YazarID"_s;
        params << yazar;
    }
    auto rs = con.query(sql, params, lumora::db::CursorKind::ForwardOnly);
    if (!rs) return rs.error();
    for (; !rs->eof(); rs->moveNext()) authors.push_back({rs->number(0), rs->text(1)});
    // The loop also stops when reading breaks off, so the cursor is asked afterwards; without this
    // a cut-off list would pass for the whole scope.
    if (rs->failed()) return *rs->error();
    return authors;
}

// The run as one JSON object: the run record's words, special forms and
// positions, then every author of the scope with what was listed under it.
// An error when the library cannot be read for it.
lumora::Result<QJsonObject> runJson(const SearchCall& call, const lumora::cli::SearchArgs& args) {
    const SearchOutcome& out = call.outcome;
    const bool byBook = args.request.strSira == SearchOrder::Kitap;
    QJsonObject o;
    // Without a record the same three fields are still written, only empty, so a consumer finds
    // the same names either way.
    if (const auto* r = call.records->find(out.runNumber)) {
        o[u"words"_s] = QJsonArray::fromStringList(r->words);
        o[u"special_forms"_s] = QJsonArray::fromStringList(r->specialForms);
        o[u"position_record"_s] = QString::fromLatin1(r->positionRecord.text());
    } else {
        o[u"words"_s] = QJsonArray();
        o[u"special_forms"_s] = QJsonArray();
        o[u"position_record"_s] = QString();
    }
    o[u"listed"_s] = out.listedTopics;

    const auto scope = scopeAuthors(*call.con, args.request.chooserValue);
    if (!scope) return scope.error();
    const std::vector<Author>& authors = *scope;
    struct Listed {
        QJsonArray children;  // books, or topics by title
        qint64 total = 0;
    };
    // One slot per author, parallel to the queried list. The nth Author node is taken as the nth
    // row, so this relies on the nodes and the query sharing one order, with a node for each
    // author of the scope.
    std::vector<Listed> listed(authors.size());
    // Starts at -1 so that the first Author node moves it to slot 0; a topic met before that, or
    // past the last slot, is dropped.
    int author = -1;
    QJsonObject book;
    QJsonArray bookTopics;
    qint64 bookTotal = 0;
    bool bookOpen = false;
    // Files the open book under the current author. It has to run before the author index moves on
    // or the book is replaced, and once more after the loop, or a book would land under the wrong
    // author or the last one would be lost. With no book open it does nothing.
    auto closeBook = [&] {
        if (!bookOpen || author < 0 || size_t(author) >= listed.size()) return;
        book[u"total"_s] = bookTotal;
        book[u"topics"_s] = bookTopics;
        listed[size_t(author)].children.append(book);
        bookOpen = false;
    };
    for (const ResultNode& n : out.nodes) {
        switch (n.kind) {
            case ResultNode::Kind::Author:
                closeBook();
                ++author;
                break;
            case ResultNode::Kind::Book:
                closeBook();
                book = QJsonObject{{u"id"_s, n.id}, {u"name"_s, labelOf(n.text)}};
                bookTopics = QJsonArray();
                bookTotal = 0;
                bookOpen = true;
                break;
            case ResultNode::Kind::Topic: {
                if (author < 0 || size_t(author) >= listed.size()) break;
                const QJsonObject topic{
                    {u"id"_s, n.id}, {u"title"_s, labelOf(n.text)}, {u"hits"_s, n.hits}};
                // Totals are summed from the topics' hits, not parsed from node texts. Two topics
                // with 3 and 5 hits in one book give 8 for the book and add 8 to its author.
                listed[size_t(author)].total += n.hits;
                // In the order by title, or with no book open, the topic goes straight into the
                // author's own list.
                if (byBook && bookOpen) {
                    bookTotal += n.hits;
                    bookTopics.append(topic);
                } else {
                    listed[size_t(author)].children.append(topic);
                }
                break;
            }
            case ResultNode::Kind::Run:
            case ResultNode::Kind::Summary:
                break;
        }
    }
    closeBook();

    QJsonArray list;
    // Authors with nothing listed are kept, with a total of 0 and an empty array. The name of that
    // array follows the order of the run: books or topics.
    for (size_t a = 0; a < authors.size(); ++a) {
        list.append(QJsonObject{{u"id"_s, authors[a].id},
                                {u"index"_s, qint64(a)},
                                {u"name"_s, authors[a].name},
                                {u"total"_s, listed[a].total},
                                {byBook ? u"books"_s : u"topics"_s, listed[a].children}});
    }
    o[u"authors"_s] = list;
    return o;
}

void printJson(lumora::cli::Context& ctx, const QJsonObject& o) {
    ctx.out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) << u'\n';
    ctx.out.flush();
}

// The result tree one node a line, two spaces per level: key, text, image
// key and tag, by tabs; then the status text and, asked for, the run record.
void printTree(lumora::cli::Context& ctx, const SearchCall& call, bool byBook, bool record) {
    const SearchOutcome& out = call.outcome;
    for (const ResultNode& n : out.nodes) {
        ctx.out << QString(depthOf(n.kind, byBook) * 2, u' ') << n.key << u'\t' << n.text << u'\t'
                << n.image;
        // An empty tag drops its column along with the tab, so such a line has three columns
        // instead of four.
        if (!n.tag.isEmpty()) ctx.out << u'\t' << n.tag;
        ctx.out << u'\n';
    }
    ctx.out << out.statusText << u'\n';
    if (record) {
        // If the run has no record, these lines are left out without a message.
        if (const auto* r = call.records->find(out.runNumber)) {
            ctx.out << u"Kelimeler:\t"_s << r->words.join(u'|') << u'\n' << u"Özel biçimler:\t"_s
                    << r->specialForms.join(u'|') << u'\n' << u"Yerler:\t"_s
                    << QString::fromLatin1(r->positionRecord.text()) << u'\n';
        }
    }
    ctx.out.flush();
}

// A search run as the search tab makes it, printed as one JSON object (or,
// with --tree, as the result tree).
int runSearch(lumora::cli::Context& ctx) {
    auto args = lumora::cli::SearchArgs::parse(ctx, true);
    if (!args) return 2;
    if (args->words.isEmpty())
        return lumora::cli::usageError(ctx, u"Aranacak kelime girmediniz!"_s);
    auto call = lumora::cli::runSearchCall(ctx, *args, args->text());
    if (!call) return 2;
    if (call->outcome.end == SearchOutcome::End::Failed) {
        // The library could not be read: no output that would pass for the result.
        ctx.err << call->outcome.message << Qt::endl;
        return 2;
    }
    // The run ended without a result to show. With --tree the reason goes to the error stream;
    // otherwise standard output still gets one JSON object, with a message only when the run was
    // refused.
    if (call->ended != SearchCall::Ended::No) {
        if (args->tree) {
            ctx.err << call->endedMessage() << Qt::endl;
        } else {
            QJsonObject o{{u"ended"_s, call->endedName()}};
            if (call->ended == SearchCall::Ended::Refused) o[u"message"_s] = call->endedMessage();
            printJson(ctx, o);
        }
        return 1;
    }
    if (args->tree) {
        printTree(ctx, *call, args->request.strSira == SearchOrder::Kitap, args->record);
    } else {
        // Building the object reads the author table again, so it can fail even after a good
        // search. Nothing has been printed by then, so no half result is left behind.
        const auto json = runJson(*call, *args);
        if (!json) {
            ctx.err << json.error().message << Qt::endl;
            return 2;
        }
        printJson(ctx, *json);
    }
    // Output has been written in either case; only the exit code tells a listed result from any
    // other end.
    return call->outcome.end == SearchOutcome::End::Listed ? 0 : 1;
}

}  // namespace

LUMORA_CLI_COMMAND(search, "search", "[SEÇENEKLER] [--] METİN...",
                   "Kitaplıkta arar; sonucu tek bir JSON nesnesi olarak yazar.",
                   u"METİN arama kutusuna yazılmış gibi aranır; birden çok kelime boşlukla\n"
                   "birleştirilir. Çıktı tek satırlık bir JSON nesnesidir: words, special_forms,\n"
                   "position_record, listed ve kapsamdaki her yazar için authors (id, index,\n"
                   "name, total, books ya da --order konu ile topics). Aranmadan biten bir\n"
                   "çalışma {\"ended\":\"empty\"}, {\"ended\":\"cancelled\"} ya da\n"
                   "{\"ended\":\"refused\",\"message\":...} yazar ve 1 ile çıkar.\n\n"_s +
                       lumora::cli::searchOptionsHelp(true),
                   runSearch);
