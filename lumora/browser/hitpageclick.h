#pragma once

#include "hitpages/hitnodeaction.h"
#include "search/runrecords.h"
#include "search/searchoptions.h"

#include <QPointer>
#include <functional>

class QAbstractButton;
class QLineEdit;
class QTreeWidgetItem;

namespace lumora {

class KitaplarMDI;
class OzetStopper;

// The search tab's controls a click reads at the moment it happens.
struct SearchTabControls {
    std::function<bool()> searchRunning;
    std::function<search::SearchOrder()> order;  // listing order of the last listing
    QPointer<QAbstractButton> chk_TMK, chk_HPI, chk_FindWith;
    QPointer<QLineEdit> txt_Bul;
    QPointer<OzetStopper> fraStopper;
};

// The click handler of the result tree (NodeClick of tvw_Kitaplar_Bul): a
// topic's hit page, an author's summary, or the home page, shown in the
// content window of the main window, with its toolbar, status panel 3 and
// progress pair.
class HitPageClick {
  public:
    HitPageClick(KitaplarMDI& mdi, const search::RunRecords& records, SearchTabControls tab);

    struct Outcome {
        bool hitPageShown = false;  // give the node the image "Incele", set HitCountShown
        int hitCount = 0;
        bool libraryUnreadable = false;  // the message was shown, the home page is on view
    };
    Outcome NodeClick(const hitpages::ClickedNode& node);

    // The clicked node as NodeClick reads it; key and tag read a node's key
    // and tag as the result tree stores them.
    using NodeField = std::function<QString(const QTreeWidgetItem*)>;
    static hitpages::ClickedNode describe(const QTreeWidgetItem* node, const NodeField& key,
                                          const NodeField& tag);

    // The main window's hit positions belong to the page before; called as
    // the new page starts loading so steps meanwhile change nothing.
    std::function<void()> forgetHitPositions;

  private:
    void showHome();
    void buildTopicPage(qint64 konuId, const QStringList& words, int mode, Outcome& out);
    void finish();

    KitaplarMDI& mdi_;
    const search::RunRecords& records_;
    SearchTabControls tab_;
};

}  // namespace lumora
