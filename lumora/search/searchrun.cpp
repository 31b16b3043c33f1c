/*
 * Carries one search from the typed text to a finished branch of result nodes. The text becomes a
 * word list, which is saved as a run record and then moved into the engine; one query per author
 * queues that author's topics in the reader. The reader tests and counts topics through callbacks,
 * on worker threads too, while listele() takes the findings back in row order and alone builds the
 * nodes, totals and position record. Stop flag and read errors are looked at after each finding,
 * so a run ends between topics.
 */
#include "search/searchrun.h"

#include "db/failuretext.h"
#include "library/chooservalue.h"
#include "library/displayform.h"
#include "search/countformat.h"
#include "search/searchengine.h"
#include "search/searchtext.h"
#include "search/topicreader.h"
#include "text/trimspaces.h"

using namespace Qt::StringLiterals;

namespace lumora::search {

namespace {

// Guards the chooser's ids, which topicsQuery() and the author query join into SQL as plain text.
// An empty string is refused, so a caller that allows an empty id has to test for it first.
bool isDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// KitapID is selected from the title row and again from the book row: under a LEFT JOIN the second
// is null when no book row matches.
const QString kColumns =
    u"tbl_Konu.rowid, tbl_Konu.KonuID, tbl_KonuBaslik.KonuBaslik, tbl_KonuBaslik.KitapID, "
    "tbl_Kitaplar.KitapID, tbl_Kitaplar.KitapAdi"_s;
// Inner joins throughout, so a topic whose title names no existing book row drops out of the
// queries that use this.
const QString kJoin =
    u" FROM (tbl_KonuBaslik INNER JOIN tbl_Kitaplar ON tbl_KonuBaslik.KitapID = "
    "tbl_Kitaplar.KitapID) INNER JOIN tbl_Konu ON tbl_KonuBaslik.KonuID = tbl_Konu.KonuID"_s;

// The topics of one author in the run's scope and order. Ids are the
// program's own key values, joined as decimal digits.
QString topicsQuery(SearchOrder order, qint64 yazarId, const QString& kitap) {
    const QString byTitle = u" ORDER BY tbl_KonuBaslik.KonuBaslik COLLATE TURKCE"_s;
    // An empty kitap means all books of the author; book 35 is left out in every branch.
    if (kitap.isEmpty()) {
        return u"SELECT "_s + kColumns + kJoin + u" WHERE tbl_Kitaplar.YazarID="_s +
               QString::number(yazarId) + u" and tbl_KonuBaslik.KitapID<>35"_s +
               (order == SearchOrder::Kitap
                    ? u" ORDER BY tbl_Kitaplar.KitapSiraID, tbl_KonuBaslik.Konu_Sira"_s
                    : byTitle);
    }
    // With a book given, yazarId plays no part: the book alone sets the scope.
    if (order == SearchOrder::Konu) {
        return u"SELECT "_s + kColumns + kJoin + u" WHERE tbl_KonuBaslik.KitapID="_s + kitap +
               u" and tbl_KonuBaslik.KitapID<>35"_s + byTitle;
    }
    // One book by book order: its book row is looked up, not required.
    return u"SELECT "_s + kColumns +
           u" FROM (tbl_Konu INNER JOIN tbl_KonuBaslik ON tbl_KonuBaslik.KonuID = "
           "tbl_Konu.KonuID) LEFT JOIN tbl_Kitaplar ON tbl_Kitaplar.KitapID = "
           "tbl_KonuBaslik.KitapID WHERE tbl_Konu.KonuID IN (select KonuID from tbl_KonuBaslik "
           "where KitapID="_s +
           kitap + u") and tbl_KonuBaslik.KitapID<>35 ORDER BY tbl_KonuBaslik.Konu_Sira"_s;
}

// Expects the bare name, not a node's current text, or counts would pile up as "Ad (2 adet) (5
// adet)".
QString withCount(const QString& text, qint64 n) {
    return text + u" ("_s + formatCount(n) + u" adet)"_s;
}

}  // namespace

std::optional<SearchOrder> siralamaTuru(const QString& strSiralaTur) {
    const QString s = text::trimSpaces(strSiralaTur);
    if (s == u"Kitap"_s) return SearchOrder::Kitap;
    if (s == u"Konu"_s) return SearchOrder::Konu;
    return std::nullopt;
}

// Both arguments are kept as references and must outlive the run object.
SearchRun::SearchRun(db::Connection& con, RunRecords& records) : con_(con), records_(records) {}

SearchOutcome SearchRun::listele(const SearchRequest& request) {
    SearchOutcome out;
    out.options = request.options;
    // An alias of the outcome's own copy: a change made while the words are completed reaches the
    // outcome and leaves the request as it was.
    SearchOptions& options = out.options;
    // Forgets a stop requested before this call; only one that arrives during the run counts.
    stop_.store(false);
    // Comes ahead of the word checks, so a request without words clears the earlier results too.
    if (options.chk_ClearResult && cb_.clearResults) cb_.clearResults();

    // The words: cleaned, split, nothing but blanks ends the run unseen.
    if (text::trimSpaces(request.strBul).isEmpty()) return out;
    QStringList words = splitSearchText(cleanSearchText(request.strBul), options.chk_FindWith);
    // Needed besides the blank test above: "?!" is not blank, but cleaning removes both signs and
    // leaves no word. No run number has been taken at this point.
    if (onlyBlank(words)) return out;

    const int run = records_.nextRunNumber();
    out.runNumber = run;
    out.runKey = u"bul"_s + QString::number(run);
    // A read that fails anywhere in the run ends it without a result: what
    // was found would pass for all there is.
    auto failed = [&out](const Error& why) {
        out.end = SearchOutcome::End::Failed;
        out.listedTopics = 0;
        out.statusText = u"Arama tamamlanamadı."_s;
        out.messageTitle = u"Okuma Hatası"_s;
        out.message = db::withSentence(why.message, u"Arama tamamlanamadı; sonuç gösterilmiyor."_s);
        out.nodes.clear();
        return out;
    };
    // Created ahead of completeWordList(), whose reads through con_ it is asked about afterwards.
    const db::ReadFailureWatch reads(con_);
    if (cb_.locked) cb_.locked(run);
    // Done before completion, so the added spellings are completed along with the typed ones.
    if (!options.chk_BKD) appendIEntries(words);
    CompletedWords completed = completeWordList(&con_, words, options, cb_.askOneLetter);
    // Special forms that could not be read would leave their words unsearched.
    if (const auto unread = reads.failure()) return failed(*unread);
    // The limit applies to the completed list, not to what was typed: with case ignored, 300 words
    // that each hold an i go into completion as 600. Exactly 501 entries still pass.
    if (completed.words.size() > kMaxWords) {
        out.end = SearchOutcome::End::Refused;
        out.messageTitle = u"Arama Hatası"_s;
        out.message =
            u"Aranacak kelime sayısı çok fazla. En çok %1 kelime aranabilir."_s.arg(kMaxWords);
        return out;
    }

    // Filled before the engine takes the word list by std::move, since completed must not be read
    // after that. The options are copied here as completion left them.
    RunRecord record;
    record.runNumber = run;
    record.searchText = request.strBul;
    record.words = completed.words;
    record.comparisonMode = options.comparisonMode();
    record.highestIndex = completed.highestIndex();
    record.specialForms = completed.specialForms;
    record.specialFormCount = int(completed.specialForms.size());
    record.formsPerEntry = completed.formsPerEntry;
    record.options = options;
    record.order = request.strSira;
    records_.save(record);

    // Declared before the reader, whose callbacks hold the engine by reference: locals are
    // destroyed in reverse order, so the reader goes first.
    SearchEngine engine(options, std::move(completed));
    engine.setStopFlag(&stop_);
    engine.setYield(cb_.yield, cb_.countYieldInterval);
    PositionRecord positions;

    std::vector<ResultNode>& nodes = out.nodes;
    // Returns an index rather than a reference because push_back may move the nodes. For the same
    // reason a nodeAdded listener must not keep the reference it is given.
    auto add = [&](ResultNode node) {
        nodes.push_back(std::move(node));
        if (cb_.nodeAdded) cb_.nodeAdded(nodes.back());
        return nodes.size() - 1;
    };
    auto setText = [&](size_t index, const QString& text) {
        nodes[index].text = text;
        if (cb_.nodeTextChanged) cb_.nodeTextChanged(nodes[index].key, text);
    };

    // Authors of the scope.
    QString authorsSql = u"select * from tbl_Yazar order by YazarID"_s;
    QString kitap;
    bool scopeValid = true;
    if (request.chooserValue != library::kAllBooks) {
        const library::ChooserScope scope = library::chooserScope(request.chooserValue);
        scopeValid = isDigits(scope.yazar) && (scope.kitap.isEmpty() || isDigits(scope.kitap));
        authorsSql =
            u"select * from tbl_Yazar Where YazarID= "_s + scope.yazar + u" order by YazarID"_s;
        kitap = scope.kitap;
    }
    struct Author {
        qint64 id;
        QString name;
    };
    std::vector<Author> authors;
    // An invalid scope sends no SQL: the author list stays empty and the run ends as NothingFound.
    if (scopeValid) {
        auto rs = con_.query(authorsSql, {}, db::CursorKind::ForwardOnly);
        if (!rs) return failed(rs.error());
        // Columns are read by position from "select *", so the table's first two columns have to
        // stay id and name.
        for (; !rs->eof(); rs->moveNext()) authors.push_back({rs->number(0), rs->text(1)});
        // The loop watches only eof(), so a read that broke off has to be told apart from a normal
        // end here.
        if (rs->failed()) return failed(*rs->error());
    }

    const QString runText = u"Aranan :\""_s + text::trimSpaces(request.searchBoxText) + u'"';
    add({ResultNode::Kind::Run,
         out.runKey,
         {},
         runText,
         u"Bul"_s,
         QString::number(run),
         true,
         true,
         true});

    // The run number in the node keys keeps the branches of several runs apart: the first author
    // of run 7 gets "ana7_0".
    const QString suffix = QString::number(run) + u'_';
    const bool byBook = request.strSira == SearchOrder::Kitap;
    // A topic is listed when it passes the test (and, by book, has a book);
    // its hits are counted and its title made ready where it was read.
    TopicReader reader(
        con_, options.chk_BKD,
        [&engine](const char* data, qsizetype size) { return engine.mayQualify(data, size); },
        [&engine, byBook](const TopicReader::Row& row, TopicText& text, TopicFinding& found,
                          bool callerThread) {
            // The test comes first because countTopic() expects a qualifying topic; a rejected one
            // gets neither hits nor title.
            found.listed = (!byBook || row.hasBook) && engine.topicTest(text);
            if (!found.listed) return;
            // Each topic writes to its own buffer, which the loop below appends in row order, so
            // the record does not depend on which thread finishes first.
            PositionRecord::PieceWriter piece(found.positions);
            // The book id selects the split count for books 33 and 34. callerThread becomes
            // mayYield, which keeps worker threads from serving the event loop.
            found.hits = engine.countTopic(
                text, row.konuId, byBook ? row.kitapId : row.titleKitapId, piece, callerThread);
            found.title = library::ConvertBaslik(row.konuBaslik);
        });
    reader.setWhileWaiting(cb_.yield, cb_.countYieldInterval);
    // Every author's topics are queued at once: the workers start on the
    // first author's while the keys of the others are read.
    std::vector<Result<std::pair<size_t, size_t>>> authorRows;
    authorRows.reserve(authors.size());
    size_t topicCount = 0;
    for (const Author& author : authors) {
        const auto& rows =
            authorRows.emplace_back(reader.queue(topicsQuery(request.strSira, author.id, kitap)));
        if (!rows) {
            // An author's topics that cannot be read would be left out unseen.
            reader.finish();
            records_.finish(run, std::move(positions));
            return failed(rows.error());
        }
        // The pair is a half-open range of reader rows: 10 and 25 stand for the 15 topics 10 to
        // 24.
        topicCount += rows->second - rows->first;
    }
    // At most a book node and a topic node per topic: the branch is not
    // moved while it grows.
    nodes.reserve(nodes.size() + 2 * (authors.size() + topicCount));
    // bookNumber runs on across authors, which keeps the book keys of a run distinct.
    int listed = 0, bookNumber = 0;
    bool stopped = false;
    std::optional<Error> unreadable;
    for (size_t a = 0; a < authors.size() && !stopped && !unreadable; ++a) {
        const Author& author = authors[a];
        // Added before any finding is known, so an author without hits still gets a node while the
        // run goes on.
        const size_t authorNode = add({ResultNode::Kind::Author,
                                       u"ana"_s + suffix + QString::number(a),
                                       out.runKey,
                                       author.name,
                                       author.id == 1 ? u"nd"_s : u"Lumoraap"_s,
                                       {},
                                       false,
                                       false,
                                       true,
                                       author.id});
        qint64 authorTotal = 0, bookTotal = 0;
        // Empty at the start of each author, and an empty optional equals no id, so the author's
        // first listed topic always opens a book node.
        std::optional<qint64> lastBook;
        size_t bookNode = 0;
        QString bookKey, bookText;
        bool summaryPending = true;
        positions.startAuthor();

        // The counts in the book's and the author's text: after every topic
        // while a window shows them, else once the book or author is done.
        const bool live = bool(cb_.nodeTextChanged);
        // False marks a text whose count is out of date. Both start true, so an author without
        // listed topics keeps the bare name instead of "(0 adet)".
        bool bookShown = true, authorShown = true;
        auto showCounts = [&] {
            if (!bookShown) setText(bookNode, withCount(bookText, bookTotal));
            if (!authorShown) setText(authorNode, withCount(author.name, authorTotal));
            bookShown = authorShown = true;
        };

        const auto& rows = authorRows[a];
        if (!rows) continue;
        // One more than the number of topics, as value starts at 1: three topics go from 1 of 4 to
        // 4 of 4, and an author with none shows 1 of 1.
        const int maximum = int(rows->second - rows->first) + 1;
        int value = 1;
        if (cb_.progress) cb_.progress(value, maximum);
        // Called just before the author's first book or topic node, so the summary stands ahead of
        // them and an author without hits has none.
        auto addSummary = [&] {
            if (!summaryPending) return;
            summaryPending = false;
            add({ResultNode::Kind::Summary, u"ozet"_s + suffix + QString::number(a),
                 nodes[authorNode].key, u"Özet"_s, u"Acik"_s, u"OZET"_s + QString::number(a)});
        };

        // row(r) and next() advance in step, one call of each per pass; skipping one would pair a
        // finding with the wrong row. Leaving early is possible only because each break also ends
        // the author loop.
        for (size_t r = rows->first; r < rows->second; ++r) {
            const TopicReader::Row& row = reader.row(r);
            const TopicFinding& found = reader.next();
            if (found.error) {
                unreadable = found.error;
                break;
            }
            if (found.listed) {
                const qint64 hits = found.hits;
                positions.append(found.positions);
                authorTotal += hits;
                QString parentKey = nodes[authorNode].key;
                if (byBook) {
                    // Only neighbouring rows are grouped: books 5, 5, 8 give two nodes, while 5,
                    // 8, 5 would give three. The grouping therefore rests on the order of the
                    // query.
                    if (lastBook == row.kitapId) {
                        bookTotal += hits;
                    } else {
                        // Has to run while bookNode, bookText and bookTotal still belong to the
                        // previous book, which gets its final count here when no window listens.
                        showCounts();
                        bookTotal = hits;
                        ++bookNumber;
                        addSummary();
                        bookKey = u"kitap"_s + suffix + QString::number(bookNumber);
                        bookText = library::ConvertBaslik(row.kitapAdi);
                        bookNode = add({ResultNode::Kind::Book,
                                        bookKey,
                                        nodes[authorNode].key,
                                        bookText,
                                        u"Lumoraap"_s,
                                        {},
                                        false,
                                        false,
                                        false,
                                        row.kitapId});
                        lastBook = row.kitapId;
                    }
                    bookShown = authorShown = false;
                    if (live) showCounts();
                    parentKey = bookKey;
                } else {
                    addSummary();
                }
                add({ResultNode::Kind::Topic, u"konu"_s + suffix + QString::number(row.konuId),
                     parentKey, withCount(found.title, hits), u"Acik"_s,
                     QString::number(row.konuId), false, false, false, row.konuId, hits});
                ++listed;
                if (!byBook) {
                    authorShown = false;
                    if (live) showCounts();
                }
            }
            // Looked at after the topic is added, so a topic whose count was cut short stays
            // listed with the hits found so far.
            if (stop_.load()) {
                stopped = true;
                break;
            }
            if (cb_.yield) cb_.yield();
            // A stop pressed while the loop was served ends the run here,
            // before another topic is started.
            if (stop_.load()) {
                stopped = true;
                break;
            }
            ++value;
            if (cb_.progress) cb_.progress(value, maximum);
            // In title order bookNumber stays 0, so no book is ever selected there.
            if (bookNumber >= 2 && cb_.nodeSelected) cb_.nodeSelected(bookKey);
        }
        // The last book and the author have no later topic to bring their texts up to date. This
        // also runs after a break.
        showCounts();
    }
    // Reached with rows still queued when a stop or an error ended the loop.
    reader.finish();

    // Done before the failure is looked at, so a run that broke off while its findings were read
    // is finished in the records too.
    records_.finish(run, std::move(positions));
    if (unreadable) return failed(*unreadable);
    // A stopped run with topics still ends as Listed; only this flag tells that the list is
    // partial.
    out.stopped = stopped;
    out.listedTopics = listed;
    // Judged by the topics, not by nodes, which already holds the run node and perhaps author
    // nodes.
    if (listed == 0) {
        out.end = SearchOutcome::End::NothingFound;
        out.statusText = u"Gösterilecek başlık bulunamadı."_s;
        out.messageTitle = u"Aranan Kelime Bulunamadı"_s;
        out.message = u"Gösterilecek başlık bulunamadı."_s;
        nodes.clear();
    } else {
        out.end = SearchOutcome::End::Listed;
        out.statusText = u"Arama Sonucu: "_s + QString::number(listed) + u" başlık bulundu."_s;
    }
    return out;
}

}  // namespace lumora::search
