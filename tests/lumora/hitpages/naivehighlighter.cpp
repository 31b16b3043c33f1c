/*
 * Colours the accepted occurrences of each word by rebuilding the text around one hit at a time.
 * naiveHighlight takes the words in list order, and findAccepted gives it the next usable 1-based
 * position, or 0 to end the word. Hit numbers run on across words, while the colour index moves on
 * only after a word with a hit.
 */
#include "naivehighlighter.h"

#include "hitpages/hitmarkup.h"
#include "search/searchengine.h"
#include "search/searchtext.h"
#include "text/casefold.h"
#include "text/trimspaces.h"

using namespace Qt::StringLiterals;
using namespace lumora;

namespace {

// 1-based position of needle at or after start; 0 when there is none.
qsizetype inStr(qsizetype start, const QString& text, const QString& needle, bool ignoreCase) {
    const QString h = ignoreCase ? text::turkishFold(text) : text;
    const QString n = ignoreCase ? text::turkishFold(needle) : needle;
    const qsizetype i = h.indexOf(n, start - 1);
    return i < 0 ? 0 : i + 1;
}

qsizetype findAccepted(const QString& t, const QString& w, qsizetype start, int mode, bool tmk) {
    const qsizetype len = w.size();
    qsizetype p = inStr(start, t, w, mode == 1);
    while (p > 0) {
        const qsizetype lt = inStr(p, t, u"<"_s, true);
        const qsizetype gt = inStr(p, t, u">"_s, true);
        const QString window = p <= 4 ? t.mid(0, 8) : t.mid(p - 5, 8);
        // A hit counts only if a < follows it before any >, which rules out text inside tags or
        // after the last <. For "ted" in "<P>quoted ted</P>", p = 7 gives the window ">quoted "
        // and is rejected; p = 11 is taken.
        if (lt == 0 || (gt != 0 && gt < lt) || text::turkishFold(window).contains(u"quot"_s)) {
            p = inStr(p + len, t, w, mode == 1);
            continue;
        }
        if (tmk && !search::SearchEngine::KontTumKelime(int(p), t, int(len))) {
            p = inStr(p + 1, t, w, mode == 1);
            continue;
        }
        return p;
    }
    return 0;
}

}  // namespace

hitpages::Highlighted naiveHighlight(QString t, const QStringList& words, int mode, bool tmk) {
    int counter = 0;
    int c = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& w = words.at(i);
        if (text::trimSpaces(w).isEmpty() ||
            search::SearchEngine::KelimeListede(w, words, int(i), mode))
            continue;
        if (c > 15) c = 0;
        qsizetype p = findAccepted(t, w, 1, mode, tmk);
        if (p == 0) continue;
        bool first = true;
        while (p > 0) {
            const QString fragment = hitpages::hitPrefix(first, counter, c) +
                                     t.mid(p - 1, w.size()) + hitpages::hitSuffix();
            t = t.left(p - 1) + fragment + t.mid(p - 1 + w.size());
            ++counter;
            first = false;
            // Searching on behind the fragment keeps a word from matching its own markup; the next
            // word starts at 1 again and can match inside earlier highlights.
            p = findAccepted(t, w, p + fragment.size(), mode, tmk);
        }
        ++c;
    }
    return {t, counter};
}
