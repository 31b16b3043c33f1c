// The engine against a plain, position-by-position reading of its rules,
// over many small random texts and word lists under every option set.
#include "casefold.h"
#include "searchengine.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>

#include "qstringprint.h"

using namespace Qt::StringLiterals;
using namespace lumora::search;

namespace {

struct Reference {
    SearchOptions o;
    QStringList words;
    QStringList specials;
    std::vector<QStringList> forms;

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

QString randomText(QRandomGenerator& rng, const QString& alphabet, int maxLen) {
    QString s;
    const int n = int(rng.bounded(maxLen + 1));
    for (int i = 0; i < n; ++i) s += alphabet.at(int(rng.bounded(qint64(alphabet.size()))));
    return s;
}

}  // namespace

TEST(SearchEngineReference, RandomTextsAgree) {
    QRandomGenerator rng(4242);
    const QString textAlphabet = u"nurNURıIiİâa <> .x"_s;
    const QString wordAlphabet = u"nurNıIiİâa"_s;
    int qualified = 0;
    for (int round = 0; round < 3000; ++round) {
        Reference ref;
        ref.o.chk_BKD = rng.bounded(2);
        ref.o.chk_TMK = rng.bounded(2);
        ref.o.chk_HPI = rng.bounded(2);
        const int nWords = 1 + int(rng.bounded(3));
        for (int i = 0; i < nWords; ++i) {
            QString w = randomText(rng, wordAlphabet, 3);
            if (w.isEmpty()) w = u"n"_s;
            ref.words << w;
            ref.forms.push_back({});
        }
        if (rng.bounded(2)) {
            const QString f = randomText(rng, wordAlphabet, 3) + u"â"_s;
            ref.specials << f;
            ref.forms[0] << f;
        }
        CompletedWords cw;
        cw.words = ref.words;
        cw.specialForms = ref.specials;
        cw.formsPerEntry = ref.forms;
        if (!ref.o.chk_HPI) {
            for (qsizetype k = ref.specials.size() - 1; k >= 0; --k) cw.words << ref.specials[k];
            ref.words = cw.words;
            ref.forms.resize(size_t(ref.words.size()));
        }
        SearchEngine engine(ref.o, cw);
        for (int t = 0; t < 5; ++t) {
            const QString text = randomText(rng, textAlphabet, 40);
            const bool q = ref.qualifies(text);
            ASSERT_EQ(engine.topicTest(text), q)
                << text.toStdString() << " / " << ref.words.join(u'|').toStdString();
            const QByteArray utf8 = text.toUtf8();
            if (q) {
                ASSERT_TRUE(engine.mayQualify(utf8.constData(), utf8.size())) << text.toStdString();
                ++qualified;
                QString expected;
                const qint64 hits = ref.count(text, expected);
                engine.positionRecord().clear();
                engine.setCountedTopic(1, 1);
                ASSERT_EQ(engine.BulKelimeSay(text, u"1"_s), hits) << text.toStdString();
                ASSERT_EQ(engine.positionRecord(), expected) << text.toStdString();
            }
        }
    }
    EXPECT_GT(qualified, 1000);  // the draw exercises both outcomes
}
