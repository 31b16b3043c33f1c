#pragma once

#include "mainwindow/hitnavigator.h"

#include <QList>
#include <QPointer>

class QAction;

namespace lumora {
class WebView;
}

namespace lumora {

// Hit navigation of one window on its real view: the markers' offsets are
// read from the page (in one script), steps scroll the view and set the
// window's Up and Down buttons.
class HitViewNavigator {
  public:
    HitViewNavigator(WebView* view, QAction* up, QAction* down);

    // Vertical offsets of the markers "ggggittt0", "ggggittt1", ... up to the
    // first missing number, from the top of the document in pixels.
    static QList<int> markerOffsets(WebView& view);

    void ReOrderPos();
    void SetPosZero();
    void UpperPos();
    void DownerPos();
    // An extra window's first activation (see HitNavigator::firstActivation).
    void firstActivation();
    // Measured again and scrolled to the current hit (after a resize).
    void reorderAndScroll();
    // A new page is loading: steps change nothing until it is measured.
    void forget() { nav_.forget(); }
    // Another view (a content window made again): its page is not measured yet.
    void bind(WebView* view, QAction* up, QAction* down);

    const HitNavigator& state() const { return nav_; }

  private:
    QList<int> offsets() const;
    void apply(const HitNavigator::Step& step);
    void scrollToCurrent(int position);

    QPointer<WebView> view_;
    QPointer<QAction> up_, down_;
    HitNavigator nav_;
};

}  // namespace lumora
