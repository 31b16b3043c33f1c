/*
 * Checks the stages of an author's summary: hits are coloured in the topic text, passages around
 * them are cut out, and the builder does this for the topics of a search record. Positions are
 * 1-based, and colouring returns them moved along by the tags it has inserted, because the
 * passages are cut from the coloured text and the stored positions would miss the hits there.
 * Failures come back as an OzetError with a number, while a stop or a missing topic still gives a
 * summary.
 */
#include "hitpages/ozetbuilder.h"
#include "hitpages/ozetcolourer.h"
#include "hitpages/ozetpassages.h"
#include "support/fixturelibrary.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace lumora;
using namespace lumora::hitpages;
using lumora::testsupport::FixtureLibrary;

namespace {

QString hl(const QString& word) {
    return OzetColourer::openTag() + word + OzetColourer::closeTag();
}

// Gives no phrase length, so that colouring runs to the end of the word.
const auto noPhrase = [] { return std::optional<int>(); };

// For input that colours without failure: std::get throws when the result is an OzetError.
OzetColoured coloured(const QString& text, const std::vector<qint64>& positions) {
    return std::get<OzetColoured>(OzetColourer::colour(text, positions, noPhrase));
}

// 1-based position of the n-th occurrence of what in text.
qint64 at(const QString& text, const QString& what, int n = 1) {
    // Starting at -1 makes the first search begin at index 0. The n-th occurrence has to exist,
    // because a miss leaves -1 and the next round would start over from the beginning.
    qsizetype i = -1;
    for (int k = 0; k < n; ++k) i = text.indexOf(what, i + 1);
    return i + 1;
}

TEST(OzetColourer, ColoursUpToTheWordEnd) {
    const QString t = u"<P>bir nur, iki nurlar</P>"_s;
    const OzetColoured c = coloured(t, {at(t, u"nur"_s), at(t, u"nur"_s, 2)});
    EXPECT_EQ(c.text, u"<P>bir "_s + hl(u"nur"_s) + u", iki "_s + hl(u"nurlar"_s) + u"</P>"_s);
    // The second hit was at 17 and moves by 75: the 61 characters of the opening tag and the 14 of
    // the closing tag put in before it.
    EXPECT_EQ(c.positions, (std::vector<qint64>{8, 17 + 75}));
}

TEST(OzetColourer, TwoHitsInOneWordColourItOnce) {
    const QString t = u"<P>nur nur</P>"_s;
    // The first coloured stretch ends at 3 + 61 + 3 + 14 = 81. The repeated 4 and the 5 shift to
    // 79 and 80, inside it, and are passed over; the 8 shifts to 83 and is coloured.
    const OzetColoured c = coloured(t, {4, 4, 5, 8});
    EXPECT_EQ(c.text, u"<P>"_s + hl(u"nur"_s) + u" "_s + hl(u"nur"_s) + u"</P>"_s);
    EXPECT_EQ(c.positions, (std::vector<qint64>{4, 79, 80, 83}));
}

TEST(OzetColourer, NoWordEndLeavesTheHitUncoloured) {
    const QString t = u"<P>a</P>son nur"_s;
    // This "nur" runs to the end of the text with no word end after it, and 99 lies past the text.
    // Neither is coloured, so nothing shifts, yet both positions are still returned.
    const OzetColoured c = coloured(t, {at(t, u"nur"_s), 99});
    EXPECT_EQ(c.text, t);
    EXPECT_EQ(c.positions, (std::vector<qint64>{at(t, u"nur"_s), 99}));
}

TEST(OzetColourer, WholePhraseColoursThePhraseLength) {
    const QString t = u"<P>nur ve ilim</P>"_s;
    const auto phrase = [] { return std::optional<int>(6); };
    const auto c = std::get<OzetColoured>(OzetColourer::colour(t, {4}, phrase));
    EXPECT_EQ(c.text, u"<P>"_s + hl(u"nur ve"_s) + u" ilim</P>"_s);
    // A phrase longer than what follows the hit is a failure.
    const auto longPhrase = [] { return std::optional<int>(40); };
    // From position 4 there are 15 characters left, fewer than the 40 asked for.
    const auto failed = OzetColourer::colour(t, {4}, longPhrase);
    ASSERT_TRUE(std::holds_alternative<OzetError>(failed));
    EXPECT_EQ(std::get<OzetError>(failed).number, 5);
}

// The colouring done the plain way: the text rebuilt for every hit.
OzetColoured naiveColour(QString t, const std::vector<qint64>& positions, int phrase) {
    const QString ends = u" .,<-\"`;\u201C\u201D\u2019"_s;
    OzetColoured out;
    // last is the 1-based end of the latest coloured stretch, tags included, and w the number of
    // stretches so far. Starting last at 0 also drops positions of 0 and below.
    qint64 last = 0, w = 0;
    for (const qint64 stored : positions) {
        const qint64 p = stored + 75 * w;
        // Recorded before the checks, so that a hit which is passed over keeps its place in the
        // list.
        out.positions.push_back(p);
        if (p > t.size() || p <= last) continue;
        qint64 length = -1;
        if (phrase > 0) {
            length = phrase;
        } else {
            for (qint64 i = p - 1; i < t.size(); ++i)
                if (ends.contains(t.at(i))) {
                    length = i - (p - 1);
                    break;
                }
        }
        // -1 means that no word end was found, 0 that the hit itself stands on one; in both cases
        // there is nothing to colour.
        if (length <= 0) continue;
        last = p - 1 + 61 + length + 14;
        t = t.left(p - 1) + hl(t.mid(p - 1, length)) + t.mid(p - 1 + length);
        ++w;
    }
    out.text = t;
    return out;
}

TEST(OzetColourer, SameAsPlainRebuildOnRandomInputs) {
    const QStringList pieces = {u"ab"_s, u" "_s, u"."_s, u"<P>"_s, u"c"_s, u"“"_s, u"-"_s};
    // A fixed seed, so that a failing round comes up again on the next run.
    QRandomGenerator rng(1215);
    for (int round = 0; round < 3000; ++round) {
        QString t;
        for (int i = rng.bounded(1, 30); i > 0; --i) t += pieces.at(rng.bounded(pieces.size()));
        std::vector<qint64> pos;
        for (int i = rng.bounded(1, 8); i > 0; --i)
            pos.push_back(rng.bounded(-1, int(t.size()) + 3));
        // Ascending order is needed, because a hit counts as already coloured by comparing it with
        // the end of the latest stretch alone.
        std::sort(pos.begin(), pos.end());
        const int phrase = rng.bounded(4) == 0 ? rng.bounded(1, 3) : 0;
        const auto fast = OzetColourer::colour(
            t, pos, [&] { return phrase > 0 ? std::optional<int>(phrase) : std::nullopt; });
        // naiveColour has no failure case, its mid() just takes fewer characters, so such rounds
        // cannot be compared.
        if (std::holds_alternative<OzetError>(fast)) continue;  // phrase past the end
        const OzetColoured plain = naiveColour(t, pos, phrase);
        ASSERT_EQ(std::get<OzetColoured>(fast).text, plain.text) << t.toStdString();
        ASSERT_EQ(std::get<OzetColoured>(fast).positions, plain.positions) << t.toStdString();
    }
}

QString gather(const QString& text, const std::vector<qint64>& stored) {
    const OzetColoured c = coloured(text, stored);
    QString page;
    EXPECT_TRUE(OzetPassages::gather(c.text, c.positions, u"Kitap"_s, u"Başlık"_s, page, {}));
    return page;
}

TEST(OzetPassages, HitInAShortParagraph) {
    // The passage begins at the second opening paragraph tag back from the hit and stops before
    // the second closing one after it, so "Beş." stays out. The markup is written out in full
    // here, while the later tests take it from block().
    const QString t = u"<P>Bir.</P><P>İki nur üç.</P><P>Dört.</P><P>Beş.</P>"_s;
    EXPECT_EQ(gather(t, {at(t, u"nur"_s)}),
              u"<font face=Verdana size =2><font color='#000080'><b>>>>>>Kitap >>>>>Başlık"
              u"</b></font></font><br><font face=Verdana size =2><P>Bir.</P><P>İki "_s +
                  hl(u"nur"_s) +
                  u" üç.</P><P>Dört.</font></font><br></u></p></b></i></strong><hr>"_s);
}

TEST(OzetPassages, FarParagraphEndEndsThePassage) {
    // With 250 characters before it, the closing tag of the hit's own paragraph already ends the
    // passage, and paragraph b stays out.
    const QString tail = QString(250, u'x');
    const QString t = u"<P>a</P><P>nur "_s + tail + u"</P><P>b</P><P>c</P>"_s;
    EXPECT_EQ(gather(t, {at(t, u"nur"_s)}),
              OzetPassages::block(u"Kitap"_s, u"Başlık"_s,
                                  u"<P>a</P><P>"_s + hl(u"nur"_s) + u" "_s + tail));
    // Line breaks count as boundaries both ways.
    const QString br = u"a<br>b<br>c nur d<br>e<br>f"_s;
    EXPECT_EQ(gather(br, {at(br, u"nur"_s)}),
              OzetPassages::block(u"Kitap"_s, u"Başlık"_s,
                                  u"<br>b<br>c "_s + hl(u"nur"_s) + u" d<br>e"_s));
}

TEST(OzetPassages, HitInsideTheEarlierPassageGrowsIt) {
    // The first passage stops after the second "nur". That hit's own passage reaches "c", so just
    // the part up to "c" is added, in a font of its own. chopped(4) takes the rule off the end of
    // the block, since it must come once, after the growth.
    const QString grow = u"<P>a</P><P>nur</P><P>nur</P><P>c</P><P>d</P>"_s;
    EXPECT_EQ(gather(grow, {at(grow, u"nur"_s), at(grow, u"nur"_s, 2)}),
              OzetPassages::block(u"Kitap"_s, u"Başlık"_s,
                                  u"<P>a</P><P>"_s + hl(u"nur"_s) + u"</P><P>"_s + hl(u"nur"_s))
                      .chopped(4) +
                  u"<font face=Verdana size =2></P><P>c"
                  u"</font><br></u></p></b></i></strong></font><hr>"_s);

    // Growth that adds no characters still closes the passage again.
    const QString same = u"<P>a</P><P>nur x nur</P><P>b</P><P>c</P>"_s;
    const QString page = gather(same, {at(same, u"nur"_s), at(same, u"nur"_s, 2)});
    EXPECT_TRUE(
        page.endsWith(u"<P>b</font></font><br></u></p></b></i></strong>"
                      u"<font face=Verdana size =2></font><br></u></p></b></i></strong>"
                      u"</font><hr>"_s))
        << page.toStdString();
    EXPECT_EQ(page.count(u">>>>>Kitap"_s), 1);
}

class OzetBuilderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        lib.emplace(dir.path());
        lib->author(1, u"Nurdemli"_s).book(7, 1, u"Kitap"_s);
        QString text;
        // The two filler paragraphs keep the passages apart: a passage reaches one filler past its
        // hit and one back, so no hit falls inside an earlier passage and each one gets its own
        // block.
        for (int i = 0; i < 5; ++i)
            text += u"<P>nur "_s + QString::number(i) + u"</P><P>.</P><P>.</P>"_s;
        lib->topic(12, 7, u"Birinci"_s, text).topic(13, 7, u"İkinci"_s, text);
        for (int i = 1; i <= 5; ++i) hits << QString::number(at(text, u"nur"_s, i));
    }

    // In the positions text "$" opens an author's part, "#" a topic, and ";" stands before each
    // position: "$#500;3#501;4;9" is one author with topic 500 at 3 and topic 501 at 4 and 9.
    search::RunRecord run(const QString& positions) {
        search::RunRecord r;
        r.positionRecord = search::PositionRecord(positions.toLatin1());
        return r;
    }

    QTemporaryDir dir;
    std::optional<FixtureLibrary> lib;
    QStringList hits;
};

TEST_F(OzetBuilderTest, StopDuringTheSecondTopic) {
    // The doubled "$" leaves author 0 without topics, so the 1 passed to build() picks the part
    // with topics 12 and 13.
    const search::RunRecord r = run(u"$$#12;"_s + hits.mid(0, 2).join(u';') + u"#13;"_s +
                                    hits.mid(0, 3).join(u';') + u"$"_s);
    OzetBuilder b(lib->con());
    int steps = 0, maximum = 0;
    OzetBuilder::Callbacks cb;
    cb.started = [&](int m) { maximum = m; };
    cb.steps.stepped = [&] { ++steps; };
    cb.steps.stopRequested = [&] { return steps >= 4; };  // pressed during the 2nd passage of 13
    b.setCallbacks(cb);
    const auto result = b.build(&r, 1);
    ASSERT_TRUE(std::holds_alternative<OzetBuilder::Summary>(result));
    const auto& s = std::get<OzetBuilder::Summary>(result);
    EXPECT_TRUE(s.stopped);
    EXPECT_EQ(maximum, 5 + 5);
    // The passage under way at the fourth step still reaches the page, which gives two from each
    // topic; the third hit of topic 13 is left out.
    EXPECT_EQ(s.page.count(u">>>>>Kitap >>>>>Birinci"_s), 2);
    EXPECT_EQ(s.page.count(u">>>>>Kitap >>>>>İkinci"_s), 2);
    EXPECT_TRUE(s.page.contains(hl(u"nur"_s) + u" 1"_s));
    EXPECT_FALSE(s.page.contains(hl(u"nur"_s) + u" 2"_s));

    // Without the stop all five passages come.
    b.setCallbacks({});
    const auto all = std::get<OzetBuilder::Summary>(b.build(&r, 1));
    EXPECT_FALSE(all.stopped);
    EXPECT_EQ(all.page.count(u"<hr>"_s), 5);
}

TEST_F(OzetBuilderTest, MissingTopicsAndRecords) {
    OzetBuilder b(lib->con());
    // Topics 500 and 501 are not in the library. They are passed over, and the empty page that
    // results is a summary, not a failure.
    const search::RunRecord missing = run(u"$#500;3#501;4;9$#12;"_s + hits.at(0));
    const auto empty = b.build(&missing, 0);
    ASSERT_TRUE(std::holds_alternative<OzetBuilder::Summary>(empty));
    EXPECT_EQ(std::get<OzetBuilder::Summary>(empty).page, QString());

    EXPECT_EQ(std::get<OzetError>(b.build(nullptr, 0)).number, 5);
    // The record has parts for authors 0 and 1, so 2 is past the last one.
    const auto noAuthor = b.build(&missing, 2);
    ASSERT_TRUE(std::holds_alternative<OzetError>(noAuthor));
    EXPECT_EQ(std::get<OzetError>(noAuthor).number, 9);
    EXPECT_TRUE(std::get<OzetError>(noAuthor).text().startsWith(u"9-"_s));
}

}  // namespace
