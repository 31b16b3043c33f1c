/*
 * Checks the two steps between a click in the result tree and a coloured page: HitWords::prepare
 * turns a saved run record into the list of words to colour, and HitNodeAction::of decides what a
 * clicked node opens. The helpers record and node build the inputs by hand, so no library or tree
 * is needed. Expected values depend on the search order as well as on the node itself.
 */
#include "hitpages/hitnodeaction.h"
#include "hitpages/hitwords.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace lumora;
using namespace lumora::hitpages;
using Kind = HitNodeAction::Kind;

namespace {

// Keeps highestIndex and specialFormCount in step with the lists; an empty word list gives a
// highest index of -1.
search::RunRecord record(const QStringList& words, const QStringList& forms) {
    search::RunRecord r;
    r.words = words;
    r.highestIndex = int(words.size()) - 1;
    r.specialForms = forms;
    r.specialFormCount = int(forms.size());
    return r;
}

TEST(HitWords, PreparedList) {
    // Without special forms the list is used as saved, in its order.
    EXPECT_EQ(HitWords::prepare(record({u"a"_s, u"kitap"_s}, {}), true),
              QStringList({u"a"_s, u"kitap"_s}));
    // Special forms: longest first; equal lengths exchanged (so "bb" before "aa").
    EXPECT_EQ(HitWords::prepare(record({u"aa"_s, u"bb"_s, u"c"_s}, {u"âlem"_s}), false),
              QStringList({u"bb"_s, u"aa"_s, u"c"_s}));
    // With chk_HPI set at the click the forms join the list, last found first.
    EXPECT_EQ(HitWords::prepare(record({u"alem"_s}, {u"âlem"_s, u"ålemler"_s}), true),
              QStringList({u"ålemler"_s, u"âlem"_s, u"alem"_s}));
    // The saved highest index bounds the list.
    search::RunRecord r = record({u"a"_s, u"b"_s}, {});
    // The record still holds two words, but index 0 is now the last one in use, so "b" must drop
    // out.
    r.highestIndex = 0;
    EXPECT_EQ(HitWords::prepare(r, false), QStringList{u"a"_s});
}

// An empty parentKey stands for a node without a parent. Both run tags start as "3", so a test
// that must tell them apart has to change one of them.
ClickedNode node(const QString& key, const QString& text, const QString& tag,
                 const QString& parentKey, bool first = false) {
    ClickedNode n;
    n.key = key;
    n.text = text;
    n.tag = tag;
    n.hasParent = !parentKey.isEmpty();
    n.parentKey = parentKey;
    n.runTag = u"3"_s;
    n.grandparentTag = u"3"_s;
    n.isFirstNode = first;
    return n;
}

TEST(HitNodeAction, DispatchByNodeKind) {
    using search::SearchOrder;
    // The same node can act differently by order: "ana3_0" gives Home under Kitap but CaptionOnly
    // under Konu. Under Konu a topic hangs directly from its author node, hence the parent
    // "ana3_0" instead of "kitap3_1". A konuId of 0 is expected wherever no topic page opens.
    const struct {
        const char* name;
        ClickedNode node;
        SearchOrder order;
        Kind kind;
        qint64 konuId;
    } cases[] = {
        {"run", node(u"bul3"_s, u"Aranan :\"nur\""_s, u"3"_s, {}, true), SearchOrder::Kitap,
         Kind::Home, 0},
        {"author", node(u"ana3_0"_s, u"Nurdemli"_s, {}, u"bul3"_s), SearchOrder::Kitap, Kind::Home,
         0},
        {"book", node(u"kitap3_1"_s, u"Kitap "_s, {}, u"ana3_0"_s), SearchOrder::Kitap, Kind::Home,
         0},
        {"topic", node(u"konu3_12"_s, u"Başlık  (2 adet)"_s, u"12"_s, u"kitap3_1"_s),
         SearchOrder::Kitap, Kind::TopicPage, 12},
        {"topic by title", node(u"konu3_12"_s, u"Başlık  (2 adet)"_s, u"12"_s, u"ana3_0"_s),
         SearchOrder::Konu, Kind::TopicPage, 12},
        {"first node by title", node(u"bul3"_s, u"Aranan"_s, u"3"_s, {}, true), SearchOrder::Konu,
         Kind::Home, 0},
        {"later run node by title", node(u"bul4"_s, u"Aranan"_s, u"4"_s, {}), SearchOrder::Konu,
         Kind::Home, 0},
        {"author by title", node(u"ana3_0"_s, u"Nurdemli"_s, {}, u"bul3"_s), SearchOrder::Konu,
         Kind::CaptionOnly, 0},
        {"topic without text", node(u"konu3_12"_s, u" konu "_s, u"12"_s, u"kitap3_1"_s),
         SearchOrder::Kitap, Kind::CaptionOnly, 0},
    };
    for (const auto& c : cases) {
        const HitNodeAction a = HitNodeAction::of(c.node, c.order, false);
        EXPECT_EQ(a.kind, c.kind) << c.name;
        EXPECT_EQ(a.konuId, c.konuId) << c.name;
    }
}

TEST(HitNodeAction, SummaryAndRunningSearch) {
    ClickedNode ozet = node(u"ozet3_2"_s, u"Özet"_s, u"OZET2"_s, u"ana3_2"_s);
    // With runTag left at "3", the expected run number 7 can only come from the grandparent's tag.
    ozet.grandparentTag = u"7"_s;
    const HitNodeAction a = HitNodeAction::of(ozet, search::SearchOrder::Kitap, false);
    EXPECT_EQ(a.kind, Kind::Summary);
    EXPECT_EQ(a.authorIndex, 2);
    EXPECT_EQ(a.runNumber, 7);
    EXPECT_EQ(HitNodeAction::of(ozet, search::SearchOrder::Kitap, true).kind, Kind::Nothing);
}

}  // namespace
