/*
 * Turns a clicked result node into one action by testing in a fixed order: running search, summary
 * tag, home rules, then topic page or caption only. The first match returns, so later tests rely
 * on the earlier ones having failed.
 */
#include "hitpages/hitnodeaction.h"

#include "hitpages/vbnumbers.h"
#include "search/searchtext.h"
#include "text/trimspaces.h"

using namespace Qt::StringLiterals;

namespace lumora::hitpages {

HitNodeAction HitNodeAction::of(const ClickedNode& node, search::SearchOrder order,
                                bool searchRunning) {
    HitNodeAction a;
    if (searchRunning) return a;
    // Stands for every kind except Summary, which replaces it with the number from the
    // grandparent's tag.
    a.runNumber = int(leadingNumber(node.runTag));

    if (node.tag.contains(u"OZET"_s)) {
        a.kind = Kind::Summary;
        // For the tag "OZET12" the number is read from "12".
        a.authorIndex = int(leadingNumber(QString(node.tag).remove(u"OZET"_s)));
        a.runNumber = int(leadingNumber(node.grandparentTag));
        return a;
    }
    const bool byTitle = order == search::SearchOrder::Konu;
    // A run node's tag is a run number, never a topic: home in either order.
    const bool runNode = !node.hasParent;
    if (byTitle && (node.isFirstNode || runNode)) {
        a.kind = Kind::Home;
        return a;
    }
    const QString parentHead = node.parentKey.left(3);
    if (!byTitle && (runNode || parentHead == u"ana"_s || parentHead == u"bul"_s)) {
        a.kind = Kind::Home;
        return a;
    }
    // A node whose text is only "konu" and spaces ends up empty here and gets no page, even with a
    // positive tag.
    const QString text = text::trimSpaces(QString(node.text).remove(u"konu"_s));
    const qint64 k = leadingNumber(node.tag);
    if (!text.isEmpty() && k > 0) {
        a.kind = Kind::TopicPage;
        a.konuId = k;
    } else {
        a.kind = Kind::CaptionOnly;
    }
    return a;
}

}  // namespace lumora::hitpages
