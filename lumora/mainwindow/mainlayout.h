#pragma once

// Layout arithmetic of the main window and its content window, in twips.
// "Main height" is the height from which the child windows are measured:
// a child window is main height − 1530 high.
namespace lumora::ui {

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

inline constexpr int kChildHeightOffset = 1530;

// Height of the browser and content windows.
int childHeight(int mainHeight);

// Browser window width after a resize of the main window.
int browserWidth(int mainWidth, bool mainMaximized);

// Content window at its load, beside the browser window.
TwipRect contentAtLoad(int mainWidth, int mainHeight, const TwipRect& browser,
                       bool browserMinimized);

// Content window width when it follows the browser window.
int contentWidthBeside(int mainWidth, int browserWidth);

// Both views of a content window: left 1, top 5, width − 175, height − 470.
TwipRect contentViews(int contentWidth, int contentHeight);

// The toolbar placeholder: narrower while a page is on view, to make room for
// the page buttons.
int boslukWidthHome(int mainWidth);
int boslukWidthPage(int mainWidth);

// The main window the first time it is restored from maximised: two thirds of
// the screen, one fifth of the screen width from the left. The top is kept.
struct RestoreSize {
    int left = 0;
    int width = 0;
    int height = 0;
};
RestoreSize firstRestore(int screenWidth, int screenHeight);

// The progress bar's left edge on the toolbar: its right end 150 twips from
// the main window's right edge.
int progressLeft(int mainWidth, int barWidth);

}  // namespace lumora::ui
