// The engine against a plain, position-by-position reading of its rules,
// over many small random texts and word lists under every option set.
#include "enginereference.h"
#include "search/searchengine.h"
#include "search/topictext.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>

#include "support/qstringprinter.h"

using namespace Qt::StringLiterals;
using namespace lumora::search;
using lumora::search::reference::Reference;

namespace {

QString randomText(QRandomGenerator& rng, const QString& alphabet, int maxLen) {
    QString s;
    const int n = int(rng.bounded(maxLen + 1));
    for (int i = 0; i < n; ++i) s += alphabet.at(int(rng.bounded(qint64(alphabet.size()))));
    return s;
}

// Texts drawn from pieces: letters whose folds differ in UTF-8 length (I, İ),
// a character outside the BMP, an entity, tags and long runs of ASCII, so
// the stored-text converter takes both its block and its one-by-one path.
QString randomTopic(QRandomGenerator& rng) {
    static const QStringList pieces = {
        u"n"_s,      u"u"_s,          u"r"_s, u"N"_s, u"R"_s,       u"ı"_s,
        u"I"_s,      u"i"_s,          u"İ"_s, u"â"_s, u"a"_s,       u" "_s,
        u"<"_s,      u">"_s,          u"."_s, u"x"_s, u"ş"_s,       u"Ş"_s,
        u"&quot;"_s, u"\U0001F600"_s, u"—"_s, u"Â"_s, u"nur ve "_s, u"xxxxxxxxxxxxxxxx"_s};
    QString s;
    const int n = int(rng.bounded(41));
    for (int i = 0; i < n; ++i) s += pieces.at(int(rng.bounded(qint64(pieces.size()))));
    return s;
}

}  // namespace

TEST(SearchEngineReference, RandomTextsAgree) {
    QRandomGenerator rng(4242);
    const QString textAlphabet = u"nurNURıIiİâa <> .x"_s;
    // Half a surrogate pair in a word sends stored texts to the byte form;
    // other words are matched on the stored UTF-8 itself.
    const QString wordAlphabet = u"nurNıIiİâaşŞ;\U0001F600"_s;
    int qualified = 0;
    for (int round = 0; round < 3000; ++round) {
        Reference ref;
        ref.o.chk_BKD = rng.bounded(2);
        ref.o.chk_TMK = rng.bounded(2);
        ref.o.chk_HPI = rng.bounded(2);
        const int nWords = 1 + int(rng.bounded(3));
        for (int i = 0; i < nWords; ++i) ref.addWord(randomText(rng, wordAlphabet, 3));
        if (rng.bounded(2)) ref.addSpecial(randomText(rng, wordAlphabet, 3) + u"â"_s);
        const CompletedWords cw = ref.complete();
        SearchEngine engine(ref.o, cw);
        for (int t = 0; t < 5; ++t) {
            const QString text = t % 2 ? randomTopic(rng) : randomText(rng, textAlphabet, 40);
            const bool q = ref.qualifies(text);
            ASSERT_EQ(engine.topicTest(text), q)
                << text.toStdString() << " / " << ref.words.join(u'|').toStdString();
            // The stored-text path: the same answers from the UTF-8 bytes.
            const QByteArray utf8 = text.toUtf8();
            TopicText stored(ref.o.chk_BKD);
            ASSERT_TRUE(stored.setUtf8(utf8.constData(), utf8.size()));
            ASSERT_EQ(engine.topicTest(stored), q) << text.toStdString();
            if (q) {
                ASSERT_TRUE(engine.mayQualify(utf8.constData(), utf8.size())) << text.toStdString();
                ++qualified;
                QString expected;
                const qint64 hits = ref.count(text, expected);
                engine.positionRecord().clear();
                engine.setCountedTopic(1, 1);
                ASSERT_EQ(engine.BulKelimeSay(text, u"1"_s), hits) << text.toStdString();
                ASSERT_EQ(engine.positionRecord(), expected.toLatin1()) << text.toStdString();
                engine.positionRecord().clear();
                ASSERT_EQ(engine.BulKelimeSay(stored, u"1"_s), hits) << text.toStdString();
                ASSERT_EQ(engine.positionRecord(), expected.toLatin1()) << text.toStdString();
            }
        }
    }
    EXPECT_GT(qualified, 1000);  // the draw exercises both outcomes
}
