/*
 * Cuts the passages around the hits out of a coloured topic text and appends them to the page as
 * HTML blocks. gather first lists the paragraph boundaries and highlight ends, then walks the hits
 * in order, searching those lists by position. The variable end carries the reach of the last
 * passage from hit to hit and decides whether a hit opens a new block or lengthens the previous
 * one. Positions are 1-based throughout, hence the - 1 in the calls to mid.
 */
#include "hitpages/ozetpassages.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace lumora::hitpages {

namespace {

// 1-based starts of every occurrence of any of the marks, ascending.
std::vector<qint64> starts(const QString& text, std::initializer_list<QStringView> marks) {
    std::vector<qint64> out;
    // The marks are matched case-sensitively, so "<p>" is no boundary. Each mark is searched
    // separately, which leaves the list unsorted until the sort below; the binary searches in
    // gather need it ascending.
    for (QStringView mark : marks)
        for (qsizetype i = text.indexOf(mark); i >= 0; i = text.indexOf(mark, i + 1))
            out.push_back(i + 1);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

QString OzetPassages::block(const QString& kitapAdi, const QString& konuBaslik,
                            const QString& passage) {
    // The closing tags at the end stop formatting that the cut passage may have left open. The
    // final "<hr>" must stay last, since gather chops it off to lengthen a block.
    return u"<font face=Verdana size =2>"_s + u"<font color='#000080'><b>>>>>>"_s + kitapAdi +
           u" >>>>>"_s + konuBaslik + u"</b></font></font><br>"_s +
           u"<font face=Verdana size =2>"_s + passage +
           u"</font></font><br></u></p></b></i></strong><hr>"_s;
}

bool OzetPassages::gather(const QString& text, const std::vector<qint64>& positions,
                          const QString& kitapAdi, const QString& konuBaslik, QString& page,
                          const OzetSteps& steps) {
    const std::vector<qint64> back = starts(text, {u"<P>", u"<br>"});
    const std::vector<qint64> ahead = starts(text, {u"</P>", u"<br>"});
    const std::vector<qint64> closes = starts(text, {u"</font></span>"});
    const qint64 size = text.size();
    const qint64 n = qint64(positions.size());

    qint64 end = 0;
    for (qint64 k = 0; k < n; ++k) {
        if (steps.stepped) steps.stepped();
        qint64 inside = 0;
        // Hits already covered by the last passage are passed over up to the last of them, and the
        // passage then grows from that one. They share a single step of the bar.
        if (positions[size_t(k)] < end) {
            inside = end;
            while (k + 1 < n && positions[size_t(k + 1)] < end) ++k;
        }
        const qint64 at = positions[size_t(k)];

        qint64 start = 1;
        if (inside == 0) {
            // The second boundary met going back from the hit, the hit included.
            const auto upTo = std::upper_bound(back.begin(), back.end(), at);
            // With boundaries at 10, 40 and 90 and a hit at 100, the passage starts at 40; with
            // fewer than two it starts at the text's beginning.
            if (upTo - back.begin() >= 2) start = *(upTo - 2);
        }

        // Going forward: the first boundary at which the count passes 1 after
        // the hit's highlight has closed; the text's end when there is none.
        qint64 passageEnd = size + 1;
        const auto close = std::lower_bound(closes.begin(), closes.end(), at);
        if (close != closes.end()) {
            int count = 0;
            for (auto j = std::lower_bound(ahead.begin(), ahead.end(), at); j != ahead.end(); ++j) {
                // For a hit at 100, a boundary at 300 counts once and one at 301 twice. If the
                // highlight is still open when the count passes 1, the first boundary after its
                // close ends the passage.
                count += at < *j - 200 ? 2 : 1;  // more than 200 after the hit
                if (count > 1 && *close < *j) {
                    passageEnd = *j;
                    break;
                }
            }
        }
        end = std::max(end, passageEnd);
        if (end == 0) end = 1;

        if (inside == 0) {
            page += block(kitapAdi, konuBaslik, text.mid(start - 1, end - start));
        } else {
            // Takes off the "<hr>" of the previous block, so that the added text follows it
            // without a rule between.
            page.chop(4);
            page += u"<font face=Verdana size =2>"_s + text.mid(inside - 1, end - inside) +
                    u"</font><br></u></p></b></i></strong></font><hr>"_s;
        }
        // Yielding comes before the question, so a press of the stop button handled just now is
        // seen at once; the passage already appended stays in the page.
        if (steps.yield) steps.yield();
        if (steps.stopRequested && steps.stopRequested()) return false;
    }
    return true;
}

}  // namespace lumora::hitpages
