// The hit page's highlighter against the plain rebuild-per-hit reading of
// its rules, on texts and words made of the pieces that matter.
#include "fuzzinput.h"
#include "hitpages/hithighlighter.h"
#include "lumora/hitpages/naivehighlighter.h"

#include <QStringList>

using namespace Qt::StringLiterals;
using namespace lumora;
using namespace lumora::hitpages;

namespace {

QString pick(FuzzedDataProvider& in, const QStringList& pool) {
    return pool.at(in.ConsumeIntegralInRange<qsizetype>(0, pool.size() - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QStringList pieces = {
        u"a"_s,    u"b"_s,    u"ab"_s,     u" "_s,      u"<"_s,         u">"_s, u"<P>"_s,
        u"</P>"_s, u"quot"_s, u"&quot;"_s, u"A"_s,      u"I"_s,         u"ı"_s, u"İ"_s,
        u"i"_s,    u"'"_s,    u"x"_s,      u"ba"_s,     u"<br>"_s,      u"f"_s, u"t"_s,
        u"<b"_s,   u"font"_s, u"0"_s,      u"\u00a0"_s, u"\U0001F600"_s};
    static const QStringList wordPool = {u"a"_s,  u"b"_s,    u"ab"_s,   u"ba"_s, u"aa"_s, u"<"_s,
                                         u"'>"_s, u"font"_s, u"span"_s, u"0"_s,  u"ı"_s,  u"I"_s,
                                         u"i"_s,  u"quot"_s, u"a b"_s,  u"b<"_s, u"</"_s, u" "_s,
                                         u"t;"_s, u"AB"_s,   u">a"_s,   u"ot"_s, u"'a"_s, u"00"_s};
    FuzzedDataProvider in(data, size);
    const int mode = in.ConsumeIntegralInRange(0, 1);
    const bool tmk = in.ConsumeBool();
    QStringList words;
    const int k = in.ConsumeIntegralInRange(1, 4);
    for (int i = 0; i < k; ++i) {
        QString w = in.ConsumeBool() ? pick(in, wordPool) : fuzz::anyText(in, 3);
        words << (w.isEmpty() ? u"a"_s : w);
    }
    QString text;
    const int n = in.ConsumeIntegralInRange(0, 48);
    for (int i = 0; i < n && in.remaining_bytes() > 0; ++i) text += pick(in, pieces);

    const Highlighted fast = HitHighlighter(words, mode, tmk).highlight(text);
    // The plain reading folds the whole text for every search: past a
    // hundred hits it takes seconds and slows the fuzzing, not the check.
    if (fast.hitCount > 100) return 0;
    const Highlighted plain = naiveHighlight(text, words, mode, tmk);
    FUZZ_CHECK(fast.text == plain.text);
    FUZZ_CHECK(fast.hitCount == plain.hitCount);
    return 0;
}
