/*
 * Tests SearchEngine directly on strings, with no library behind it. For each topic, topicTest()
 * decides whether it qualifies, setCountedTopic() names the topic and book, and BulKelimeSay()
 * then counts the hits and adds their places to the position record. The helpers build options and
 * word lists and run each text both as UTF-16 and as UTF-8. Further tests cover the whole-word
 * rule, repeated entries, the split count for large books, stopping, and the prefilter on raw
 * UTF-8.
 */
#include "search/searchengine.h"
#include "search/topictext.h"

#include <gtest/gtest.h>

#include "support/qstringprinter.h"

using namespace Qt::StringLiterals;
using namespace lumora::search;

namespace {

// The flags are, in order: letter case observed, whole words only, all words required.
SearchOptions opts(bool bkd, bool tmk, bool hpi) {
    SearchOptions o;
    o.chk_BKD = bkd;
    o.chk_TMK = tmk;
    o.chk_HPI = hpi;
    return o;
}

// formsPerEntry runs parallel to words, so it gets one empty list for each entry even where no
// special forms exist.
CompletedWords plain(const QStringList& words) {
    CompletedWords w;
    w.words = words;
    w.formsPerEntry.resize(size_t(words.size()));
    return w;
}

// A word list whose first entry has special forms; with "all words" clear
// they also stand in the list, as the completion leaves them.
CompletedWords withForms(const QStringList& words, const QStringList& forms, bool hpi) {
    // Needs at least one word, because the forms are attached to entry 0. The forms added to the
    // list further down go in last one first and get no formsPerEntry of their own.
    CompletedWords w = plain(words);
    w.specialForms = forms;
    w.formsPerEntry[0] = forms;
    if (!hpi)
        for (qsizetype k = forms.size() - 1; k >= 0; --k) w.words << forms.at(k);
    return w;
}

struct Counted {
    bool qualifies;
    qint64 hits;
    QString record;
};

// The text given as UTF-16 and as stored UTF-8 must give the same answers.
Counted run(const SearchOptions& o, const CompletedWords& w, const QString& text, qint64 konuId = 7,
            qint64 kitapId = 1) {
    // Index 0 holds the UTF-16 answers and index 1 the UTF-8 ones. Each pass has its own engine,
    // since the position record builds up inside the engine and would otherwise carry over from
    // the first pass to the second.
    Counted forms[2];
    for (const bool stored : {false, true}) {
        SearchEngine e(o, w);
        TopicText topic(o.chk_BKD);
        const QByteArray utf8 = text.toUtf8();
        if (stored)
            EXPECT_TRUE(topic.setUtf8(utf8.constData(), utf8.size()));
        else
            topic.set(text);
        Counted& c = forms[stored];
        c = {e.topicTest(topic), 0, {}};
        e.setCountedTopic(konuId, kitapId);
        // A topic that fails the test is not counted, so it keeps 0 hits and the record stays
        // empty.
        if (c.qualifies) c.hits = e.BulKelimeSay(topic, QString::number(konuId));
        c.record = QString::fromLatin1(e.positionRecord());
    }
    EXPECT_EQ(forms[1].qualifies, forms[0].qualifies) << text.toStdString();
    EXPECT_EQ(forms[1].hits, forms[0].hits) << text.toStdString();
    EXPECT_EQ(forms[1].record, forms[0].record) << text.toStdString();
    return forms[0];
}

}  // namespace

// Positions count from 1, and what matters is the character on either side of the match. In "bir
// kitap." the match at 5 has a space before it and a full stop after it, so it is whole. Both ends
// of the text are special: a match that opens the text with a letter, or one that ends the text,
// is not whole.
TEST(SearchEngine, WholeWordTest) {
    struct Case {
        QString text;
        int pos, len;
        bool whole;
    } cases[] = {
        {u"bir kitap."_s, 5, 5, true},    {u"iki kitap, kalem"_s, 5, 5, true},
        {u"kitaplar"_s, 1, 5, false},     {u"okitap var"_s, 2, 5, false},
        {u"kitap var"_s, 1, 5, false},     // at the start: its own first letter is taken
        {u"'kitap' var"_s, 1, 6, true},    // starts with a non-letter
        {u"bir kitap"_s, 5, 5, false},     // ends the text: nothing after counts as a letter
        {u"ve Allah'ın"_s, 4, 5, true},    // the apostrophe is no letter
        {u"bir kitap5 x"_s, 5, 5, true},   // nor is a digit
        {u"Ikitap x"_s, 2, 5, false},      // I is a letter (folds to ı)
        {u"\u00E9kitap x"_s, 2, 5, true},  // é is outside the alphabet
        {u"xkitap x"_s, 2, 5, false},      // q, w, x count as letters
        {u"Âkitap x"_s, 2, 5, false},     {u"<b>kitap</b>"_s, 4, 5, true},
        {u"kitap"_s, 0, 5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchEngine::KontTumKelime(c.pos, c.text, c.len), c.whole)
            << c.text.toStdString();
}

// The number after the list tells how many leading entries are looked at: with 2, " ilim " at
// index 1 is found, with 0 nothing is, and 99 may exceed the list. Spaces around the word and
// around the entries are ignored. A final 1 makes the comparison ignore letter case with Turkish
// rules, so İLİM equals ilim.
TEST(SearchEngine, RepeatedEntries) {
    const QStringList list{u"nur"_s, u" ilim "_s, u"Nur"_s};
    EXPECT_TRUE(SearchEngine::KelimeListede(u"ilim"_s, list, 2));
    EXPECT_TRUE(SearchEngine::KelimeListede(u" nur"_s, list, 1));
    EXPECT_FALSE(SearchEngine::KelimeListede(u"nur"_s, list, 0));
    EXPECT_FALSE(SearchEngine::KelimeListede(u"NUR"_s, list, 3));    // letter case observed
    EXPECT_TRUE(SearchEngine::KelimeListede(u"NUR"_s, list, 3, 1));  // unless case is ignored
    EXPECT_TRUE(SearchEngine::KelimeListede(u"İLİM"_s, list, 3, 1));
    EXPECT_FALSE(SearchEngine::KelimeListede(u"söz"_s, list, 99));
}

// The topic test and the hit count over the option combinations.
TEST(SearchEngine, TopicTestAndCount) {
    // A record reads "#topic;place;place", with places counted from 1 over the text including its
    // tags. In the first case the opening tag fills places 1 to 16, so the hits are 17 and 23.
    // Places follow the entries, not the text: for nur and ilim, "ilim ve nur" gives 9 and then 1.
    // After a special form the search skips one extra character: "aa" found at 1 in "aaaaa"
    // resumes at 4, not at 3.
    const auto nurIlim = plain({u"nur"_s, u"ilim"_s});
    struct Case {
        const char* name;
        SearchOptions o;
        CompletedWords w;
        QString text;
        bool qualifies;
        qint64 hits;
        QString record;
    } cases[] = {
        {"tags: skipped in the opening tag, counted between and in the closing tag",
         opts(false, false, false), plain({u"font"_s}), u"<font color=red>font</font>"_s, true, 2,
         u"#7;17;23"_s},
        {"a < with no > after it makes a tag",
         opts(false, false, false),
         plain({u"font"_s}),
         u"font <b"_s,
         false,
         0,
         {}},
        {"after the last < and > the text counts", opts(false, false, false), plain({u"nur"_s}),
         u"<p>x</p> nur"_s, true, 1, u"#7;10"_s},
        {"case ignored, Turkish folding", opts(false, false, false), plain({u"ilim"_s}),
         u"İLİM ve ilim"_s, true, 2, u"#7;1;9"_s},
        {"case observed", opts(true, false, false), plain({u"ilim"_s}), u"İLİM ve ilim"_s, true, 1,
         u"#7;9"_s},
        {"case observed, no match",
         opts(true, false, false),
         plain({u"Nur"_s}),
         u"nur"_s,
         false,
         0,
         {}},
        {"whole words: not at the very start nor the very end",
         opts(false, true, false),
         plain({u"kitap"_s}),
         u"kitap bir kitap"_s,
         false,
         0,
         {}},
        {"whole words: inner ones count", opts(false, true, false), plain({u"kitap"_s}),
         u"kitap bir kitap, kitaplar kitap"_s, true, 1, u"#7;11"_s},
        {"whole words inside tags are still skipped", opts(false, true, false), plain({u"b"_s}),
         u"x <b>b</b> y"_s, true, 2, u"#7;6;9"_s},
        {"any word suffices without all-words", opts(true, false, false), nurIlim, u"bir nur"_s,
         true, 1, u"#7;5"_s},
        {"all words: one missing", opts(true, false, true), nurIlim, u"bir nur"_s, false, 0, {}},
        {"all words: both present, hits of both, entry by entry", opts(true, false, true), nurIlim,
         u"ilim ve nur"_s, true, 2, u"#7;9;1"_s},
        {"repeated word counted once", opts(true, false, false), plain({u"nur"_s, u"nur"_s}),
         u"nur ve nur"_s, true, 2, u"#7;1;8"_s},
        {"repeated word: all-words needs it found", opts(true, false, true),
         plain({u"nur"_s, u"nur"_s}), u"nur"_s, true, 1, u"#7;1"_s},
        {"entries equal when case is ignored count once", opts(false, false, true),
         plain({u"ilim"_s, u"İlİm"_s}), u"bir ilim"_s, true, 1, u"#7;5"_s},
        {"special form stands in for its entry (all words)", opts(false, false, true),
         withForms({u"alem"_s, u"nur"_s}, {u"âlem"_s}, true), u"nur ve âlem"_s, true, 2,
         u"#7;1;8"_s},
        {"special form with whole words: first whole occurrence", opts(false, true, true),
         withForms({u"alem"_s}, {u"âlem"_s}, true), u"âlemler bu âlem."_s, true, 1, u"#7;12"_s},
        {"special form with whole words: none whole",
         opts(false, true, true),
         withForms({u"alem"_s}, {u"âlem"_s}, true),
         u"âlemler âlemde"_s,
         false,
         0,
         {}},
        {"special forms join the list without all-words", opts(false, false, false),
         withForms({u"alem"_s}, {u"âlem"_s}, false), u"âlem ile alem"_s, true, 2, u"#7;10;1"_s},
        {"special form equal to an entry is not counted twice", opts(false, false, true),
         withForms({u"âlem"_s}, {u"âlem"_s}, true), u"bu âlem"_s, true, 1, u"#7;4"_s},
        {"special forms go on one place further", opts(false, false, true),
         withForms({u"alem"_s}, {u"aa"_s}, true), u"aaaaa"_s, true, 2, u"#7;1;4"_s},
        {"phrase", opts(false, false, false), plain({u"nur ve ilim"_s}), u"bu NUR VE İLİM"_s, true,
         1, u"#7;4"_s},
    };
    for (const Case& c : cases) {
        // The default ids are topic 7, seen in every expected record, and book 1, which keeps the
        // split count out of these cases.
        const Counted got = run(c.o, c.w, c.text);
        EXPECT_EQ(got.qualifies, c.qualifies) << c.name;
        EXPECT_EQ(got.hits, c.hits) << c.name;
        EXPECT_EQ(got.record, c.record) << c.name;
    }
}

// Books 33 and 34 switch to a split count of the whole text past one hit.
TEST(SearchEngine, LargeBooksCountBySplit) {
    const auto nur = plain({u"nur"_s});
    // Each copy takes four characters, so the hits stand at 1, 5, 9 and so on.
    auto repeated = [](int n) {
        QString s;
        for (int i = 0; i < n; ++i) s += u"nur "_s;
        return s;
    };
    // Past 333 occurrences: two located, then all of them added.
    Counted c = run(opts(false, false, false), nur, repeated(400), 500, 33);
    // 2 hits located one by one plus 400 from the split. The located ones are counted again, and
    // only they reach the record.
    EXPECT_EQ(c.hits, 402);
    EXPECT_EQ(c.record, u"#500;1;5"_s);
    // Up to 333: counted one by one.
    EXPECT_EQ(run(opts(false, false, false), nur, repeated(300), 500, 34).hits, 300);
    // Outside books 33 and 34 nothing changes.
    EXPECT_EQ(run(opts(false, false, false), nur, repeated(400), 500, 32).hits, 400);
    // The very large topics split as soon as the count passes 1; the split
    // ignores letter case even when the search observes it.
    c = run(opts(true, false, false), nur, u"nur Nur nur x"_s, 1197, 33);
    // Case is observed while locating, which finds 1 and 9; the split then adds all three
    // spellings, 2 + 3.
    EXPECT_EQ(c.hits, 5);
    EXPECT_EQ(c.record, u"#1197;1;9"_s);
    // Letters whose folds differ in length: "İLİM" splits as "ilim", "ILIM" does not.
    c = run(opts(true, false, false), plain({u"ilim"_s}), u"ilim İLİM ILIM ilim"_s, 1197, 33);
    // Located at 1 and 16, then the split adds ilim, İLİM and ilim: 2 + 3.
    EXPECT_EQ(c.hits, 5);
    EXPECT_EQ(c.record, u"#1197;1;16"_s);
    // A single hit never takes the count past 1, so no split happens even in such a topic.
    EXPECT_EQ(run(opts(false, false, false), nur, u"nur x"_s, 1205, 34).hits, 1);
    // The count runs over all entries: the second word splits at once.
    c = run(opts(true, false, false), plain({u"ilim"_s, u"nur"_s}), u"ilim ilim nur nur nur x"_s,
            1203, 34);
    // ilim gives 2 located and 2 by split. The total is then already 4, so nur splits right after
    // its first located hit: 1 more, then 3.
    EXPECT_EQ(c.hits, 2 + 2 + 1 + 3);
}

TEST(SearchEngine, StopEndsCountWithHitsSoFar) {
    SearchEngine e(opts(false, false, false), plain({u"nur"_s, u"söz"_s}));
    std::atomic_bool stop{false};
    e.setStopFlag(&stop);
    int yields = 0;
    // An interval of 0 ms lets the yield come at the first chance instead of after some time has
    // passed, which makes the stopping point predictable.
    e.setYield([&] { ++yields, stop = true; }, std::chrono::milliseconds(0));
    const QString text = u"nur nur nur söz"_s;
    e.setCountedTopic(3, 1);
    // The stop takes effect after the first nur: the other two are not counted and söz is never
    // reached, but the hit already found stays in both the count and the record.
    EXPECT_EQ(e.BulKelimeSay(text, u"3"_s), 1);
    EXPECT_EQ(yields, 1);
    EXPECT_EQ(e.positionRecord(), "#3;1"_ba);
}

TEST(SearchEngine, PrefilterAgreesWithTopicTest) {
    const QString texts[] = {u"ZÜMRÜDÜANKA kuşu uçtu"_s, u"bir âlem"_s, u"Hiçbir şey"_s,
                             u"<font>ZÜMRÜDÜANKA</font> ve nur"_s};
    const CompletedWords lists[] = {plain({u"zümrüdüanka"_s}), plain({u"zümrüdüanka"_s, u"nur"_s}),
                                    withForms({u"alem"_s}, {u"âlem"_s}, true)};
    for (bool bkd : {false, true})
        for (bool hpi : {false, true})
            for (const CompletedWords& w : lists) {
                SearchEngine e(opts(bkd, false, hpi), w);
                for (const QString& t : texts) {
                    const QByteArray utf8 = t.toUtf8();
                    // Only one direction is checked. A prefilter that lets too much through merely
                    // costs a full test, while a wrong no would lose a topic that qualifies.
                    if (e.topicTest(t)) {
                        EXPECT_TRUE(e.mayQualify(utf8.constData(), utf8.size()));
                    }
                }
            }
}
