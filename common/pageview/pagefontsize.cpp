#include "pageview/pagefontsize.h"

#include "pages/pagerestyle.h"
#include "webview/webview.h"

namespace lumora::pages {

bool ChangePageFontSize(WebView& view, int& fontSize, int delta, bool absolutePaths) {
    fontSize += delta;
    const QString markup = view.documentHtml();
    // An empty answer is no page: writing it back would blank the view.
    if (markup.isEmpty()) return false;
    return view.replaceDocument(
        restylePage(markup, fontSize, fontSize - delta, view.programFolder(), absolutePaths));
}

}  // namespace lumora::pages
