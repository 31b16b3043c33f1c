/*
 * Checks rules of the main window that work on plain values, without opening a window: the entries
 * of the book chooser, the places and sizes of the child windows, and the states of the commands.
 * The chooser tests read a small library in a temporary folder; the others pass in numbers or an
 * event and compare what comes back. Layout figures are in twips, and a rectangle is given as
 * left, top, width and height. An empty optional among the command states leaves that command as
 * it is.
 */
#include "mainwindow/bookchooser.h"
#include "mainwindow/commandstates.h"
#include "mainwindow/mainlayout.h"
#include "mainwindow/newwindowlayout.h"
#include "support/fixturelibrary.h"
#include "support/samplelibrary.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace lumora;
using namespace lumora::ui;

TEST(BookChooser, CapitalsAndBookEntries) {
    // Turkish pairs dotted i with İ and dotless ı with I, where ordinary upper-casing would turn
    // both into I.
    EXPECT_EQ(turkishCapitals(u"istanbul ılık"_s), u"İSTANBUL ILIK"_s);
    EXPECT_EQ(turkishCapitals(u"Şule Çağ"_s), u"ŞULE ÇAĞ"_s);
    // The part in brackets goes but the blank before it stays, hence the two blanks before the
    // closing dots. Blanks around the whole name are trimmed, as the next case shows.
    EXPECT_EQ(chooserBookText(u"KUR'AN (Kuran Sırası)"_s), u".:: Kur'an  ::."_s);
    EXPECT_EQ(chooserBookText(u"  RİSALE  "_s), u".:: Risale ::."_s);
}

TEST(BookChooser, EntriesFromTheLibrary) {
    QTemporaryDir dir;
    testsupport::FixtureLibrary lib(dir.path());
    testwindows::fillLibrary(lib);
    const ChooserEntries got = bookChooserEntries(lib.con());
    EXPECT_TRUE(got.complete);
    // Books in name order within their author; book 35 left out; an author
    // without books still has its entry.
    const std::vector<ChooserEntry> want = {
        {u"<Tüm Kitaplar>"_s, 0},
        {u"NURDEMLİ"_s, 1999},
        {u".:: Risale ::."_s, 199910},
        {u"İSTANBUL ILIK"_s, 2999},
        {u".:: Allah'ın İsimleri ::."_s, 299913},
        {u".:: Kur'an  ::."_s, 299912},
        {u"BAŞKA YAZAR"_s, 3999},
    };
    EXPECT_EQ(got.entries, want);
}

TEST(BookChooser, BrokenLibraryKeepsWhatWasRead) {
    QTemporaryDir dir;
    testsupport::FixtureLibrary lib(dir.path());
    // Without the book table the authors can still be read, so the list keeps its first two
    // entries, and complete tells the caller that the rest is lacking.
    lib.author(1, u"Nurdemli"_s).exec(u"drop table tbl_Kitaplar"_s);
    const ChooserEntries got = bookChooserEntries(lib.con());
    EXPECT_FALSE(got.complete);
    ASSERT_EQ(got.entries.size(), 2u);
    EXPECT_EQ(got.entries[1].text, u"NURDEMLİ"_s);
}

TEST(Layout, MainAndContentWindows) {
    EXPECT_EQ(browserWidth(15000, true), 4815);
    EXPECT_EQ(browserWidth(15000, false), 5500);
    EXPECT_EQ(childHeight(10000), 8470);
    // Beside a browser window 4815 wide at the top.
    EXPECT_EQ(contentAtLoad(15000, 10000, {0, 0, 4815, 8470}, false),
              (TwipRect{4815, 0, 15000 - 4815 - 210, 8470}));
    // Beside a minimised one: at the top, 10 twips further right.
    EXPECT_EQ(contentAtLoad(15000, 10000, {0, 7000, 2400, 400}, true),
              (TwipRect{2410, 0, 15000 - 2400 - 210, 8470}));
    // The views are 8970 - 175 wide and 7005 - 470 high.
    EXPECT_EQ(contentViews(8970, 7005), (TwipRect{1, 5, 8795, 6535}));
    EXPECT_EQ(boslukWidthHome(15000), 11090);
    EXPECT_EQ(boslukWidthPage(15000), 10400);
    const RestoreSize r = firstRestore(15360, 11520);
    // Two thirds of the 15360 and 11520 passed in, with a fifth of the width left free on the
    // left.
    EXPECT_EQ(r.width, 10240);
    EXPECT_EQ(r.height, 7680);
    EXPECT_EQ(r.left, 3072);
}

TEST(CommandStates, PerEvent) {
    using E = CommandEvent;
    // Clipboard text is reported here, yet paste goes off all the same. Comparing with false also
    // fails on an empty optional, so these commands must really be set.
    const auto browser = commandStates(E::BrowserActivated, true);
    EXPECT_EQ(browser.copy, false);
    EXPECT_EQ(browser.paste, false);
    EXPECT_EQ(browser.mnuKopyala, false);
    EXPECT_EQ(browser.mnuYapistir, false);
    EXPECT_EQ(browser.sep2Visible, false);
    EXPECT_EQ(browser.panel1, u"Arama Penceresi"_s);
    EXPECT_EQ(browser.cut, false);
    EXPECT_EQ(browser.print, false);
    EXPECT_EQ(browser.mnuYazdirVisible, false);

    for (E e : {E::ContentActivated, E::ExtraActivated}) {
        // The reverse case: no clipboard text, but paste is turned on, while copy is left to the
        // focus event.
        const auto s = commandStates(e, false);
        EXPECT_FALSE(s.copy.has_value());
        EXPECT_FALSE(s.mnuKopyala.has_value());
        EXPECT_EQ(s.paste, true);
        EXPECT_EQ(s.mnuYapistir, true);
        EXPECT_EQ(s.sep2Visible, true);
        EXPECT_EQ(s.panel1, u"İçerik Penceresi"_s);
        EXPECT_EQ(s.print, true);
    }

    // Paste follows the clipboard's text on focus, and is otherwise left as it is.
    const auto focusText = commandStates(E::ContentViewFocus, true);
    const auto focusEmpty = commandStates(E::ContentViewFocus, false);
    EXPECT_EQ(focusText.copy, true);
    EXPECT_EQ(focusText.mnuKopyala, true);
    EXPECT_EQ(focusText.paste, true);
    EXPECT_FALSE(focusEmpty.paste.has_value());
    EXPECT_FALSE(focusEmpty.mnuYapistir.has_value());
    EXPECT_FALSE(focusText.panel1.has_value());
    EXPECT_EQ(focusText.cut, true);

    // Here mnuKopyala is turned on but copy is left alone, whereas focus in the content window
    // sets both.
    const auto extraFocus = commandStates(E::ExtraViewFocus, false);
    EXPECT_FALSE(extraFocus.copy.has_value());
    EXPECT_EQ(extraFocus.mnuKopyala, true);
    EXPECT_FALSE(extraFocus.paste.has_value());
}

TEST(NewWindowLayout, PlaceViewsAndPlaceholder) {
    const TwipRect browser{0, 120, 5000, 9000};
    // The width is 15000 - 5000 - 170, and the height 11000 - 1530, the same deduction as in
    // childHeight above.
    EXPECT_EQ(newWindowAtLoad(15000, 11000, browser, false), (TwipRect{5000, 120, 9830, 9470}));
    // Minimised browser window: in the middle of the main window.
    EXPECT_EQ(newWindowAtLoad(15000, 11000, browser, true), (TwipRect{5929, 0, 8876, 9470}));
    // The 420 moves the views down to 425 and comes off their height as well: 7005 - 420 - 470 =
    // 6115.
    EXPECT_EQ(newWindowViews(8970, 7005, 420), (TwipRect{1, 425, 8840, 6115}));
    EXPECT_EQ(newWindowBosluk(8970), 5980);
}
