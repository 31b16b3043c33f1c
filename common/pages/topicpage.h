#pragma once

#include <QString>

namespace lumora::pages {

// Widths in percent of the two cells of the black header bar.
struct HeaderWidths {
    int book = 60;
    int author = 40;
};

// Book 32 gives the author the wider cell.
HeaderWidths headerWidths(qint64 kitapId);

// One page in the topic page format: grey page, white table in a thick black
// frame, black header bar with book and author, large centred title with the
// print link, then the body. Every field goes into the page unchanged; the
// builders (topic, hit and tray pages) decide what they hold.
struct TopicPage {
    QString title;       // shown in the window title and as the heading
    QString bookLabel;   // left cell of the header bar
    QString authorName;  // right cell of the header bar
    QString body;        // content cell
    HeaderWidths widths;
    bool greyBackground = true;  // hit pages leave the page colour to the view

    QString html() const;
};

}  // namespace lumora::pages
