/*
 * Places an extra content window and its views, taking its height from the same childHeight as the
 * other child windows.
 */
#include "mainwindow/newwindowlayout.h"

#include <cmath>

namespace lumora::ui {

TwipRect newWindowAtLoad(int mainWidth, int mainHeight, const TwipRect& browser,
                         bool browserMinimized) {
    TwipRect r;
    if (browserMinimized) {
        r.top = 0;
        // A main width of 10000 gives left 3953 and width 5917, so the window ends at 9870, near
        // the right edge.
        r.left = int(std::lround(mainWidth / 2.53));
        r.width = int(std::lround(mainWidth / 1.69));
    } else {
        r.left = browser.width;
        r.top = browser.top;
        r.width = mainWidth - browser.width - 170;
    }
    r.height = childHeight(mainHeight);
    return r;
}

TwipRect newWindowViews(int windowWidth, int windowHeight, int toolbarHeight) {
    return {1, toolbarHeight + 5, windowWidth - 130, windowHeight - (toolbarHeight + 470)};
}

int newWindowBosluk(int windowWidth) {
    return windowWidth - 2990;
}

}  // namespace lumora::ui
