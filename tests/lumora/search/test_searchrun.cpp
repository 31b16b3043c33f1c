/*
 * Runs whole searches through SearchRun::listele() over a fixture library and checks what a user
 * would see: the result tree, status text, messages and callbacks. What a run leaves behind is
 * read from RunRecords by run number: position record, completed words, special forms and options.
 * The records are shared by the searches of a test, so their run numbers go on counting. The tests
 * cover both listing orders, stopping, empty and refused input, the one-letter question, special
 * forms and characters that mean something to SQL.
 */
#include "search/searchrun.h"
#include "support/fixturelibrary.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "support/qstringprinter.h"

using namespace Qt::StringLiterals;
using namespace lumora::search;
using lumora::testsupport::FixtureLibrary;

namespace {

// Author 1 has book 10 with topics 12 (hits at 45 and 300) and 15 (hit at
// 7), book 11 with more titles for the title order, and book 35; author 2
// has no hit.
class SearchRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        lib = std::make_unique<FixtureLibrary>(dir.path());
        // The places follow from the lengths: 3 characters of tag and 41 of filler put the first
        // nur at 45. It ends at 47, and 252 more characters put the second at 300.
        const QString t12 =
            u"<P>"_s + QString(41, u'a') + u"nur"_s + QString(252, u'b') + u"nur</P>"_s;
        lib->author(1, u"Nurdemli"_s)
            .author(2, u"Ahmet Haşim"_s)
            .book(10, 1, u"<B>NUR KİTABI</B>"_s, 1)
            .book(11, 1, u"İKİNCİ KİTAP"_s, 2)
            .book(35, 1, u"GİZLİ"_s, 3)
            .book(20, 2, u"ŞİİRLER"_s, 1)
            .topic(lumora::testsupport::FixtureTopic(12, 10, u"BİRİNCİ KONU"_s, t12).withSira(1))
            .topic(lumora::testsupport::FixtureTopic(15, 10, u"İKİNCİ KONU"_s, u"<P>ab nur</P>"_s)
                       .withSira(2))
            .topic(lumora::testsupport::FixtureTopic(16, 10, u"BOŞ"_s, u"<P>hiç</P>"_s).withSira(3))
            .topic(lumora::testsupport::FixtureTopic(21, 11, u"ÇAĞ"_s, u"nurlu çağ."_s).withSira(1))
            .topic(lumora::testsupport::FixtureTopic(22, 11, u"CEVAP"_s, u"nur nur"_s).withSira(2))
            .topic(lumora::testsupport::FixtureTopic(23, 11, u"ISIK"_s, u"ışık nur"_s).withSira(3))
            .topic(40, 35, u"SAKLI"_s, u"nur"_s)
            .topic(50, 20, u"ŞİİR"_s, u"<P>rüzgâr</P>"_s);
    }

    // A chooser of 0 searches everything, 1999 keeps to author 1, and 199910 is author 1, book 10.
    SearchOutcome search(const QString& text, SearchOptions o = {},
                         SearchOrder order = SearchOrder::Kitap, int chooser = 0) {
        SearchRun run(lib->con(), records);
        // The callbacks are handed over at each call, so a test must set the member before it
        // calls search().
        run.setCallbacks(callbacks);
        SearchRequest r;
        r.strBul = text;
        r.searchBoxText = text;
        r.options = o;
        r.strSira = order;
        r.chooserValue = chooser;
        return run.listele(r);
    }

    // One line for each node: key, parent key, text, image, tag. The first number in a key is the
    // run number, and a topic key ends in the topic id.
    static QStringList lines(const SearchOutcome& out) {
        QStringList l;
        for (const ResultNode& n : out.nodes)
            l << n.key + u'|' + n.parentKey + u'|' + n.text + u'|' + n.image + u'|' + n.tag;
        return l;
    }

    QTemporaryDir dir;
    std::unique_ptr<FixtureLibrary> lib;
    RunRecords records;
    SearchRunCallbacks callbacks;
};

SearchOptions caseObserved() {
    SearchOptions o;
    o.chk_BKD = true;
    return o;
}

}  // namespace

TEST_F(SearchRunTest, ListsByBookWithCountsAndPositionRecord) {
    // nodeAdded must report each node of the finished tree; the sizes are compared below.
    std::vector<QString> added;
    callbacks.nodeAdded = [&](const ResultNode& n) { added.push_back(n.key); };
    const SearchOutcome out = search(u"nur"_s);
    ASSERT_EQ(out.end, SearchOutcome::End::Listed);
    EXPECT_EQ(lines(out), (QStringList{
                              u"bul1||Aranan :\"nur\"|Bul|1"_s,
                              u"ana1_0|bul1|Nurdemli (7 adet)|nd|"_s,
                              u"ozet1_0|ana1_0|Özet|Acik|OZET0"_s,
                              u"kitap1_1|ana1_0|Nur Kitabı  (3 adet)|Lumoraap|"_s,
                              u"konu1_12|kitap1_1|Birinci Konu  (2 adet)|Acik|12"_s,
                              u"konu1_15|kitap1_1|İkinci Konu  (1 adet)|Acik|15"_s,
                              u"kitap1_2|ana1_0|İkinci Kitap  (4 adet)|Lumoraap|"_s,
                              u"konu1_21|kitap1_2|Çağ  (1 adet)|Acik|21"_s,
                              u"konu1_22|kitap1_2|Cevap  (2 adet)|Acik|22"_s,
                              u"konu1_23|kitap1_2|Isık  (1 adet)|Acik|23"_s,
                              u"ana1_1|bul1|Ahmet Haşim|Lumoraap|"_s,
                          }));
    EXPECT_TRUE(out.nodes.front().bold && out.nodes.front().green);
    EXPECT_EQ(added.size(), out.nodes.size());
    EXPECT_EQ(out.statusText, u"Arama Sonucu: 5 başlık bulundu."_s);
    EXPECT_EQ(out.listedTopics, 5);
    const RunRecord* r = records.find(out.runNumber);
    ASSERT_NE(r, nullptr);
    // "$" opens an author and "#" a topic, followed by the places of its hits. The last "$" is
    // author 2, who was searched without a hit; that author still gets a node in the tree, only
    // without a count.
    EXPECT_EQ(r->positionRecord.text(), "$#12;45;300#15;7#21;1#22;1;5#23;6$"_ba);
    EXPECT_EQ(r->words, QStringList{u"nur"_s});
    // Letter case was not observed, and 1 is the mode that ignores it.
    EXPECT_EQ(r->comparisonMode, 1);
    EXPECT_TRUE(r->finished);
}

TEST_F(SearchRunTest, PositionRecordOverTwoAuthorsOfOneBook) {
    // Only book 10 (author 1) is searched: 1 999 10.
    const SearchOutcome out = search(u"nur"_s, {}, SearchOrder::Kitap, 199910);
    EXPECT_EQ(out.listedTopics, 2);
    // No "$" at the end here, unlike the run over all books: author 2 was never begun.
    EXPECT_EQ(records.find(out.runNumber)->positionRecord.text(), "$#12;45;300#15;7"_ba);
    // All books: author 1 and author 2, the second without hits.
    lib->exec(u"delete from tbl_KonuBaslik where KitapID=11"_s);
    // The topic texts of book 11 are still stored; removing their title rows is enough to keep
    // them out of the run.
    const SearchOutcome all = search(u"nur"_s);
    EXPECT_EQ(records.find(all.runNumber)->positionRecord.text(), "$#12;45;300#15;7$"_ba);
    EXPECT_EQ(all.runNumber, out.runNumber + 1);
}

TEST_F(SearchRunTest, ListsByTitleInTurkishOrder) {
    // In title order the topics hang directly under the author, with no book level between.
    // Turkish sorting puts Cevap before Çağ and Isık before İkinci, which plain code point order
    // or English rules would not guarantee.
    const SearchOutcome out = search(u"nur"_s, {}, SearchOrder::Konu, 1999);
    EXPECT_EQ(lines(out), (QStringList{
                              u"bul1||Aranan :\"nur\"|Bul|1"_s,
                              u"ana1_0|bul1|Nurdemli (7 adet)|nd|"_s,
                              u"ozet1_0|ana1_0|Özet|Acik|OZET0"_s,
                              u"konu1_12|ana1_0|Birinci Konu  (2 adet)|Acik|12"_s,
                              u"konu1_22|ana1_0|Cevap  (2 adet)|Acik|22"_s,
                              u"konu1_21|ana1_0|Çağ  (1 adet)|Acik|21"_s,
                              u"konu1_23|ana1_0|Isık  (1 adet)|Acik|23"_s,
                              u"konu1_15|ana1_0|İkinci Konu  (1 adet)|Acik|15"_s,
                          }));
    EXPECT_EQ(records.find(out.runNumber)->order, SearchOrder::Konu);
}

TEST_F(SearchRunTest, StopKeepsWhatWasListed) {
    // The callback needs the run itself in order to stop it, so this test does not go through
    // search(). The pointer is filled in once the run exists and before listele() can call back.
    SearchRun* running = nullptr;
    int topics = 0;
    callbacks.yield = [&] {
        if (++topics == 1) running->requestStop();
    };
    SearchRun run(lib->con(), records);
    running = &run;
    run.setCallbacks(callbacks);
    SearchRequest r;
    r.strBul = r.searchBoxText = u"nur"_s;
    const SearchOutcome out = run.listele(r);
    EXPECT_TRUE(out.stopped);
    EXPECT_EQ(out.end, SearchOutcome::End::Listed);
    // The stop comes at the first yield, yet topic 12 is still counted in full and listed. An
    // interrupted run ends as Listed, with the stopped flag as the only difference.
    EXPECT_EQ(out.listedTopics, 1);
    EXPECT_EQ(out.statusText, u"Arama Sonucu: 1 başlık bulundu."_s);
    EXPECT_EQ(records.find(out.runNumber)->positionRecord.text(), "$#12;45;300"_ba);
    EXPECT_EQ(out.nodes.back().key, u"konu1_12"_s);
}

TEST_F(SearchRunTest, NothingFoundAndNoWords) {
    const SearchOutcome none = search(u"yokyok"_s);
    EXPECT_EQ(none.end, SearchOutcome::End::NothingFound);
    EXPECT_TRUE(none.nodes.empty());
    EXPECT_EQ(none.message, u"Gösterilecek başlık bulunamadı."_s);
    EXPECT_EQ(none.messageTitle, u"Aranan Kelime Bulunamadı"_s);
    // A run that finds nothing still uses up a run number, whereas the blank search below does
    // not; the next real search is therefore bul2.
    EXPECT_EQ(none.runNumber, 1);
    // Only characters that cleaning removes: no run, no run number used.
    bool cleared = false;
    callbacks.clearResults = [&] { cleared = true; };
    SearchOptions o;
    o.chk_ClearResult = true;
    const SearchOutcome blank = search(u"?!"_s, o);
    EXPECT_EQ(blank.end, SearchOutcome::End::NoWords);
    EXPECT_TRUE(cleared);  // clearing comes first
    EXPECT_EQ(records.lastRunNumber(), 1);
    EXPECT_EQ(search(u"nur"_s).runKey, u"bul2"_s);
}

TEST_F(SearchRunTest, BookThirtyFiveIsNeverSearched) {
    // Tried through everything, through the author, and by naming the book itself. Topic 40 is the
    // one topic of book 35, and its text is a plain hit.
    for (int chooser : {0, 1999, 199935}) {
        const SearchOutcome out = search(u"nur"_s, caseObserved(), SearchOrder::Kitap, chooser);
        for (const ResultNode& n : out.nodes) EXPECT_NE(n.tag, u"40"_s) << chooser;
    }
}

TEST_F(SearchRunTest, OneLetterQuestion) {
    // Two one-letter entries show both answers. Yes switches whole words on for the rest of the
    // run, so the question is not repeated; no leaves the option clear, so the second entry raises
    // it again.
    int asked = 0;
    bool answer = true;
    callbacks.askOneLetter = [&] {
        ++asked;
        return answer;
    };
    SearchOutcome out = search(u"a b"_s, caseObserved());
    EXPECT_EQ(asked, 1);  // confirmed once for the run
    EXPECT_TRUE(out.options.chk_TMK);
    EXPECT_TRUE(records.find(out.runNumber)->options.chk_TMK);
    asked = 0;
    answer = false;
    out = search(u"a b"_s, caseObserved());
    EXPECT_EQ(asked, 2);  // cancel: asked again at the next one-letter entry
    EXPECT_FALSE(out.options.chk_TMK);
}

TEST_F(SearchRunTest, SpecialFormsFromTheTable) {
    // The typed forms have six and nine letters. "_" stands for exactly one character, so "ruzga_"
    // can fit only the first and "ruzgarla_" only the second.
    lib->specialWord(u"ruzgar"_s, u"rüzgâr"_s).specialWord(u"ruzgarlar"_s, u"rüzgârlar"_s);
    SearchOutcome out = search(u"RUZGAR"_s, caseObserved());
    EXPECT_EQ(out.end, SearchOutcome::End::NothingFound);  // case observed: the typed form differs
    out = search(u"ruzgar"_s);  // without wildcards only its own typed form matches
    const RunRecord* r = records.find(out.runNumber);
    EXPECT_EQ(r->specialForms, QStringList{u"rüzgâr"_s});
    out = search(u"ruzga_"_s, caseObserved());  // case observed: the typed form must hold it
    EXPECT_TRUE(records.find(out.runNumber)->specialForms.isEmpty());
    out = search(u"ruzga_"_s);  // the entry is a LIKE pattern, bound
    r = records.find(out.runNumber);
    EXPECT_EQ(r->specialForms, QStringList{u"rüzgâr"_s});
    // Without all words the special form joins the list, here ahead of the typed entry. Topic 50
    // can be found only through it, because its text has no plain ruzgar.
    EXPECT_EQ(r->words, (QStringList{u"rüzgâr"_s, u"ruzga_"_s}));
    out = search(u"ruzgar%"_s, caseObserved());  // "%" is cleaned away before the lookup
    EXPECT_EQ(records.find(out.runNumber)->specialForms, QStringList{u"rüzgâr"_s});
    out = search(u"ruzgarla_"_s);
    r = records.find(out.runNumber);
    EXPECT_EQ(r->specialForms, QStringList{u"rüzgârlar"_s});
    out = search(u"ruzgar"_s, caseObserved());
    ASSERT_EQ(out.end, SearchOutcome::End::Listed);
    EXPECT_EQ(out.nodes.back().text, u"Şiir  (1 adet)"_s);
    SearchOptions hpi;
    hpi.chk_HPI = true;
    out = search(u"ruzgar"_s, hpi);
    r = records.find(out.runNumber);
    // If the form stood in the list here, all words would demand both spellings in one topic. Kept
    // per entry, it can stand in for the word it belongs to.
    EXPECT_EQ(r->words, (QStringList{u"ruzgar"_s}));  // forms stay apart with all words
    EXPECT_EQ(r->formsPerEntry.at(0), QStringList{u"rüzgâr"_s});
    EXPECT_EQ(out.listedTopics, 1);
}

TEST_F(SearchRunTest, TooManyWordsAreRefused) {
    QStringList words;
    // The words i0 to i259 all differ, so dropping repeats could not bring their number down.
    for (int i = 0; i < 260; ++i) words << u"i"_s + QString::number(i);
    const SearchOutcome out = search(words.join(u' '));
    EXPECT_EQ(out.end, SearchOutcome::End::Refused);
    EXPECT_FALSE(out.message.isEmpty());
}

// Words reach the library as text only: characters that mean something to
// SQL (wildcards, quotes, a statement) find themselves and nothing else, and
// every table is still whole afterwards.
TEST_F(SearchRunTest, SqlCharactersAreSearchedAsText) {
    lib->topic(lumora::testsupport::FixtureTopic(
                   60, 11, u"TUHAF"_s,
                   u"yüzde 50 ve alt_çizgi; O'nun sözü &quot;; DROP TABLE tbl_Konu; --"_s)
                   .withSira(4));
    // Yes turns whole words on, and under that rule a sign between two letters, like "_" in
    // alt_çizgi or "'" in O'nun, is no hit.
    callbacks.askOneLetter = [] { return true; };
    struct Case {
        QString typed;
        QString record;  // the run's position record; empty: nothing found
    };
    // The places can be counted off in topic 60: "yüzde " takes 1 to 6, so 50 stands at 7. In the
    // DROP case tbl_Konu is at 54, the quote, stored as &quot;, at 35, TABLE at 48 and DROP at 43;
    // the order is that of the completed entries, not that of the typing. The closing "$" is
    // author 2 without hits.
    const Case cases[] = {
        {u"%50"_s, u"$#60;7$"_s},
        {u"alt_çizgi"_s, u"$#60;13$"_s},
        {u"O'nun"_s, u"$#60;24$"_s},
        {u"\"; DROP TABLE tbl_Konu; --"_s, u"$#60;54;35;48;43$"_s},
        {u"_"_s, {}},  // as a wildcard it would have matched every topic
        {u"'"_s, {}},
    };
    for (const Case& c : cases) {
        const SearchOutcome out = search(c.typed);
        if (c.record.isEmpty()) {
            EXPECT_EQ(out.end, SearchOutcome::End::NothingFound) << c.typed.toStdString();
            continue;
        }
        ASSERT_EQ(out.end, SearchOutcome::End::Listed) << c.typed.toStdString();
        EXPECT_EQ(out.listedTopics, 1) << c.typed.toStdString();
        EXPECT_EQ(records.find(out.runNumber)->positionRecord.text(), c.record.toLatin1())
            << c.typed.toStdString();
    }
    const auto topics = lib->con().scalar(u"select count(*) from tbl_Konu"_s);
    ASSERT_TRUE(topics.ok());
    // Eight topics from SetUp and the one added here.
    EXPECT_EQ(topics->toInt(), 9);
}
