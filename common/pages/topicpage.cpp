/*
 * Assembles a complete topic page as one HTML string from the fields of a TopicPage. One outer
 * table holds three rows: the header bar with book and author, the heading with the print link,
 * and the body. The cell widths of the bar are chosen by book in a separate call and must be put
 * into the page before it is rendered; otherwise the 60/40 defaults apply.
 */
#include "pages/topicpage.h"

using namespace Qt::StringLiterals;

namespace lumora::pages {

// Each pair adds up to 100, the full width of the bar.
HeaderWidths headerWidths(qint64 kitapId) {
    if (kitapId == 32) return {40, 60};
    return {60, 40};
}

QString TopicPage::html() const {
    const QString bodyTag =
        greyBackground
            ? u"<body topmargin=0 leftmargin=0 rightmargin=0 bottommargin=0 bgcolor=#C0C0C0>"_s
            : u"<body topmargin=0 leftmargin=0 rightmargin=0 bottommargin=0>"_s;
    // The parts are joined with + rather than filled in with arg(), so a "%1" inside a title or
    // body stays plain text.
    return u"<html><title>"_s + title + u"</title>"_s + bodyTag +
           u"<table bgColor=#FFFFFF border=5 cellSpacing=0 width=100% bordercolor=#000000 "
           u"cellpadding=11 align=top>"_s +
           u"<tbody><tr><td width=100% bgcolor=#000000><table width=100%><tr>"_s +
           // header bar: book on the left, author on the right
           u"<td width="_s + QString::number(widths.book) +
           u"%><b><font color=#FFFFFF face=Arial size=3><span >"_s + bookLabel +
           u"</span></font></b></td>"_s + u"<td width="_s + QString::number(widths.author) +
           u"% align=right><b><font face=Arial size=3 color=#FFFFFF><span>"_s + authorName +
           u"</span></font></b></td>"_s + u"</tr></table></td></tr>"_s +
           // heading with the print link
           u"<tr><td width=100% valign=top><table border=0 width=100%><tr>"_s + QString(12, u' ') +
           u"<td width=90% valign=top align=center><big><big><strong>"_s + title +
           u"</strong></big></big></td>"_s +
           u"<td align=right width=10% valign=top><a href=javascript:window.print();>"
           u"<img border=0 src=print.gif width=67 height=17></a></td>"_s +
           u"</tr></table></td></tr>"_s +
           // the text
           u"<tr><td width=75% valign=top ><font face=Arial>"_s + body + u"</font></td></tr>"_s +
           u"</table></html>"_s;
}

}  // namespace lumora::pages
