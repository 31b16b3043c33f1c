/*
 * Checks how the format buttons change a selection's style and colour and which buttons then show
 * as pressed. Each test gets a new document and new buttons from the fixture, selects by character
 * position, acts through toggle, refresh or selectionChanged, and then compares the text's format
 * with the button states.
 */
#include "notebook/formatbuttons.h"
#include "richtexthelpers.h"

#include <gtest/gtest.h>
#include <QTextCursor>
#include <QTextDocument>

using namespace lumora::notebook;
using namespace Qt::StringLiterals;
using FB = FormatButtons;

namespace {

// "kırmızı yazı düz": the first word red and bold, the rest plain.
class FormatButtonsTest : public ::testing::Test {
  protected:
    // Positions used by the tests: "kırmızı" is 0 to 7, "yazı" 8 to 12, "düz" 13 to 16, with plain
    // blanks at 7 and 12.
    QTextDocument doc;
    FormatButtons buttons;

    void SetUp() override {
        QTextCursor c(&doc);
        QTextCharFormat red;
        red.setForeground(QColor(255, 0, 0));
        red.setFontWeight(QFont::Bold);
        c.insertText(u"kırmızı"_s, red);
        c.insertText(u" yazı düz"_s, QTextCharFormat());
    }
    QTextCursor select(int from, int to) {
        QTextCursor c(&doc);
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        return c;
    }
    // The four colour buttons as one string in the order red, blue, green, black: "1000" means
    // that only Kirmizi is pressed.
    QString colours() const {
        QString s;
        for (FB::Colour c : {FB::Kirmizi, FB::Mavi, FB::Yesil, FB::Siyah})
            s += buttons.pressed(c) ? u'1' : u'0';
        return s;
    }
};

}  // namespace

TEST_F(FormatButtonsTest, StyleTogglesSwitchMixedOrOffOn) {
    QTextCursor mixed = select(0, 12);  // bold and plain
    EXPECT_EQ(FB::styleOf(mixed, FB::Bold), FB::Tri::Mixed);
    buttons.toggle(mixed, FB::Bold);
    EXPECT_EQ(FB::styleOf(mixed, FB::Bold), FB::Tri::On);
    EXPECT_TRUE(buttons.pressed(FB::Bold));
    buttons.toggle(mixed, FB::Bold);
    EXPECT_EQ(FB::styleOf(mixed, FB::Bold), FB::Tri::Off);
    EXPECT_FALSE(buttons.pressed(FB::Bold));

    QTextCursor word = select(8, 12);
    for (FB::Style s : {FB::Italic, FB::Underline}) {
        buttons.toggle(word, s);
        EXPECT_EQ(FB::styleOf(word, s), FB::Tri::On);
    }
    // Bold was switched off again above, so the first word keeps only its red. The blanks on both
    // sides of "yazı" lie outside the selection and stay plain.
    EXPECT_EQ(runsOf(doc), u"[#ff0000]kırmızı[] [i u]yazı[] düz"_s);
}

TEST_F(FormatButtonsTest, ColourTogglesFollowTheRules) {
    struct Case {
        const char* name;
        int from, to;
        FB::Colour button;
        QRgb result;
        QString pressed;
    };
    // The order matters, as the cases share one document and each starts from the colours the
    // earlier ones left. "yazı" turns red, "kırmızı" black and "düz" red, which makes 0 to 16
    // mixed for the fourth case. That one blackens everything, so the fifth starts on black and
    // the sixth on blue.
    const Case cases[] = {
        {"red on black text", 8, 12, FB::Kirmizi, 0xFF0000, u"1000"_s},
        {"red on red text gives black", 0, 7, FB::Kirmizi, 0x000000, u"0001"_s},
        {"black on black text gives red", 13, 16, FB::Siyah, 0xFF0000, u"1000"_s},
        {"black on mixed text", 0, 16, FB::Siyah, 0x000000, u"0001"_s},
        {"blue on black text", 0, 16, FB::Mavi, 0x0000FF, u"0100"_s},
        {"green on blue text", 0, 16, FB::Yesil, 0x00FF00, u"0010"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextCursor cursor = select(c.from, c.to);
        buttons.toggle(cursor, c.button);
        EXPECT_EQ(FB::colourOf(cursor), c.result);
        EXPECT_EQ(colours(), c.pressed);
    }
}

TEST_F(FormatButtonsTest, RefreshAndSelectionChange) {
    // Refresh: bold all on presses, mixed leaves the button alone.
    buttons.refresh(select(0, 7));
    EXPECT_TRUE(buttons.pressed(FB::Bold));
    EXPECT_EQ(colours(), u"1000"_s);
    buttons.refresh(select(0, 12));
    EXPECT_TRUE(buttons.pressed(FB::Bold));  // mixed: left as it was
    EXPECT_EQ(colours(), u"1000"_s);         // mixed colour: left as it was
    buttons.refresh(select(8, 12));
    EXPECT_FALSE(buttons.pressed(FB::Bold));
    EXPECT_EQ(colours(), u"0001"_s);

    // Another colour leaves the four buttons as they are.
    QTextCursor other = select(13, 16);
    // 255, 128, 0 matches none of the four buttons, so Siyah stays pressed from the refresh
    // before.
    QTextCharFormat orange;
    orange.setForeground(QColor(255, 128, 0));
    other.mergeCharFormat(orange);
    buttons.refresh(other);
    EXPECT_EQ(colours(), u"0001"_s);

    // A selection change presses but never releases; an empty one releases all.
    buttons.selectionChanged(select(0, 7));
    // The last refresh on plain text had released Bold, so this press comes from selectionChanged.
    EXPECT_TRUE(buttons.pressed(FB::Bold));
    buttons.selectionChanged(select(8, 12));
    EXPECT_TRUE(buttons.pressed(FB::Bold));
    buttons.selectionChanged(select(3, 3));
    EXPECT_FALSE(buttons.pressed(FB::Bold));
    EXPECT_EQ(colours(), u"0000"_s);
}

TEST_F(FormatButtonsTest, WithoutSelectionTheTypingFormatChanges) {
    // One cursor is used throughout, because a format set without a selection belongs to the
    // cursor and is taken up by its next insertText. The text already in the document is not
    // touched.
    QTextCursor caret(&doc);
    caret.movePosition(QTextCursor::End);
    buttons.toggle(caret, FB::Bold);
    buttons.toggle(caret, FB::Mavi);
    caret.insertText(u" yeni"_s);
    EXPECT_TRUE(runsOf(doc).endsWith(u"[b #0000ff] yeni"_s)) << runsOf(doc).toStdString();
}
