// lumora-cli as a script sees it: exit codes, one JSON object per search,
// the special-word rebuild, and the help that the manual page and the
// README repeat.
#include "library/chooservalue.h"
#include "library/displayform.h"
#include "support/fixturelibrary.h"
#include "support/programrun.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <map>

using namespace Qt::StringLiterals;
using lumora::testsupport::FixtureLibrary;

namespace {

using CliRun = lumora::testsupport::ProgramRun;
using lumora::testsupport::runCli;

// An unreadable file gives an empty text, which the help test catches by asserting that the text
// is not empty.
QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The fixture: two authors, three books, five topics.
struct Book {
    qint64 id, yazarId;
    QString name;
};
struct Topic {
    qint64 id, kitapId;
    QString title, text;
};
// The ids run from 1 without a gap, because TreeJson takes id - 1 as the index into this array and
// into kTopics.
const Book kBooks[] = {{1, 1, u"KİTAP BİR"_s}, {2, 1, u"İKİNCİ KİTAP"_s}, {3, 2, u"ÜÇÜNCÜ"_s}};
// The hit counts in the search cases are counted from these texts, so a changed word changes the
// expected numbers. Book 1 has ZEYTİN before ARMUT, so a tree sorted by title would list topic 2
// before 1 and fail TreeJson.
const Topic kTopics[] = {
    {1, 1, u"ZEYTİN"_s, u"<P>bir nur ve nurlar</P>"_s},
    {2, 1, u"ARMUT"_s, u"<P>nur ile nur, a harfi</P>"_s},
    {3, 2, u"ELMA"_s, u"<P>kâtip nur</P>"_s},
    {4, 3, u"ERİK"_s, u"<P>Nur ile kâtip hâlâ</P>"_s},
    {5, 3, u"İNCİR"_s, u"<P>yok</P>"_s},
};

// Gives each test its own library in a temporary folder and runs lumora-cli on it as a separate
// process. What a test learns comes from the exit code, the two output texts and the files left in
// the folder.
class LumoraCli : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        FixtureLibrary::writePageAssets(dir.path());
        lib = std::make_unique<FixtureLibrary>(dir.path());
        lib->author(1, u"Nurdemli"_s).author(2, u"İkinci Yazar"_s);
        for (const Book& b : kBooks) lib->book(b.id, b.yazarId, b.name);
        for (const Topic& t : kTopics) lib->topic(t.id, t.kitapId, t.title, t.text);
        lib->scripts(QString()).specialWord(u"katip"_s, u"kâtip"_s);
        // The fixture's own connection is closed before lumora-cli opens the same database from
        // another process. The lib object stays, as RebuildSpecialWords asks it for the path.
        lib->connection()->close();
    }

    // The folder option goes before the command name, so args starts with the command.
    CliRun cli(const QStringList& args) {
        return runCli(QStringList{u"--folder"_s, dir.path()} + args);
    }
    QString pagePath() const { return dir.path() + u"/OKU/oku.html"_s; }

    QTemporaryDir dir;
    std::unique_ptr<FixtureLibrary> lib;
};

// stdout holds exactly one JSON object on one line.
QJsonObject oneObject(const QString& out) {
    // Together the two checks allow one newline, at the very end. They are EXPECTs because ASSERT
    // cannot be used in a function that returns a value; after bad output the caller gets an empty
    // object and its own checks fail too.
    EXPECT_TRUE(out.endsWith(u'\n'));
    EXPECT_EQ(out.count(u'\n'), 1) << qPrintable(out);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << qPrintable(out);
    EXPECT_TRUE(doc.isObject());
    return doc.object();
}

// Checks the result tree against the fixture; returns the hits by KonuID.
std::map<qint64, qint64> checkResult(const QJsonObject& o, bool byBook,
                                     const QList<qint64>& scopeAuthors) {
    // Keyed by topic id, so comparing the result with the expected hits does not depend on the
    // order in which the topics were listed.
    std::map<qint64, qint64> hits;
    for (const char* field : {"words", "special_forms"})
        EXPECT_TRUE(o[QLatin1StringView(field)].isArray());
    EXPECT_TRUE(o[u"position_record"_s].isString());
    const QJsonArray authors = o[u"authors"_s].toArray();
    // An author in scope is listed even without a hit: the search for "NUR" finds nothing and
    // still expects both authors, with totals of 0.
    EXPECT_EQ(authors.size(), scopeAuthors.size());
    qint64 listed = 0;
    for (qsizetype a = 0; a < authors.size(); ++a) {
        const QJsonObject author = authors[a].toObject();
        // value() gives 0 instead of reading past the end when more authors are listed than
        // expected, and the id check then reports it.
        const qint64 yazarId = scopeAuthors.value(a);
        EXPECT_EQ(author[u"id"_s].toInteger(), yazarId);
        EXPECT_EQ(author[u"index"_s].toInteger(), a);
        EXPECT_EQ(author[u"name"_s].toString(), yazarId == 1 ? u"Nurdemli"_s : u"İkinci Yazar"_s);
        EXPECT_EQ(author.contains(u"books"_s), byBook);
        EXPECT_EQ(author.contains(u"topics"_s), !byBook);
        qint64 authorTotal = 0;
        // Checks one topic node and returns its hits for the caller's sum. In the listing by topic
        // there is no book node to compare with, so kitapId is empty there.
        auto takeTopic = [&](const QJsonObject& t, std::optional<qint64> kitapId) {
            const qint64 id = t[u"id"_s].toInteger();
            const auto* topic = std::find_if(std::begin(kTopics), std::end(kTopics),
                                             [id](const Topic& x) { return x.id == id; });
            EXPECT_NE(topic, std::end(kTopics)) << id;
            // The EXPECT above does not stop the function, so an unknown id has to leave here
            // before topic is dereferenced.
            if (topic == std::end(kTopics)) return qint64(0);
            if (kitapId) {
                EXPECT_EQ(topic->kitapId, *kitapId) << id;
            }
            EXPECT_EQ(t[u"title"_s].toString(), lumora::library::ConvertBaslik(topic->title));
            const qint64 n = t[u"hits"_s].toInteger();
            EXPECT_GT(n, 0);
            hits[id] = n;
            ++listed;
            return n;
        };
        if (byBook) {
            for (const QJsonValue& bv : author[u"books"_s].toArray()) {
                const QJsonObject book = bv.toObject();
                const qint64 kitapId = book[u"id"_s].toInteger();
                const auto* b = std::find_if(std::begin(kBooks), std::end(kBooks),
                                             [&](const Book& x) { return x.id == kitapId; });
                EXPECT_NE(b, std::end(kBooks)) << kitapId;
                if (b == std::end(kBooks)) continue;
                EXPECT_EQ(b->yazarId, yazarId);
                EXPECT_EQ(book[u"name"_s].toString(), lumora::library::ConvertBaslik(b->name));
                qint64 bookTotal = 0;
                for (const QJsonValue& tv : book[u"topics"_s].toArray())
                    bookTotal += takeTopic(tv.toObject(), kitapId);
                // The totals are added up from the topics. For "nur", book 1 has 2 + 2 = 4 and
                // book 2 has 1, so author 1 has 5; author 2 has 1, and "listed" is 4, the number
                // of topics and not of hits.
                EXPECT_EQ(book[u"total"_s].toInteger(), bookTotal);
                authorTotal += bookTotal;
            }
        } else {
            for (const QJsonValue& tv : author[u"topics"_s].toArray())
                authorTotal += takeTopic(tv.toObject(), std::nullopt);
        }
        EXPECT_EQ(author[u"total"_s].toInteger(), authorTotal);
    }
    EXPECT_EQ(o[u"listed"_s].toInteger(), listed);
    return hits;
}

}  // namespace

// Searches that run: the exit code, the topics listed and their hits.
TEST_F(LumoraCli, SearchPrintsOneJsonObject) {
    // The scope value for book 2 of author 1; the case that uses it finds topic 3 alone.
    const int oneBook = *lumora::library::chooserValue(1, 2);
    // A case that leaves out authors expects both of them, and one that leaves out words does not
    // have its word list checked.
    struct Case {
        QStringList args;
        int exitCode;
        std::map<qint64, qint64> hits;  // KonuID: hits
        QList<qint64> authors = {1, 2};
        QStringList words = {};  // the completed list, when checked
    };
    // A plain word also counts inside longer words and in either case: "nur" is found twice in
    // "bir nur ve nurlar", but once with --whole. --all needs all the words in a topic and adds up
    // their hits: topic 2 has "nur" twice and "ile" once, 3 in all, while --phrase counts "nur
    // ile" there once. A single letter counts where it stands alone, so "harfi" adds nothing to
    // "a".
    const Case cases[] = {
        {{u"nur"_s}, 0, {{1, 2}, {2, 2}, {3, 1}, {4, 1}}, {1, 2}, {u"nur"_s}},
        {{u"--case"_s, u"Nur"_s}, 0, {{4, 1}}},
        {{u"--case"_s, u"NUR"_s}, 1, {}},
        {{u"--whole"_s, u"nur"_s}, 0, {{1, 1}, {2, 2}, {3, 1}, {4, 1}}},
        {{u"--all"_s, u"nur"_s, u"ile"_s}, 0, {{2, 3}, {4, 2}}},
        {{u"--phrase"_s, u"nur"_s, u"ile"_s},
         0,
         {{2, 1}, {4, 1}},
         {1, 2},
         {u"nur İle"_s, u"nur ile"_s}},
        {{u"--scope"_s, u"2"_s, u"nur"_s}, 0, {{4, 1}}, {2}},
        {{u"--scope=1"_s, u"yok"_s}, 1, {}, {1}},
        {{u"--scope"_s, QString::number(oneBook), u"nur"_s}, 0, {{3, 1}}, {1}},
        {{u"--order"_s, u"konu"_s, u"nur"_s}, 0, {{1, 2}, {2, 2}, {3, 1}, {4, 1}}},
        {{u"--order"_s, u"kitap"_s, u"--whole"_s, u"--case"_s, u"nur"_s},
         0,
         {{1, 1}, {2, 2}, {3, 1}}},
        {{u"--one-letter"_s, u"ok"_s, u"a"_s}, 0, {{2, 1}}},
        {{u"a"_s}, 0, {{2, 1}}},
        // The special form joins the list once for each entry it matches.
        {{u"katip"_s},
         0,
         {{3, 1}, {4, 1}},
         {1, 2},
         {u"kâtip"_s, u"kâtip"_s, u"katİp"_s, u"katip"_s}},
        {{u"--"_s, u"-nur"_s}, 0, {{1, 2}, {2, 2}, {3, 1}, {4, 1}}},
        {{u"yokyok"_s}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.args.join(u' ')));
        const CliRun r = cli(QStringList{u"search"_s} + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << qPrintable(r.err);
        // A search without hits exits with 1 but still prints its object, so this holds for every
        // case.
        const QJsonObject o = oneObject(r.out);
        // "konu" occurs in the cases as the value of --order and not as a search word, so looking
        // for it among the arguments is enough.
        const bool byBook = !c.args.contains(u"konu"_s);
        EXPECT_EQ(checkResult(o, byBook, c.authors), c.hits);
        if (!c.words.isEmpty()) {
            QStringList words;
            for (const QJsonValue& w : o[u"words"_s].toArray()) words << w.toString();
            // Lists are compared with their order and repeats, so "katip" must give "kâtip" twice
            // at the front.
            EXPECT_EQ(words, c.words);
        }
        if (!c.hits.empty()) {
            EXPECT_FALSE(o[u"position_record"_s].toString().isEmpty());
        }
    }
    const QJsonObject special = oneObject(cli({u"search"_s, u"katip"_s}).out);
    EXPECT_EQ(special[u"special_forms"_s].toArray(), (QJsonArray{u"kâtip"_s, u"kâtip"_s}));
}

// Runs that end before searching: one "ended" object, exit 1, no page.
TEST_F(LumoraCli, RunsEndedUnsearched) {
    // 502 different words, k0 to k501; the refusal must mention 501.
    QStringList many;
    for (int i = 0; i < 502; ++i) many << u"k"_s + QString::number(i);
    struct Case {
        QStringList args;
        QString ended;
    };
    // One single letter answered with cancel ends the whole run, even beside a longer word such as
    // "nur". Text of nothing but punctuation or blanks leaves no word to search for.
    const Case cases[] = {
        {{u"--one-letter"_s, u"cancel"_s, u"a"_s}, u"cancelled"_s},
        {{u"--one-letter=cancel"_s, u"nur"_s, u"a"_s}, u"cancelled"_s},
        {{u"?!"_s}, u"empty"_s},
        {{u" "_s}, u"empty"_s},
        {many, u"refused"_s},
    };
    for (const Case& c : cases) {
        // Three arguments are enough to tell the cases apart and keep the 502 words out of the
        // failure message.
        SCOPED_TRACE(qPrintable(c.args.mid(0, 3).join(u' ')));
        const CliRun r = cli(QStringList{u"search"_s} + c.args);
        EXPECT_EQ(r.exitCode, 1);
        const QJsonObject o = oneObject(r.out);
        EXPECT_EQ(o[u"ended"_s].toString(), c.ended);
        // A refusal carries its message beside "ended"; the other endings have that one field, and
        // the size check catches extra ones.
        if (c.ended == u"refused"_s) {
            EXPECT_TRUE(o[u"message"_s].toString().contains(u"501"_s));
            EXPECT_EQ(o.size(), 2);
        } else {
            EXPECT_EQ(o.size(), 1);
        }
    }
    // Compares the raw text, which fixes the compact spelling that parsing the object would not
    // show.
    EXPECT_EQ(cli({u"search"_s, u"--one-letter"_s, u"cancel"_s, u"a"_s}).out,
              u"{\"ended\":\"cancelled\"}\n"_s);
    // The tree form shows no run at all; the page commands write nothing.
    CliRun r =
        cli({u"search"_s, u"--tree"_s, u"--record"_s, u"--one-letter"_s, u"cancel"_s, u"a"_s});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty()) << qPrintable(r.out);
    EXPECT_FALSE(r.err.isEmpty());
    r = cli({u"hitpage"_s, u"--one-letter"_s, u"cancel"_s, u"a"_s, u"2"_s});
    EXPECT_EQ(r.exitCode, 1);
    r = cli({u"summary"_s, u"--one-letter"_s, u"cancel"_s, u"a"_s, u"0"_s});
    EXPECT_EQ(r.exitCode, 1);
    // This has to come before the run below, which writes that very page.
    EXPECT_FALSE(QFile::exists(pagePath()));
    // Answered OK, the same letter is searched and its page written.
    r = cli({u"hitpage"_s, u"--one-letter"_s, u"ok"_s, u"a"_s, u"2"_s});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(QFile::exists(pagePath()));
}

// Usage errors: a message naming the problem, the usage, exit 2, no output.
TEST_F(LumoraCli, BadCommandLines) {
    // Some of these options are valid elsewhere: --record is accepted by search together with
    // --tree but refused without it, and --tree is refused by hitpage. --case takes no value, and
    // --all and --phrase exclude each other.
    const QStringList cases[] = {
        {},
        {u"nosuch"_s},
        {u"--bogus"_s, u"tree"_s},
        {u"search"_s},
        {u"search"_s, u"--"_s},
        {u"search"_s, u"--bogus"_s, u"nur"_s},
        {u"search"_s, u"-x"_s, u"nur"_s},
        {u"search"_s, u"--scope"_s},
        {u"search"_s, u"--scope"_s, u"x"_s, u"nur"_s},
        {u"search"_s, u"--scope"_s, u"-1"_s, u"nur"_s},
        {u"search"_s, u"--order"_s, u"tarih"_s, u"nur"_s},
        {u"search"_s, u"--order"_s, u"--"_s, u"nur"_s},
        {u"search"_s, u"--one-letter"_s, u"evet"_s, u"a"_s},
        {u"search"_s, u"--case=1"_s, u"nur"_s},
        {u"search"_s, u"--all"_s, u"--phrase"_s, u"nur"_s},
        {u"search"_s, u"--record"_s, u"nur"_s},
        {u"hitpage"_s, u"nur"_s},
        {u"hitpage"_s, u"nur"_s, u"iki"_s},
        {u"hitpage"_s, u"--tree"_s, u"nur"_s, u"2"_s},
        {u"summary"_s, u"nur"_s},
        {u"summary"_s, u"--kapsam"_s, u"1"_s, u"nur"_s, u"0"_s},
        {u"page"_s},
        {u"page"_s, u"x"_s},
        {u"tree"_s, u"--bogus"_s},
        {u"rebuild-special-words"_s, u"fazla"_s},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(qPrintable(args.join(u' ')));
        const CliRun r = cli(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.isEmpty()) << qPrintable(r.out);
        const QStringList lines = r.err.split(u'\n');
        // An ASSERT, because the lines below index the first two entries: the problem first, then
        // the usage.
        ASSERT_GE(lines.size(), 2);
        EXPECT_FALSE(lines[0].isEmpty());
        EXPECT_TRUE(lines[1].startsWith(u"Kullanım: lumora-cli"_s)) << qPrintable(r.err);
    }
    // A library that does not open is exit 2 as well.
    const CliRun r = runCli({u"--folder"_s, dir.path() + u"/yok"_s, u"search"_s, u"nur"_s});
    // This run calls runCli() directly, as cli() would pass the fixture's own folder.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty());
}

// The tree form keeps the indented listing; --json gives the same tree nested.
TEST_F(LumoraCli, TreeJson) {
    const CliRun r = cli({u"tree"_s, u"--json"_s});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const QJsonArray authors = oneObject(r.out)[u"authors"_s].toArray();
    ASSERT_EQ(authors.size(), 2);
    QList<qint64> bookIds, topicIds;
    for (qsizetype a = 0; a < authors.size(); ++a) {
        const QJsonObject author = authors[a].toObject();
        // Authors must come in the order of their ids, which start at 1 while the array index
        // starts at 0.
        EXPECT_EQ(author[u"id"_s].toInteger(), a + 1);
        for (const QJsonValue& bv : author[u"books"_s].toArray()) {
            const QJsonObject book = bv.toObject();
            const Book& b = kBooks[book[u"id"_s].toInteger() - 1];
            EXPECT_EQ(b.yazarId, a + 1);
            EXPECT_EQ(book[u"name"_s].toString(), lumora::library::ConvertBaslik(b.name));
            bookIds << b.id;
            for (const QJsonValue& tv : book[u"topics"_s].toArray()) {
                const Topic& t = kTopics[tv[u"id"_s].toInteger() - 1];
                EXPECT_EQ(t.kitapId, b.id);
                EXPECT_EQ(tv[u"title"_s].toString(), lumora::library::ConvertBaslik(t.title));
                topicIds << t.id;
            }
        }
    }
    // The ids were gathered across all authors, so these comparisons cover the order of the tree
    // as well as a missing or repeated node.
    EXPECT_EQ(bookIds, (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(topicIds, (QList<qint64>{1, 2, 3, 4, 5}));

    const CliRun text = cli({u"tree"_s});
    EXPECT_EQ(text.exitCode, 0);
    // One line for each author, book and topic.
    EXPECT_EQ(text.out.count(u'\n'), 2 + 3 + 5);
}

// The rebuild replaces the table's rows; a failing write leaves them.
TEST_F(LumoraCli, RebuildSpecialWords) {
    using Row = std::pair<QString, QString>;
    // Opens a new connection on each call and lets it go on return, so it reads what the program
    // left in the file. If the database does not open, the list is empty and the comparisons fail.
    auto rows = [&] {
        auto con = lumora::db::Connection::open(lib->path());
        std::vector<Row> out;
        if (!con) return out;
        auto rs = (*con)->query(
            u"SELECT KelimeKontYazili, KelimeKontAra FROM tbl_KelimeKont ORDER BY KelimeKontID"_s);
        for (; rs && !rs->eof(); rs->moveNext()) out.emplace_back(rs->text(0), rs->text(1));
        return out;
    };
    {
        // Adds a second row beside the one from SetUp(). No topic contains "êski", so a rebuild
        // from the texts must drop it. The block ends the connection before the program runs.
        auto con = lumora::db::Connection::open(lib->path());
        ASSERT_TRUE(con);
        ASSERT_TRUE(
            (*con)->execute(u"INSERT INTO tbl_KelimeKont (KelimeKontYazili, KelimeKontAra) "
                            "VALUES (?, ?)"_s,
                            {u"eski"_s, u"êski"_s}));
    }
    const std::vector<Row> before = rows();
    ASSERT_EQ(before.size(), 2u);

    // A trigger that aborts every insert: exit 2, the old rows stay.
    {
        auto con = lumora::db::Connection::open(lib->path());
        // The trigger stops inserts but not deletes. A rebuild that emptied the table and did not
        // roll back after the failed insert would lose the old rows, and the comparison below
        // would show it.
        ASSERT_TRUE(
            (*con)->execute(u"CREATE TRIGGER kelime_yok BEFORE INSERT ON tbl_KelimeKont "
                            "BEGIN SELECT RAISE(ABORT, 'yazılamaz'); END"_s));
    }
    CliRun r = cli({u"rebuild-special-words"_s});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_FALSE(r.err.isEmpty());
    EXPECT_EQ(rows(), before);

    {
        auto con = lumora::db::Connection::open(lib->path());
        // The trigger is stored in the database, so it would stop the next rebuild too.
        ASSERT_TRUE((*con)->execute(u"DROP TRIGGER kelime_yok"_s));
    }
    r = cli({u"rebuild-special-words"_s});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out, u"2\n"_s);
    // "kâtip" stands in topics 3 and 4 but gives one row, and "hâlâ" comes from topic 4. These are
    // the 2 rows that the program reports.
    EXPECT_EQ(rows(), (std::vector<Row>{{u"katip"_s, u"kâtip"_s}, {u"hala"_s, u"hâlâ"_s}}));
}

namespace {

// "--name" tokens of a text; roff writes the dash as "\-".
QSet<QString> optionNames(QString text) {
    text.replace(u"\\-"_s, u"-"_s);
    QSet<QString> names;
    // The lookbehind skips dashes inside a word or a longer run of dashes. A name ends at the
    // first character that is neither a small letter nor a dash, so "--scope=1" gives "--scope".
    static const QRegularExpression option(u"(?<![\\w-])--[a-z][a-z-]*"_s);
    for (auto it = option.globalMatch(text); it.hasNext();) names.insert(it.next().captured());
    return names;
}

// The command names listed under "Komutlar:" of the help.
QStringList helpCommands(const QString& help) {
    QStringList names;
    bool inList = false;
    for (const QString& line : help.split(u'\n')) {
        if (line == u"Komutlar:"_s) {
            inList = true;
        } else if (inList) {
            // The list ends at the first line that is not indented by two spaces, so a blank line
            // ends it as well.
            if (!line.startsWith(u"  "_s)) break;
            // The first word of the line is the command; the description after it is dropped.
            names << line.trimmed().section(u' ', 0, 0);
        }
    }
    return names;
}

}  // namespace

// --help, the manual page and the README name the same commands and options.
TEST(LumoraCliHelp, HelpManualAndReadmeAgree) {
    const CliRun help = runCli({u"--help"_s});
    ASSERT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.err.isEmpty());
    const QStringList commands = helpCommands(help.out);
    // Without this, a help text that helpCommands() cannot read would give an empty list, and the
    // loops over it would check nothing.
    ASSERT_GE(commands.size(), 6);
    QSet<QString> options = optionNames(help.out);
    for (const QString& c : commands) {
        const CliRun r = runCli({c, u"--help"_s});
        EXPECT_EQ(r.exitCode, 0) << qPrintable(c);
        EXPECT_TRUE(r.out.startsWith(u"Kullanım: lumora-cli [--folder KLASÖR] "_s + c))
            << qPrintable(c);
        // An option may appear in the general help or in that of a single command, so the names
        // from both are united before they are compared.
        options.unite(optionNames(r.out));
    }
    options.remove(u"--help"_s);

    const QString man = readText(QStringLiteral(LUMORA_CLI_MANPAGE));
    ASSERT_FALSE(man.isEmpty());
    QString readme = readText(QStringLiteral(LUMORA_README));
    // Keeps the part from this heading to the next one of the same level; "###" headings inside it
    // do not end it. If the heading is missing the result is empty, which the next check catches.
    readme = readme.section(u"## Command-line companion"_s, 1).section(u"\n## "_s, 0, 0);
    ASSERT_FALSE(readme.isEmpty());
    // Each command has its own subsection in the manual page.
    QStringList manCommands;
    // Multiline mode lets ^ match at each line start, and the quote before the name is optional.
    static const QRegularExpression subsection(u"^\\.SS \"?([a-z][a-z-]*)"_s,
                                               QRegularExpression::MultilineOption);
    const QString plain = QString(man).replace(u"\\-"_s, u"-"_s);
    for (auto it = subsection.globalMatch(plain); it.hasNext();)
        manCommands << it.next().captured(1);
    QSet<QString> manOptions = optionNames(man);
    manOptions.remove(u"--help"_s);
    // The manual describes import-jet in either case, so in a build without it the command and its
    // --target option are taken out before the comparison.
    if (!commands.contains(u"import-jet"_s)) {  // built only with libmdb
        manCommands.removeAll(u"import-jet"_s);
        manOptions.remove(u"--target"_s);
    }
    // As sets, the commands may come in a different order in the manual and in the help.
    EXPECT_EQ(QSet<QString>(manCommands.begin(), manCommands.end()),
              QSet<QString>(commands.begin(), commands.end()));
    for (const QString& c : commands)
        EXPECT_TRUE(readme.contains(u'`' + c)) << "README: " << qPrintable(c);
    // The manual must match in both directions, with no option missing or left over. The README is
    // checked one way: it has to mention each option but may contain others.
    EXPECT_EQ(manOptions, options);
    for (const QString& o : options) EXPECT_TRUE(readme.contains(o)) << "README: " << qPrintable(o);
}

// The manual page formats without a warning.
TEST(LumoraCliHelp, ManualPageFormats) {
    const QString groff = QStringLiteral(LUMORA_GROFF);
    // An empty path means that there is no groff to run, so the test is skipped instead of failed.
    if (groff.isEmpty()) GTEST_SKIP() << "groff yok";
    QProcess p;
    p.start(groff, {u"-k"_s, u"-ww"_s, u"-man"_s, u"-z"_s, QStringLiteral(LUMORA_CLI_MANPAGE)});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    // -ww turns on the warnings and -z drops the formatted page. A warning need not change the
    // exit code, so the error output has to be empty too.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()), QString());
}
