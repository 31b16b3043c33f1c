/*
 * Checks the text replacements that restylePage() and pageForNewWindow() make in a page's markup.
 * restylePage() gets the new text size before the old one, and its last argument turns on absolute
 * picture paths. Markup that does not match the expected spelling must come back unchanged, so
 * most tables pair a change with near misses. The folder is used as text only, and no files are
 * touched.
 */
#include "pages/pagerestyle.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using lumora::pages::pageForNewWindow;
using lumora::pages::restylePage;

namespace {

const QString kFolder = u"/opt/lumora"_s;

// The rule as restylePage() has to find it: upper-case STYLE tags with a line break on either
// side. restyledHead() has the form it writes, in lower case and without the breaks.
QString styled(int size) {
    return u"<HEAD><TITLE>T</TITLE>\r\n<STYLE>td {font-size: "_s + QString::number(size) +
           u"px;font-family: Arial;}</STYLE>\r\n</HEAD><BODY>b</BODY>"_s;
}

QString restyledHead(int size) {
    return u"<HEAD><TITLE>T</TITLE><style>td {font-size: "_s + QString::number(size) +
           u"px;font-family: Arial;}</style></HEAD><BODY>b</BODY>"_s;
}

}  // namespace

TEST(PageRestyle, StyleElementFollowsTheSize) {
    const QString fresh = u"<HEAD><TITLE>T</TITLE></HEAD><BODY>b</BODY>"_s;
    struct Case {
        const char* name;
        QString markup;
        int size, old;
        QString expected;
    };
    // The old size has to match the rule: with old 17 the "17px" rule becomes "16px", but an
    // "18px" rule stays and no second rule is added.
    const Case cases[] = {
        {"first restyle adds the rule", fresh, 17, 16, restyledHead(17)},
        {"later restyle replaces the rule", styled(17), 16, 17, restyledHead(16)},
        {"down to zero", styled(1), 0, 1, restyledHead(0)},
        {"and below", styled(0), -1, 0, restyledHead(-1)},
        {"a rule of another size stays", styled(18), 16, 17, styled(18)},
        {"a head without the title's closing tag stays", u"<HEAD></HEAD>"_s, 17, 16,
         u"<HEAD></HEAD>"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(restylePage(c.markup, c.size, c.old, kFolder, false), c.expected);
    }
}

TEST(PageRestyle, SummaryVerdanaSizeFollows) {
    struct Case {
        int size, old;
        QString before, after;
    };
    // The font size runs 14 below the text size: old 16 looks for size=2 and new 17 writes size=3,
    // while 14 to 13 gives 0 to -1. The lower-case tag shows that letter case counts.
    const Case cases[] = {
        {17, 16, u"<FONT face=Verdana size=2>"_s, u"<FONT face=Verdana size=3>"_s},
        {15, 16, u"<FONT face=Verdana size=2>"_s, u"<FONT face=Verdana size=1>"_s},
        {13, 14, u"<FONT face=Verdana size=0>"_s, u"<FONT face=Verdana size=-1>"_s},
        // only the size that matches the old text size moves
        {17, 16, u"<FONT face=Verdana size=3>"_s, u"<FONT face=Verdana size=3>"_s},
        {17, 16, u"<font face=Verdana size=2>"_s, u"<font face=Verdana size=2>"_s},
    };
    for (const auto& c : cases) {
        // The tag appears twice to prove that each occurrence is replaced, not just the first.
        const QString body = c.before + u"a"_s + c.before + u"b"_s;
        EXPECT_EQ(restylePage(body, c.size, c.old, kFolder, false),
                  c.after + u"a"_s + c.after + u"b"_s);
    }
}

TEST(PageRestyle, PicturePathsMadeAbsolute) {
    const QString markup =
        u"<IMG border=0 src=\"print.gif\" width=67><IMG src=\"duaimages/a.gif\">"
        u"<IMG src=\"duaimages/b.gif\"><IMG src=print.gif><IMG src=\"x/duaimages/c.gif\">"_s;
    // The match includes the opening quote, so the unquoted print.gif and the path starting with
    // x/ are left alone.
    EXPECT_EQ(restylePage(markup, 17, 16, kFolder, true),
              u"<IMG border=0 src=\"/opt/lumora/OKU/print.gif\" width=67>"
              u"<IMG src=\"/opt/lumora/OKU/duaimages/a.gif\">"
              u"<IMG src=\"/opt/lumora/OKU/duaimages/b.gif\"><IMG src=print.gif>"
              u"<IMG src=\"x/duaimages/c.gif\">"_s);
    EXPECT_EQ(restylePage(markup, 17, 16, kFolder, false), markup);
}

TEST(PageRestyle, NewWindowCopyDropsTheHomeEntry) {
    const QString entry =
        u"<DIV class=menuitems url=\"/opt/lumora/OKU/ND.htm\">Giriş Sayfası</DIV>\r\n<HR>"_s;
    const QString markup = u"<DIV>menu</DIV>"_s + entry + u"<IMG src=\"print.gif\">"_s + entry;
    // Both copies of the entry go, together with their line break and rule, and the picture path
    // becomes absolute in the same call.
    EXPECT_EQ(pageForNewWindow(markup, kFolder),
              u"<DIV>menu</DIV><IMG src=\"/opt/lumora/OKU/print.gif\">"_s);
    // an entry with another path, or without its line break, stays
    const QString other =
        u"<DIV class=menuitems url=\"/x/OKU/ND.htm\">Giriş Sayfası</DIV>\r\n<HR>"
        u"<DIV class=menuitems url=\"/opt/lumora/OKU/ND.htm\">Giriş Sayfası</DIV>"
        u"<HR>"_s;
    EXPECT_EQ(pageForNewWindow(other, kFolder), other);
}
