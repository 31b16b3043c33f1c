/*
 * Collects the words with circumflexed letters from topic texts and stores each as a searched form
 * and a plain typed form. The method forms widens every such letter it finds to the word around
 * it, cleans the quotes and derives both forms from the result; rebuild runs it over each topic
 * and drops repeats before they are inserted. The delete and the inserts share one transaction, so
 * the table changes as a whole at the commit.
 */
#include "search/kelimekontbuilder.h"

#include "search/searchtext.h"
#include "text/casefold.h"
#include "text/trimspaces.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace lumora::search {

namespace {

// The two arrays are read in step: kPlain[m] replaces kCircumflexed[m], so they must stay equally
// long and in the same order. The closing zero ends the loops over them.
constexpr char16_t kCircumflexed[] = u"âûîôêÂÛÎÔÊ";
constexpr char16_t kPlain[] = u"auiöeAUİÖE";

// The angle brackets count on one side each: walking left stops after a '>', walking right before
// a '<', so in "<b>kâr</b>" the word is "kâr".
bool isBoundary(QChar c, bool backward) {
    switch (c.unicode()) {
        case u' ':
        case u';':
        case u'&':
        case u'\n':
        case u'.':
        case u',':
        case u'!':
        case u'?':
        case u'/':
        case u'\\':
        case u'*':
        case u'(':
        case u')':
        case u'[':
        case u']':
        case u'%':
        case u'-':
        case u'+':
        case u':':
            return true;
        case u'>':
            return backward;
        case u'<':
            return !backward;
        default:
            return false;
    }
}

// One trailing mark that is the word's only one of its kind goes.
void dropLoneTrailing(QString& w, QChar mark) {
    if (w.count(mark) == 1 && w.endsWith(mark)) w.chop(1);
}

QString cleanWord(QString w) {
    if (w.count(u'"') < 2) w.remove(u'"');
    // A lone curly double quote goes; quotes that pair up stay.
    if (w.count(u'“') + w.count(u'”') == 1) {
        w.remove(u'“');
        w.remove(u'”');
    }
    dropLoneTrailing(w, u'\'');
    dropLoneTrailing(w, u'’');
    dropLoneTrailing(w, u'`');
    // Acts only if the word begins with `open` and its first `close` is the last character; then
    // all curly double quotes go, inner ones too.
    auto unquote = [&w](QChar open, QChar close) {
        if (!w.isEmpty() && w.indexOf(open) == 0 && w.indexOf(close) == w.size() - 1 &&
            w.indexOf(close) >= 0) {
            w.remove(u'“');
            w.remove(u'”');
        }
    };
    unquote(u'“', u'”');
    unquote(u'”', u'“');
    return w;
}

}  // namespace

std::vector<KelimeKontBuilder::Form> KelimeKontBuilder::forms(const QString& konu) {
    std::vector<Form> out;
    const QString t = text::trimSpaces(konu);
    const qsizetype n = t.size();
    for (int k = 0; kCircumflexed[k]; ++k) {
        const QChar c(kCircumflexed[k]);
        // A word with two such letters is met once for each, so it can come out twice; the key
        // check in rebuild drops the repeat.
        for (qsizetype j = t.indexOf(c); j >= 0; j = t.indexOf(c, j + 1)) {
            qsizetype start = j, end = j + 1;
            while (start > 0 && !isBoundary(t.at(start - 1), true)) --start;
            while (end < n && !isBoundary(t.at(end), false)) ++end;
            const QString w = cleanWord(t.mid(start, end - start));

            QString ara = w;
            ara.replace(u'\'', u'`');
            for (const QChar r : {u'\n', u'\r', u'…'}) ara.remove(r);
            QString yazili = w;
            for (int m = 0; kCircumflexed[m]; ++m)
                yazili.replace(QChar(kCircumflexed[m]), QChar(kPlain[m]));
            for (const QChar r : {u'\'', u'`', u'’', u'\n', u'\r', u'"', u'”', u'“', u'…'})
                yazili.remove(r);
            out.push_back({yazili, ara});
        }
    }
    return out;
}

Result<int> KelimeKontBuilder::rebuild(db::Connection& con) {
    const QString failed = u"Özel kelimeler belirlenemedi: "_s;
    db::Transaction tx(con);
    if (!tx.ok()) return Error{failed + u"işlem başlatılamadı."_s};
    if (auto r = con.execute(u"Delete FROM tbl_KelimeKont"_s); !r)
        return Error{failed + r.error().message};
    auto rs = con.query(u"select * from tbl_Konu "_s, {}, db::CursorKind::ForwardOnly);
    if (!rs) return Error{failed + rs.error().message};
    // The table starts empty, so the searched forms met so far (compared as
    // the database compares names, letter case ignored) are all it holds.
    QSet<QString> stored;
    int rows = 0;
    for (; !rs->eof(); rs->moveNext()) {
        for (const Form& f : forms(rs->text(u"Konu"_s))) {
            // The key is the searched form alone. If two words differ just in letter case, the
            // first one met supplies both columns and the later one is skipped.
            const QString key = text::turkishFold(f.ara);
            if (stored.contains(key)) continue;
            auto r = con.execute(
                u"INSERT INTO tbl_KelimeKont (KelimeKontYazili, KelimeKontAra ) Values (?, ?)"_s,
                {f.yazili, f.ara});
            if (!r) return Error{failed + r.error().message};
            stored.insert(key);
            ++rows;
        }
    }
    rs->close();
    if (auto r = tx.commit(); !r) return Error{failed + r.error().message};
    return rows;
}

}  // namespace lumora::search
