#pragma once

#include "mainwindow/mainlayout.h"

// Layout arithmetic of the browser window, in twips. The tab control is
// placed in the window; both trees and the search panel in the tab control.
namespace lumora::ui {

// Window width at load: main width / 2.5.
int aramaWidthAtLoad(int mainWidth);
TwipRect tabRect(int windowWidth, int windowHeight);
TwipRect resultTreeRect(int tabWidth, int tabHeight);
TwipRect booksTreeRect(int tabWidth, int tabHeight);
// The room above the result tree where the search controls go.
TwipRect searchPanelRect(int tabWidth, int tabHeight);

// The search panel and the result tree when the panel's controls need
// panelNeed in height: a panel shorter than that grows, and the result tree
// starts that much lower so that it never covers the controls.
struct SearchTabRects {
    TwipRect panel;
    TwipRect results;
};
SearchTabRects searchTabRects(int tabWidth, int tabHeight, int panelNeed);

}  // namespace lumora::ui
