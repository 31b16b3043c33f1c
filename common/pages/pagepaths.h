#pragma once

#include <QString>

// Where the pages live in a program folder.
namespace lumora::pages {

// The home page as page scripts name it: <folder>/OKU/ND.htm.
QString homePagePath(const QString& programFolder);

// The page file every builder writes: <folder>/OKU/oku.html. Names are looked
// up without regard to letter case, so an existing "OKU.html" (or a page
// folder spelt "oku") is the page file.
QString pageFilePath(const QString& programFolder);

// An entry of a folder whose name matches, letter case ignored; the exact
// spelling when it exists or nothing matches.
QString entryIgnoringCase(const QString& folder, const QString& name);

}  // namespace lumora::pages
