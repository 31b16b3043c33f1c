#pragma once

namespace lumora {
class WebView;
}

namespace lumora::pages {

// One text-size step on the page a view shows: `fontSize` (the window's
// FontSize or FontSizeN) moves by `delta`, and the view's markup is restyled
// for the new size and written back into the view. The content window makes
// the picture paths absolute here (absolutePaths); an extra window's copy has
// them already. The caller measures its hit positions again afterwards.
// false when the view gave back no markup: the page then stays as it is.
bool ChangePageFontSize(WebView& view, int& fontSize, int delta, bool absolutePaths);

}  // namespace lumora::pages
