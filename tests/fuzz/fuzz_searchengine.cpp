// The topic test and the hit count on random texts and words under every
// option set, against the plain reading of the rules; the stored-text paths
// (UTF-8, byte prefilter, and the count a reading thread makes of the stored
// UTF-8) must agree with the text paths.
#include "fuzzinput.h"
#include "lumora/search/enginereference.h"
#include "search/positionwriter.h"
#include "search/searchengine.h"
#include "search/topictext.h"

using namespace Qt::StringLiterals;
using namespace lumora;
using namespace lumora::search;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    reference::Reference ref;
    ref.o.chk_BKD = in.ConsumeBool();
    ref.o.chk_TMK = in.ConsumeBool();
    ref.o.chk_HPI = in.ConsumeBool();
    constexpr QStringView wordAlphabet = u"nurNıIiİâa;#";
    const int nWords = in.ConsumeIntegralInRange(1, 3);
    for (int i = 0; i < nWords; ++i) ref.addWord(fuzz::text(in, wordAlphabet, 4));
    if (in.ConsumeBool()) ref.addSpecial(fuzz::text(in, wordAlphabet, 3) + u"â"_s);
    const CompletedWords cw = ref.complete();
    const QString text = fuzz::someText(in, u"nurNURıIiİâa <> .x&quot;\u0130\u0131", 120);

    SearchEngine engine(ref.o, cw);
    const bool qualifies = ref.qualifies(text);
    FUZZ_CHECK(engine.topicTest(text) == qualifies);

    TopicText topic(ref.o.chk_BKD);
    const QByteArray utf8 = text.toUtf8();
    if (topic.setUtf8(utf8.constData(), utf8.size())) {
        FUZZ_CHECK(engine.topicTest(topic) == qualifies);
        if (qualifies) FUZZ_CHECK(engine.mayQualify(utf8.constData(), utf8.size()));
    }
    if (!qualifies) return 0;

    QString expected;
    const qint64 hits = ref.count(text, expected);
    engine.setCountedTopic(1, 1);
    engine.positionRecord().clear();
    FUZZ_CHECK(engine.BulKelimeSay(text, u"1"_s) == hits);
    FUZZ_CHECK(engine.positionRecord() == expected.toLatin1());

    TopicText again(ref.o.chk_BKD);
    again.set(text);
    engine.positionRecord().clear();
    FUZZ_CHECK(engine.BulKelimeSay(again, u"1"_s) == hits);
    FUZZ_CHECK(engine.positionRecord() == expected.toLatin1());

    // The run's own path: the stored UTF-8 as a reading thread loads it,
    // counted without yielding into a piece of the position record.
    TopicText stored(ref.o.chk_BKD);
    if (stored.setUtf8(utf8.constData(), utf8.size())) {
        QByteArray piece;
        {
            PositionTextWriter out(piece);
            FUZZ_CHECK(engine.countTopic(stored, 1, 1, out, false) == hits);
        }
        FUZZ_CHECK(piece == expected.toLatin1());
    }
    return 0;
}
