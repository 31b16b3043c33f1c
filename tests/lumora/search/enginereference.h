#pragma once

// A plain, position-by-position reading of the engine's rules: slow, but
// easy to check by eye. The tests and the fuzzer compare the engine with it.
#include "search/searchengine.h"
#include "text/casefold.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace lumora::search::reference {

using namespace Qt::StringLiterals;

struct Reference {
    SearchOptions o;
    QStringList words;
    QStringList specials;
    std::vector<QStringList> forms;

    // One searched entry (never empty: an empty word would match everywhere).
    void addWord(const QString& w) {
        words << (w.isEmpty() ? u"n"_s : w);
        forms.push_back({});
    }
    // A special form found for the first entry.
    void addSpecial(const QString& f) {
        specials << f;
        forms[0] << f;
    }
    // The engine's word list. Without "every word" the special forms are
    // searched as entries of their own, and the reading takes them so too.
    CompletedWords complete() {
        CompletedWords cw;
        cw.words = words;
        cw.specialForms = specials;
        cw.formsPerEntry = forms;
        if (!o.chk_HPI) {
            for (qsizetype k = specials.size() - 1; k >= 0; --k) cw.words << specials[k];
            words = cw.words;
            forms.resize(size_t(words.size()));
        }
        return cw;
    }

    QString cmp(const QString& s) const { return o.chk_BKD ? s : lumora::text::turkishFold(s); }
    // 1-based InStr; 0 when missing.
    static int inStr(int start, const QString& t, const QString& w) {
        return int(t.indexOf(w, start - 1)) + 1;
    }
    bool insideTag(const QString& t, int p) const {
        return inStr(p, t, u"<"_s) > inStr(p, t, u">"_s);
    }
    int find(const QString& t, const QString& w, int p) const {
        for (;;) {
            p = inStr(p, t, w);
            if (p == 0) return 0;
            if (insideTag(t, p))
                p += int(w.size());
            else if (o.chk_TMK && !SearchEngine::KontTumKelime(p, t, int(w.size())))
                p += 1;
            else
                return p;
        }
    }
    bool qualifies(const QString& text) const {
        const QString t = cmp(text);
        int found = 0;
        for (int i = 0; i < words.size(); ++i) {
            int p = find(t, cmp(words[i]), 1);
            if (p == 0 && o.chk_HPI && o.chk_TMK) {
                for (const QString& f : forms[size_t(i)]) {
                    for (int q = inStr(1, t, cmp(f)); q > 0 && p == 0; q = inStr(q + 1, t, cmp(f)))
                        if (SearchEngine::KontTumKelime(q, t, int(f.size()))) p = q;
                    if (p) break;
                }
            } else if (p == 0 && o.chk_HPI) {
                for (const QString& f : forms[size_t(i)])
                    if ((p = inStr(1, t, cmp(f)))) break;
            }
            if (p > 0) {
                if (!o.chk_HPI) return true;
                if (++found == words.size()) return true;
            } else {
                found = 0;
            }
        }
        return false;
    }
    qint64 count(const QString& text, QString& record) const {
        const QString t = cmp(text);
        const int mode = o.comparisonMode();
        qint64 n = 0;
        bool header = false;
        auto one = [&](const QString& w, int step) {
            for (int p = find(t, cmp(w), 1); p > 0; p = find(t, cmp(w), p + step)) {
                ++n;
                if (!header) record += u"#1"_s;
                header = true;
                record += u';' + QString::number(p);
            }
        };
        for (int i = 0; i < words.size(); ++i)
            if (!SearchEngine::KelimeListede(words[i], words, i, mode))
                one(words[i], int(words[i].size()));
        if (o.chk_HPI)
            for (int k = 0; k < specials.size(); ++k)
                if (!SearchEngine::KelimeListede(specials[k], words, int(words.size()), mode) &&
                    !SearchEngine::KelimeListede(specials[k], specials, k, mode))
                    one(specials[k], int(specials[k].size()) + 1);
        return n;
    }
};

}  // namespace lumora::search::reference
