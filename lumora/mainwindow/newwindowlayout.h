#pragma once

#include "mainwindow/mainlayout.h"

// Layout arithmetic of an extra content window, in twips.
namespace lumora::ui {

// Designed size of an extra window.
inline constexpr int kNewWindowDesignWidth = 8970;
inline constexpr int kNewWindowDesignHeight = 7005;

// The window at its load: beside the browser window, or in the middle of the
// main window when the browser window is minimised. Left and top are from the
// main window's own corner.
TwipRect newWindowAtLoad(int mainWidth, int mainHeight, const TwipRect& browser,
                         bool browserMinimized);

// Both views, below the toolbar: window width − 130, height − (toolbar + 470).
TwipRect newWindowViews(int windowWidth, int windowHeight, int toolbarHeight);

// The toolbar placeholder "bosluk".
int newWindowBosluk(int windowWidth);

}  // namespace lumora::ui
