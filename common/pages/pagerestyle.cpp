/*
 * Changes page markup by plain text replacement, without parsing it. Each replacement needs its
 * exact text, with the same capitals, quotes and line breaks, and leaves the markup as it is when
 * that text is absent.
 */
#include "pages/pagerestyle.h"

#include "pages/pagepaths.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace lumora::pages {

namespace {

QString pageFolderPrefix(const QString& programFolder) {
    return QDir(programFolder).filePath(u"OKU/"_s);
}

QString verdana(int size) {
    return u"<FONT face=Verdana size="_s + QString::number(size) + u">"_s;
}

}  // namespace

QString styleRule(int size) {
    return u"<style>td {font-size: "_s + QString::number(size) +
           u"px;font-family: Arial;}</style>"_s;
}

QString withAbsolutePrintPath(const QString& markup, const QString& programFolder) {
    // replace() works in place, so it runs on a copy. A source already made absolute no longer has
    // the file name right after the quote and is not changed again.
    return QString(markup).replace(
        u"src=\"print.gif\""_s, u"src=\""_s + pageFolderPrefix(programFolder) + u"print.gif\""_s);
}

QString withAbsoluteImagePaths(const QString& markup, const QString& programFolder) {
    return QString(markup).replace(u"src=\"duaimages"_s,
                                   u"src=\""_s + pageFolderPrefix(programFolder) + u"duaimages"_s);
}

QString restylePage(const QString& markup, int newSize, int oldSize, const QString& programFolder,
                    bool absolutePaths) {
    QString h = markup;
    if (absolutePaths) {
        h = withAbsoluteImagePaths(withAbsolutePrintPath(h, programFolder), programFolder);
    }
    const QString head = u"</TITLE>"_s + styleRule(newSize) + u"</HEAD>"_s;
    // A fresh page has no style element; a restyled one has the previous size's.
    h.replace(u"</TITLE></HEAD>"_s, head);
    // The view hands the rule back with the style tags in capitals and on a line of its own, so
    // the old rule is rebuilt in that form to be found.
    QString previous = styleRule(oldSize);
    previous.replace(u"<style>"_s, u"<STYLE>"_s).replace(u"</style>"_s, u"</STYLE>"_s);
    h.replace(u"</TITLE>\r\n"_s + previous + u"\r\n</HEAD>"_s, head);
    // Going from 16 to 18 pixels turns Verdana size=2 into size=4; other Verdana sizes stay.
    h.replace(verdana(oldSize - 14), verdana(newSize - 14));
    return h;
}

QString pageForNewWindow(const QString& markup, const QString& programFolder) {
    QString h = withAbsolutePrintPath(markup, programFolder);
    // The entry is found only if its url is spelt exactly as homePagePath gives it.
    h.remove(u"<DIV class=menuitems url=\""_s + homePagePath(programFolder) +
             u"\">Giriş Sayfası</DIV>\r\n<HR>"_s);
    return withAbsoluteImagePaths(h, programFolder);
}

}  // namespace lumora::pages
