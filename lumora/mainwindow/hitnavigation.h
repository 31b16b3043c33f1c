#pragma once

#include <QList>
#include <optional>

// Stepping from hit to hit on a page: the scroll positions of the hit
// markers and the current one. Widget-free; a window measures the markers,
// scrolls its view and sets its Up and Down buttons from the results.
namespace lumora::ui {

class HitNavigation {
  public:
    // Scroll positions from the markers' vertical offsets, in marker order:
    // sorted ascending; hits on one line spread 33 pixels apart; the last
    // position always gets 33 more. No markers give (33).
    static QList<int> positions(const QList<int>& offsets);

    // What one step asks of the window; nullopt leaves a thing as it is.
    struct Step {
        std::optional<int> scrollTo;
        std::optional<bool> upEnabled;
        std::optional<bool> downEnabled;
    };

    const QList<int>& PosList() const { return list_; }
    int PosIndex() const { return index_; }
    bool built() const { return !list_.isEmpty(); }

    // Measures again; the index stays.
    void reorder(const QList<int>& offsets) { list_ = positions(offsets); }
    // Index 0, measured again, scroll to the first position.
    Step setZero(const QList<int>& offsets);
    // Before the list is built (a page still loading) a step changes nothing.
    Step up();
    Step down();
    // Scroll to the current position (after a resize or restyle).
    std::optional<int> current() const;
    void reset() { list_.clear(), index_ = 0; }

  private:
    QList<int> list_;
    int index_ = 0;
};

}  // namespace lumora::ui
