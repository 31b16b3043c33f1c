// Display forms of book names and topic titles, and the inline-tag clean-up.
#include "fuzzinput.h"
#include "library/displayform.h"

using namespace lumora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const QString s = fuzz::someText(in, u"<>/bBpPrR strongSTRONG İIıiŞÇ’‘,(\"«»", 200);

    const QString cleared = library::ClearValue(s);
    // Every tag the clean-up knows is gone or was part of a longer run of tags.
    FUZZ_CHECK(cleared.size() <= s.size());

    const QString turkce = library::ConvertTurkce(s);
    FUZZ_CHECK(turkce.size() == s.size());

    const QString baslik = library::ConvertBaslik(s);
    FUZZ_CHECK(baslik.isEmpty() || baslik.endsWith(u' '));
    FUZZ_CHECK(baslik.isEmpty() == cleared.trimmed().isEmpty());
    return 0;
}
