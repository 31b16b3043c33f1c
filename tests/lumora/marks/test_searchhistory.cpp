#include "marks/searchhistory.h"
#include "markstore.h"
#include "support/qstringprinter.h"

using namespace Qt::StringLiterals;
using lumora::marks::PastSearch;
using lumora::marks::SearchHistory;
using lumora::search::SearchOptions;

namespace {

QStringList texts(const QList<PastSearch>& list) {
    QStringList out;
    for (const PastSearch& e : list) out << e.text;
    return out;
}

bool sameOptions(const SearchOptions& a, const SearchOptions& b) {
    return a.chk_BKD == b.chk_BKD && a.chk_TMK == b.chk_TMK && a.chk_HPI == b.chk_HPI &&
           a.chk_FindWith == b.chk_FindWith && a.chk_ClearResult == b.chk_ClearResult;
}

using History = MarkStoreTest;

// Most recent first; a text searched again moves to the top with its new
// options; blank texts are not kept; only the last 20 stay.
TEST_F(History, OrderRepeatAndLimit) {
    SearchHistory h(*api);
    EXPECT_TRUE(h.entries().isEmpty());
    h.record(u"sabır"_s, {});
    h.record(u"  "_s, {});
    h.record(u"şükür"_s, {});
    SearchOptions whole;
    whole.chk_TMK = true;
    h.record(u"sabır"_s, whole);
    ASSERT_EQ(texts(h.entries()), (QStringList{u"sabır"_s, u"şükür"_s}));
    EXPECT_TRUE(sameOptions(h.entries()[0].options, whole));
    // The text is kept as typed: another letter case is another search.
    h.record(u"Sabır"_s, {});
    EXPECT_EQ(texts(h.entries()), (QStringList{u"Sabır"_s, u"sabır"_s, u"şükür"_s}));

    for (int i = 1; i <= 25; ++i) h.record(u"arama "_s + QString::number(i), {});
    const QList<PastSearch> list = h.entries();
    ASSERT_EQ(list.size(), SearchHistory::kLimit);
    EXPECT_EQ(list.first().text, u"arama 25"_s);
    EXPECT_EQ(list.last().text, u"arama 6"_s);
}

// Each option survives the store on its own, and a cleared history stays clear.
TEST_F(History, OptionsKeptAndClear) {
    const struct {
        bool SearchOptions::*option;
    } cases[] = {{&SearchOptions::chk_BKD},
                 {&SearchOptions::chk_TMK},
                 {&SearchOptions::chk_HPI},
                 {&SearchOptions::chk_FindWith},
                 {&SearchOptions::chk_ClearResult}};
    SearchOptions all;
    for (const auto& c : cases) {
        SearchOptions o;
        o.*c.option = true;
        all.*c.option = true;
        SearchHistory(*api).record(u"tek"_s, o);
        reopen();
        const QList<PastSearch> read = SearchHistory(*api).entries();
        ASSERT_EQ(read.size(), 1);
        EXPECT_TRUE(sameOptions(read[0].options, o));
    }
    SearchHistory(*api).record(u"hepsi"_s, all);
    reopen();
    EXPECT_TRUE(sameOptions(SearchHistory(*api).entries()[0].options, all));
    EXPECT_EQ(SearchHistory::label(SearchHistory(*api).entries()[1]),
              u"tek   (Sonuçları Temizle)"_s);

    SearchHistory(*api).clear();
    reopen();
    EXPECT_TRUE(SearchHistory(*api).entries().isEmpty());
}

}  // namespace
