#pragma once

#include "mainlayout.h"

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

}  // namespace lumora::ui
