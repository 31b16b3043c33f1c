#include "byteprefilter.h"
#include "casefold.h"
#include "textscan.h"

#include <gtest/gtest.h>

#include "qstringprint.h"

using namespace Qt::StringLiterals;
using namespace lumora::search;

namespace {

const QString kSamples[] = {
    QString(),
    u"a"_s,
    u"PLAIN ASCII TEXT THAT IS LONGER THAN SIXTEEN BYTES, WITH I AND i"_s,
    u"İSTANBUL'DA IŞIK; Çağ, Öğün, ŞÜKÜR — âlem Âlem ÎMAN ôlüm"_s,
    u"karışık: abcdefghijklmnoİprsştuüvyz ABCDEFGHIJKLMNOPRSTUVYZ 0123456789 <P>"_s,
    u"emoji 😀 and Kelvin \u212A, ÅNGSTRÖM \u212B, Greek ΣΊΣΥΦΟΣ"_s,
    QString(37, u'Ğ') + u"x"_s + QString(40, u'I'),
};

}  // namespace

TEST(TextScan, DecodeMatchesQtAndSharedFold) {
    for (const QString& s : kSamples) {
        const QByteArray utf8 = s.toUtf8();
        QString plain, folded;
        ASSERT_TRUE(scan::decodeUtf8(utf8.constData(), utf8.size(), plain, false));
        ASSERT_TRUE(scan::decodeUtf8(utf8.constData(), utf8.size(), folded, true));
        EXPECT_EQ(plain, s);
        EXPECT_EQ(folded, lumora::text::turkishFold(s)) << s.toStdString();
    }
    QString out;
    for (const QByteArray& bad : {QByteArray("ab\xC3"),
                                  QByteArray("\xFF"
                                             "abc"),
                                  QByteArray("\xED\xA0\x80"), QByteArray("\xC0\xAF")})
        EXPECT_FALSE(scan::decodeUtf8(bad.constData(), bad.size(), out, true));
}

TEST(TextScan, FindAndCountAgreeWithPlainSearch) {
    const QString hay = u"abababcab abc ababab xabcx"_s + QString(30, u'a') + u"abc"_s;
    for (const QString& needle :
         {u"a"_s, u"ab"_s, u"abc"_s, u"bab"_s, u"abcab"_s, u"zz"_s, QString(31, u'a'), hay}) {
        for (qsizetype from = 0; from <= hay.size() + 1; ++from)
            ASSERT_EQ(scan::findText(hay, needle, from), hay.indexOf(needle, from))
                << needle.toStdString() << " from " << from;
    }
    EXPECT_EQ(scan::countText(u"aaaa"_s, u"aa"_s), 2);  // non-overlapping, as a split
    EXPECT_EQ(scan::countText(u"nur Nur nur"_s, u"nur"_s), 2);
}

TEST(TextScan, PrefilterNeverMissesAnOccurrence) {
    struct Case {
        QString text, word;
        bool caseSensitive;
        bool occurs;
    } cases[] = {
        {u"ZÜMRÜDÜANKA kuşu"_s, u"zümrüdüanka"_s, false, true},
        {u"IŞIK ve ışık"_s, u"IşIk"_s, false, true},
        {u"İSTANBUL"_s, u"istanbul"_s, false, true},
        {u"\u212Aelvin"_s, u"kelvin"_s, false, true},
        {u"ŞEKERLİ"_s, u"şekerli"_s, false, true},
        {u"bir ÂLEM"_s, u"âlem"_s, false, true},
        {u"bir ÂLEM"_s, u"âlem"_s, true, false},
        {u"bambaşka bir metin"_s, u"zümrüdüanka"_s, false, false},
        {u"nur ve ilim"_s, u"nur ve ilim"_s, true, true},
    };
    for (const Case& c : cases) {
        const QByteArray utf8 = c.text.toUtf8();
        const BytePrefilter f(c.word, c.caseSensitive);
        const bool may = f.mayContain(utf8.constData(), utf8.size());
        if (c.occurs) {
            EXPECT_TRUE(may) << c.word.toStdString();
        } else if (f.filters()) {
            EXPECT_FALSE(may) << c.word.toStdString();
        }
    }
    // Words without a long enough anchor let everything through.
    EXPECT_FALSE(BytePrefilter(u"bir"_s, false).filters());
}
