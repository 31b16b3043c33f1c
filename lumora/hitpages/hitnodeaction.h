#pragma once

#include "search/searchoptions.h"

#include <QString>

namespace lumora::hitpages {

// The clicked node of the result tree as the click handler reads it.
struct ClickedNode {
    QString key;
    QString text;
    QString tag;
    bool hasParent = false;
    QString parentKey;
    QString runTag;            // tag of the top-level node of its branch (itself when top level)
    QString grandparentTag;    // empty when it has none
    bool isFirstNode = false;  // the tree's first node
};

// What a click on a result node asks for.
struct HitNodeAction {
    enum class Kind {
        Nothing,      // a search is running
        Summary,      // the author's summary page
        Home,         // topic view hidden, home page shown
        TopicPage,    // the hit page of a topic
        CaptionOnly,  // no page built: caption "İçerik Penceresi", the page file reloaded
    };
    Kind kind = Kind::Nothing;
    int runNumber = 0;    // Summary, TopicPage, CaptionOnly
    int authorIndex = 0;  // Summary
    qint64 konuId = 0;    // TopicPage

    // Dispatch by node kind. Run nodes (top level) show the home page in
    // both listing orders.
    static HitNodeAction of(const ClickedNode& node, search::SearchOrder order, bool searchRunning);
};

}  // namespace lumora::hitpages
