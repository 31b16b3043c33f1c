/*
 * Pure arithmetic on twip rectangles given as left, top, width and height, with the same fixed
 * margins at any size.
 */
#include "browser/aramalayout.h"

#include <algorithm>
#include <cmath>

namespace lumora::ui {

int aramaWidthAtLoad(int mainWidth) {
    return int(std::lround(mainWidth / 2.5));
}

TwipRect tabRect(int windowWidth, int windowHeight) {
    return {20, 33, windowWidth - 150, windowHeight - 600};
}

TwipRect resultTreeRect(int tabWidth, int tabHeight) {
    return {70, 2160, tabWidth - 150, tabHeight - 2250};
}

TwipRect booksTreeRect(int tabWidth, int tabHeight) {
    return {70, 400, tabWidth - 150, tabHeight - 500};
}

TwipRect searchPanelRect(int tabWidth, int /*tabHeight*/) {
    return {70, 400, tabWidth - 150, 2160 - 400 - 60};
}

// With panelNeed 2000 the panel grows from 1700 by 300, the results start at 2460 instead of 2160
// and lose 300 in height, never going below 0.
SearchTabRects searchTabRects(int tabWidth, int tabHeight, int panelNeed) {
    SearchTabRects r{searchPanelRect(tabWidth, tabHeight), resultTreeRect(tabWidth, tabHeight)};
    const int grow = std::max(0, panelNeed - r.panel.height);
    r.panel.height += grow;
    r.results.top += grow;
    r.results.height = std::max(0, r.results.height - grow);
    return r;
}

}  // namespace lumora::ui
