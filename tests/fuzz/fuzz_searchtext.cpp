// Cleaning and splitting the typed search text, and the dotted and dotless i entries.
#include "fuzzinput.h"
#include "search/searchtext.h"

using namespace lumora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const bool phrase = in.ConsumeBool();
    const QString typed = fuzz::someText(in, u"nur ilim.!?()&\"/-=,%İIıi  ", 200);

    const QString cleaned = search::cleanSearchText(typed);
    // The ampersand is drawn above but is not in this list, so nothing is promised about it.
    for (const QChar c : {u'.', u'!', u'?', u'(', u')', u'/', u'-', u'=', u',', u'%', u'"'})
        FUZZ_CHECK(!cleaned.contains(c));

    QStringList words = search::splitSearchText(cleaned, phrase);
    for (const QString& w : words) FUZZ_CHECK(!w.isEmpty());
    if (!phrase)
        for (const QString& w : words) FUZZ_CHECK(!w.contains(u' '));
    // A phrase stays in one piece, or gives no entry when nothing is left.
    FUZZ_CHECK(!phrase || words.size() <= 1);

    // Taken before the list is changed in place. Each word may bring at most one more entry: three
    // words end as three to six, and an empty list stays empty.
    const qsizetype before = words.size();
    const bool blank = search::onlyBlank(words);
    search::appendIEntries(words);
    FUZZ_CHECK(words.size() >= before && words.size() <= 2 * before);
    FUZZ_CHECK(search::onlyBlank(words) == blank);
    return 0;
}
