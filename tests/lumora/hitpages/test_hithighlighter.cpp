/*
 * Checks the text and hit count that HitHighlighter produces, both against written-out
 * expectations and against naiveHighlight, which serves as the reference. marks reduces a coloured
 * page to its numbers, colours and words, so that most expectations stay readable, while a few
 * tests compare the exact markup. The last test feeds both highlighters the same generated inputs
 * and requires equal results.
 */
#include "hitpages/hithighlighter.h"
#include "hitpages/hitmarkup.h"
#include "naivehighlighter.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace lumora::hitpages;

namespace {

Highlighted fast(const QString& text, const QStringList& words, int mode = 1, bool tmk = false) {
    return HitHighlighter(words, mode, tmk).highlight(text);
}

// Markers in page order: (number, colour, text coloured).
struct Mark {
    int number;
    QString colour;
    QString word;
    bool operator==(const Mark&) const = default;
};

std::vector<Mark> marks(const QString& page) {
    // The space after "background-color:" is optional because a word's first hit is written
    // without it and later hits with it. The last group stops at the next <, so a highlight that
    // begins with a nested one yields an empty word.
    static const QRegularExpression re(
        u"<input type='submit' name='ggggittt(\\d+)' style='width:0px; height:0px;'>"
        u"<font color='#000080'><span style='background-color: ?(#[0-9A-F]{6})'>([^<]*)"_s);
    std::vector<Mark> out;
    for (auto it = re.globalMatch(page); it.hasNext();) {
        const auto m = it.next();
        out.push_back({m.captured(1).toInt(), m.captured(2), m.captured(3)});
    }
    return out;
}

// Numbers are given word by word, not in page order: "nur" takes 0 to 2 and "ilim" 3 to 5, so
// reading along the page gives 0, 3, 1, 4, 2, 5.
TEST(HitHighlighter, TwoWordsThreeTimesEach) {
    const QString text = u"<P>nur ilim nur. ilim nur ilim</P>"_s;
    const Highlighted h = fast(text, {u"nur"_s, u"ilim"_s});
    EXPECT_EQ(h.hitCount, 6);
    const std::vector<Mark> expected = {{0, u"#00FF00"_s, u"nur"_s}, {3, u"#00FFFF"_s, u"ilim"_s},
                                        {1, u"#00FF00"_s, u"nur"_s}, {4, u"#00FFFF"_s, u"ilim"_s},
                                        {2, u"#00FF00"_s, u"nur"_s}, {5, u"#00FFFF"_s, u"ilim"_s}};
    EXPECT_EQ(marks(h.text), expected);
    EXPECT_EQ(h.text.count(u"<a name='ggggittt'></a>"_s), 2);
    // The first occurrence of each word: anchor, no space after the colon.
    EXPECT_TRUE(h.text.startsWith(
        u"<P><a name='ggggittt'></a><input type='submit' name='ggggittt0' style='width:0px; "
        u"height:0px;'><font color='#000080'><span style='background-color:#00FF00'>nur"
        u"</font></span> "_s));
    // Later ones: no anchor, one space after the colon.
    EXPECT_TRUE(h.text.contains(
        u"</font></span> <input type='submit' name='ggggittt1' style='width:0px; height:0px;'>"
        u"<font color='#000080'><span style='background-color: #00FF00'>nur</font></span>."_s));
    EXPECT_EQ(h.text, naiveHighlight(text, {u"nur"_s, u"ilim"_s}, 1, false).text);
}

TEST(HitHighlighter, ColoursGoInTurnSkippingWordsWithoutHits) {
    // Seventeen words with hits and one without: the seventeenth with hits
    // starts the colours again; the one without takes none.
    QStringList words;
    QString text = u"<P>"_s;
    for (int i = 0; i < 17; ++i) {
        const QString w = u"k"_s + QChar(u'a' + i) + u"z"_s;
        words << w;
        if (i == 1) words << u"yok"_s;
        text += w + u" "_s;
    }
    // The closing tag matters: a hit needs a < somewhere after it, and without this one none of
    // the words would be coloured.
    text += u"</P>"_s;
    const std::vector<Mark> m = marks(fast(text, words).text);
    ASSERT_EQ(m.size(), 17u);
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(m[size_t(i)].number, i);
        EXPECT_EQ(m[size_t(i)].colour, hitColour(i % 16)) << i;
    }
    // If "yok", the third word in the list, used up a colour, "kcz" would get colour 3 instead of
    // 2. The seventeenth word with a hit has index 16, and 16 % 16 = 0 brings back the first
    // colour.
    EXPECT_EQ(m[2].colour, u"#FFFF00"_s);
    EXPECT_EQ(m[16].colour, u"#00FF00"_s);
}

struct Case {
    const char* name;
    QString text;
    QStringList words;
    bool tmk;
    int count;
    std::vector<Mark> marks;
};

// Each case gives the expected hit count and the marks in page order. In the "kitaplar" case
// without whole words, "kitaplar" is number 0 with an empty captured word, since the nested
// highlight opens right behind its span; "kitap" then takes 1 inside it and 2 on its own. With
// whole words the nested hit is refused, so the separate "kitap" becomes number 1.
TEST(HitHighlighter, AcceptedOccurrences) {
    const std::vector<Case> cases = {
        {"only inside tags",
         u"<font color=red>renk</font><P>x</P>"_s,
         {u"font"_s, u"color"_s},
         false,
         0,
         {}},
        {"markup of an earlier word stays uncoloured",
         u"<P>kitap</P>"_s,
         {u"kitap"_s, u"span"_s, u"ggggittt"_s, u"000080"_s},
         false,
         1,
         {{0, u"#00FF00"_s, u"kitap"_s}}},
        {"after the last <",
         u"<P>bir kitap</P> son kitap"_s,
         {u"kitap"_s},
         false,
         1,
         {{0, u"#00FF00"_s, u"kitap"_s}}},
        {"only after the last <", u"<P>bir</P> kitap"_s, {u"kitap"_s}, false, 0, {}},
        {"right after the opening <P>",
         u"<P>kitap</P>"_s,
         {u"kitap"_s},
         false,
         1,
         {{0, u"#00FF00"_s, u"kitap"_s}}},
        {"letter case kept",
         u"<P>Kitap KİTAP</P>"_s,
         {u"kitap"_s},
         false,
         2,
         {{0, u"#00FF00"_s, u"Kitap"_s}, {1, u"#00FF00"_s, u"KİTAP"_s}}},
        {"near quot", u"<P>quoted ted</P>"_s, {u"ted"_s}, false, 1, {{0, u"#00FF00"_s, u"ted"_s}}},
        {"kitap inside a kitaplar highlight",
         u"<P>kitaplar kitap</P>"_s,
         {u"kitaplar"_s, u"kitap"_s},
         false,
         3,
         {{0, u"#00FF00"_s, u""_s}, {1, u"#00FFFF"_s, u"kitap"_s}, {2, u"#00FFFF"_s, u"kitap"_s}}},
        {"whole words: not inside kitaplar",
         u"<P>kitaplar kitap</P>"_s,
         {u"kitaplar"_s, u"kitap"_s},
         true,
         2,
         {{0, u"#00FF00"_s, u"kitaplar"_s}, {1, u"#00FFFF"_s, u"kitap"_s}}},
        {"a repeated word is coloured once",
         u"<P>nur</P>"_s,
         {u"nur"_s, u" nur "_s},
         false,
         1,
         {{0, u"#00FF00"_s, u"nur"_s}}},
    };
    for (const Case& c : cases) {
        const Highlighted h = fast(c.text, c.words, 1, c.tmk);
        EXPECT_EQ(h.hitCount, c.count) << c.name;
        EXPECT_EQ(marks(h.text), c.marks) << c.name << "\n" << h.text.toStdString();
        const Highlighted n = naiveHighlight(c.text, c.words, 1, c.tmk);
        EXPECT_EQ(h.text, n.text) << c.name;
        EXPECT_EQ(h.hitCount, n.hitCount) << c.name;
    }
    // Inside tags nothing changes at all.
    EXPECT_EQ(fast(cases[0].text, cases[0].words).text, cases[0].text);
}

TEST(HitHighlighter, KitapNestedInsideKitaplar) {
    // The second word is searched for in the text already coloured for the first. The "kitap"
    // inside that highlight is followed by "lar</font>", so a < comes before any > and it counts.
    // Being the first hit of its word, it brings its own anchor, and "lar" stays in the outer
    // colour.
    const Highlighted h = fast(u"<P>kitaplar</P>"_s, {u"kitaplar"_s, u"kitap"_s});
    EXPECT_EQ(h.hitCount, 2);
    EXPECT_TRUE(h.text.contains(
        u"<span style='background-color:#00FF00'><a name='ggggittt'></a><input type='submit' "
        u"name='ggggittt1' style='width:0px; height:0px;'><font color='#000080'>"
        u"<span style='background-color:#00FFFF'>kitap</font></span>lar</font></span>"_s))
        << h.text.toStdString();
}

TEST(HitHighlighter, LetterCaseObservedInModeZero) {
    // Mode 0 compares letters exactly, so "Kitap" is passed over and takes no number; the
    // lower-case word gets 0.
    const Highlighted h = fast(u"<P>Kitap kitap</P>"_s, {u"kitap"_s}, 0);
    EXPECT_EQ(h.hitCount, 1);
    EXPECT_EQ(marks(h.text), (std::vector<Mark>{{0, u"#00FF00"_s, u"kitap"_s}}));
}

TEST(HitHighlighter, ReportsProgressPerWord) {
    QStringList labels;
    int lastMax = 0, lastValue = 0;
    HitHighlighter hl({u"nur "_s, u"ilim"_s}, 1, false);
    hl.setProgress({[&](const QString& label, int max) { labels << label, lastMax = max; },
                    [&](int value, int max) { lastValue = value, lastMax = max; }});
    const QString text = u"<P>"_s + QString(2600, u'x') + u" nur nur</P>"_s;
    // The text has 2615 characters and the hit for "nur " begins at index 2604, so the value is
    // round(2.604) + 1 = 4. It is still 4 after "ilim", which has no hit but reports its label all
    // the same. The maximum is taken from the grown text: about 2.9 thousand characters round to
    // 3, plus 15 gives 18.
    const Highlighted h = hl.highlight(text);
    EXPECT_EQ(labels, QStringList({u"'nur' Taranıyor..."_s, u"'ilim' Taranıyor..."_s}));
    EXPECT_EQ(lastValue, 4);  // round(2604 / 1000) + 1
    EXPECT_EQ(lastMax, int(std::lround(h.text.size() / 1000.0)) + 15);
}

// Random texts and words built from the pieces that matter (markup, "quot",
// letters the whole-word test looks at, dotted and dotless i): the fast
// highlighter gives exactly the text and count of the plain one.
TEST(HitHighlighter, SameAsPlainRebuildOnRandomInputs) {
    // Pieces are joined without separators, so "quo" and "t" can form "quot", and "<b" can leave a
    // tag open. The word pool also holds strings found in the inserted markup, such as "font",
    // "span" and "0", to check that markup of earlier words is left alone.
    const QStringList pieces = {
        u"a"_s,      u"b"_s, u"ab"_s,   u" "_s,   u"<"_s, u">"_s,  u"<P>"_s, u"</P>"_s, u"quot"_s,
        u"&quot;"_s, u"A"_s, u"I"_s,    u"ı"_s,   u"İ"_s, u"i"_s,  u"'"_s,   u"x"_s,    u"ba"_s,
        u"<br>"_s,   u"f"_s, u"uotq"_s, u"quo"_s, u"t"_s, u" a"_s, u"<b"_s};
    const QStringList wordPool = {u"a"_s,  u"b"_s,    u"ab"_s,   u"ba"_s, u"aa"_s, u"<"_s,
                                  u"'>"_s, u"font"_s, u"span"_s, u"0"_s,  u"ı"_s,  u"I"_s,
                                  u"i"_s,  u"quot"_s, u"a b"_s,  u"b<"_s, u"<f"_s, u"</"_s,
                                  u"x"_s,  u"ff"_s,   u" "_s,    u"b>"_s, u"t;"_s, u"AB"_s,
                                  u">a"_s, u"uotq"_s, u"ot"_s,   u" a"_s, u"<b"_s, u"'a"_s};
    // The fixed seed makes every run use the same inputs, so a failing round can be repeated.
    // Adding or reordering draws, or changing the size of either list, changes the inputs that
    // follow. The upper bounds are exclusive: a text has 1 to 39 pieces and a list 1 to 4 words,
    // in which repeats and the blank word can occur.
    QRandomGenerator rng(20261215);
    for (int round = 0; round < 6000; ++round) {
        QString text;
        const int n = rng.bounded(1, 40);
        for (int i = 0; i < n; ++i) text += pieces.at(rng.bounded(pieces.size()));
        QStringList words;
        const int k = rng.bounded(1, 5);
        for (int i = 0; i < k; ++i) words << wordPool.at(rng.bounded(wordPool.size()));
        const int mode = rng.bounded(2);
        const bool tmk = rng.bounded(2) == 1;
        const Highlighted f = fast(text, words, mode, tmk);
        const Highlighted p = naiveHighlight(text, words, mode, tmk);
        ASSERT_EQ(f.text, p.text) << "text: " << text.toStdString()
                                  << "\nwords: " << words.join(u'|').toStdString() << "\nmode "
                                  << mode << " tmk " << tmk;
        ASSERT_EQ(f.hitCount, p.hitCount);
    }
}

}  // namespace
