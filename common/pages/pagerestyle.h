#pragma once

#include <QString>

// Text-size restyle of a shown page. The markup is the page as the browser
// view hands it back (tag names in capitals, CR LF between the elements of
// the head); the result is written back into the view.
namespace lumora::pages {

// The style element that sets the table-cell text to `size` pixels, as the
// restyle puts it into the head, and as the view hands it back afterwards.
QString styleRule(int size);

// Picture paths made absolute, so they hold when the markup is shown without
// its file: src="print.gif" → src="<folder>/OKU/print.gif", and sources
// beginning "duaimages" → "<folder>/OKU/duaimages...".
QString withAbsolutePrintPath(const QString& markup, const QString& programFolder);
QString withAbsoluteImagePaths(const QString& markup, const QString& programFolder);

// The markup restyled from `oldSize` to `newSize` pixels: the head gets the
// style rule for the new size (replacing the one for the old size), and
// summary passages at Verdana size oldSize - 14 move to newSize - 14. With
// absolutePaths, picture paths are made absolute first.
QString restylePage(const QString& markup, int newSize, int oldSize, const QString& programFolder,
                    bool absolutePaths);

// The markup of a page copied into an extra content window: absolute picture
// paths, and without the page menu's home entry (its path would lead the
// copy back to the home page).
QString pageForNewWindow(const QString& markup, const QString& programFolder);

}  // namespace lumora::pages
