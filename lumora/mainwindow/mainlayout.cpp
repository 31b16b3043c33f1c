/*
 * Turns the sizes of the screen and of the main, browser and content windows into positions and
 * sizes, all in twips. Nothing is stored or clamped, so small inputs can give negative results.
 */
#include "mainwindow/mainlayout.h"

#include <cmath>

namespace lumora::ui {

int childHeight(int mainHeight) {
    return mainHeight - kChildHeightOffset;
}

int browserWidth(int mainWidth, bool mainMaximized) {
    // Maximised, the width does not depend on mainWidth; otherwise a main width of 15000 gives
    // 5000 + 500 = 5500.
    return mainMaximized ? 4815 : int(std::lround(mainWidth / 3.0)) + 500;
}

TwipRect contentAtLoad(int mainWidth, int mainHeight, const TwipRect& browser,
                       bool browserMinimized) {
    TwipRect r;
    if (browserMinimized) {
        r.top = 0;
        r.left = browser.width + 10;
    } else {
        r.left = browser.width;
        r.top = browser.top;
    }
    // With a main width of 15000 and a browser width of 5500 this is 15000 − 5710 = 9290.
    r.width = contentWidthBeside(mainWidth, browser.width);
    r.height = childHeight(mainHeight);
    return r;
}

int contentWidthBeside(int mainWidth, int browserWidth) {
    return mainWidth - (browserWidth + 210);
}

TwipRect contentViews(int contentWidth, int contentHeight) {
    return {1, 5, contentWidth - 175, contentHeight - 470};
}

int boslukWidthHome(int mainWidth) {
    return mainWidth - 3910;
}

int boslukWidthPage(int mainWidth) {
    return mainWidth - 4600;
}

RestoreSize firstRestore(int screenWidth, int screenHeight) {
    return {int(std::lround(screenWidth / 5.0)), int(std::lround(screenWidth / 1.5)),
            int(std::lround(screenHeight / 1.5))};
}

int progressLeft(int mainWidth, int barWidth) {
    return mainWidth - barWidth - 150;
}

}  // namespace lumora::ui
