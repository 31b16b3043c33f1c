#pragma once

#include <QList>
#include <optional>

namespace lumora {

// Stepping from hit to hit on one page (one per window: the main window for
// the content window's topic view, and every extra content window). Widget
// free: the window measures the markers' offsets, and applies what a step
// returns to its view and its Up and Down buttons.
class HitNavigator {
  public:
    // What a step asks of the window; an empty member leaves that thing as it is.
    struct Step {
        // The position stepped to (PosList); the window scrolls so that the
        // current hit is on view (scrollFor), the position itself on a page
        // without hits.
        std::optional<int> scrollTo;
        std::optional<bool> upEnabled;
        std::optional<bool> downEnabled;
    };

    // Scroll positions from the markers' offsets in marker order: ascending;
    // a position not above the one before it moves 33 pixels below that one;
    // the last always gets 33 more. No markers give (33).
    static QList<int> positions(const QList<int>& offsets);

    // The scroll offset that shows a hit whose top is at hitTop (from the top
    // of the document) a few lines below the top of a view viewHeight high:
    // some text above it for context, never more than a quarter of the view.
    static int scrollFor(int hitTop, int viewHeight);
    static constexpr int kContextPixels = 60;

    // ReOrderPos: measured again; PosIndex stays.
    void ReOrderPos(const QList<int>& offsets);
    // SetPosZero: PosIndex 0, measured again, scroll to the first position.
    Step SetPosZero(const QList<int>& offsets);
    // UpperPos / DownerPos. Before the page has been measured, a step changes
    // nothing and asks for nothing.
    Step UpperPos();
    Step DownerPos();

    // An extra window's first activation: Up disabled, Down disabled on a
    // page without hits, the first hit current on a page with fewer than two,
    // measured, scrolled to the current hit.
    Step firstActivation(const QList<int>& offsets);

    // The position of the current hit (after a resize or restyle), if measured.
    std::optional<int> current() const;
    // The current hit's own top as measured, without the spreading of
    // positions(); nothing on a page without hits.
    std::optional<int> currentHitTop() const;

    const QList<int>& PosList() const { return list_; }
    int PosIndex() const { return index_; }
    bool measured() const { return !list_.isEmpty(); }
    // A new page that has not been measured yet.
    void forget() {
        list_.clear();
        tops_.clear();
    }

  private:
    void clampIndex();

    QList<int> list_;
    QList<int> tops_;  // the measured offsets, ascending: list_ before spreading
    int index_ = 0;
};

}  // namespace lumora
