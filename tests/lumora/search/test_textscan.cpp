/*
 * Checks the byte-level text scanning against slower or independent answers: Qt's own indexOf and
 * decoding, the shared Turkish fold, and a plain UTF-8 reader written here. The same text appears
 * in three shapes: a UTF-16 string, its stored UTF-8, and the byte form made by fromUtf16 or
 * fromUtf8, optionally folded. Byte offsets differ between these shapes, so matches are compared
 * after conversion to UTF-16 units. Many inputs are placed around 16- and 32-byte edges, where
 * block-wise code changes path.
 */
#include "search/byteprefilter.h"
#include "search/bytescan.h"
#include "search/caselessword.h"
#include "search/textscan.h"
#include "text/casefold.h"

#include <gtest/gtest.h>

#include "support/qstringprinter.h"

using namespace Qt::StringLiterals;
using namespace lumora::search;

namespace {

// Includes letters whose case partners differ in UTF-8 length: İ takes two bytes and i one, the
// Kelvin sign three and k one. Code that assumes folding keeps byte offsets fails on these. The
// emoji add characters that take two UTF-16 units.
const QString kSamples[] = {
    QString(),
    u"a"_s,
    u"PLAIN ASCII TEXT THAT IS LONGER THAN SIXTEEN BYTES, WITH I AND i"_s,
    u"İSTANBUL'DA IŞIK; Çağ, Öğün, ŞÜKÜR — âlem Âlem ÎMAN ôlüm"_s,
    u"karışık: abcdefghijklmnoİprsştuüvyz ABCDEFGHIJKLMNOPRSTUVYZ 0123456789 <P>"_s,
    u"emoji 😀 and Kelvin \u212A, ÅNGSTRÖM \u212B, Greek ΣΊΣΥΦΟΣ"_s,
    QString(37, u'Ğ') + u"x"_s + QString(40, u'I'),
    u"çok ışık ğüşö ÇÖKÜŞ İĞNE \U0001F600 yazı — «söz» &quot;ÂLEM&quot; <b>BİR</b> kez daha; Ⱥ ẞ Ÿ"_s,
};

QByteArray byteForm(QStringView s, bool fold) {
    QByteArray out;
    bytes::fromUtf16(s, out, fold);
    return out;
}

// Every BMP character (surrogates aside) once, after 0 to 3 ASCII letters so
// characters fall on every lane of the converter's blocks.
QString everyCharacter() {
    QString s;
    for (int u = 1; u < 0x10000; ++u) {
        // A lone surrogate has no valid UTF-8, so toUtf8 would replace it and the round trip could
        // no longer give back the same text.
        if (u >= 0xD800 && u <= 0xDFFF) continue;
        s += QString(u % 4, u'x');
        s += QChar(char16_t(u));
    }
    return s;
}

}  // namespace

// The form is reached by several routes that must agree byte for byte: from UTF-8 or UTF-16, and
// folded during conversion, before it or after it. A change to one route has to be matched in the
// others, or searches would differ by how the text was loaded.
TEST(ByteForm, StoredUtf8GivesTheFormOfItsUnits) {
    std::vector<QString> samples(std::begin(kSamples), std::end(kSamples));
    samples.push_back(everyCharacter());
    for (const QString& s : samples) {
        const QByteArray utf8 = s.toUtf8();
        ASSERT_TRUE(bytes::isValidUtf8(utf8.constData(), utf8.size()));
        // Stored UTF-8 is counted in the text's units too.
        EXPECT_EQ(bytes::countUnits(utf8, 0, utf8.size()), s.size());
        for (bool fold : {false, true}) {
            QByteArray got;
            ASSERT_TRUE(bytes::fromUtf8(utf8.constData(), utf8.size(), got, fold));
            ASSERT_EQ(got, byteForm(s, fold)) << s.left(80).toStdString() << " fold " << fold;
        }
        // The form's fold is the shared one, unit for unit.
        const QByteArray folded = byteForm(s, true);
        ASSERT_EQ(folded, byteForm(lumora::text::turkishFold(s), false));
        QByteArray refolded;
        bytes::foldInto(byteForm(s, false), refolded);
        EXPECT_EQ(refolded, folded);
        // Units read back one by one, and counted, are the text's own.
        const QByteArray form = byteForm(s, false);
        QString back;
        // Steps from one unit's first byte to the next, so unitLength must be right for every lead
        // byte; a wrong length would put the next read in the middle of a unit. An emoji comes
        // back as two surrogate units.
        for (qsizetype i = 0; i < form.size(); i += bytes::unitLength(uchar(form[i])))
            back += QChar(bytes::unitAt(form, i));
        EXPECT_EQ(back, s);
        EXPECT_EQ(bytes::countUnits(form, 0, form.size()), s.size());
        // An empty form has no unit before its end, and back() must not be called on an empty
        // string.
        if (!form.isEmpty()) {
            EXPECT_EQ(bytes::unitBefore(form, form.size()), s.back().unicode());
        }
    }
}

TEST(ByteForm, MalformedUtf8IsRefused) {
    // Twenty bytes are more than one 16-byte block, so the fault lies beyond the first block and
    // has plain ASCII after it.
    const QByteArray ascii(20, 'a');
    const QByteArray bad[] = {
        QByteArray("ab\xC3"),
        QByteArray("\xFF") + "abc",
        QByteArray("\xED\xA0\x80"),  // an encoded surrogate
        QByteArray("\xC0\xAF"),      // overlong
        ascii + "\xC3\xC3\xA7" + ascii,
        ascii + "\xA7" + ascii,  // a lone continuation byte
        QByteArray(15, 'a') + "\xC3" + ascii,
        ascii + "\xE2\x80" + ascii,
        ascii + "\xC3\xA7\xA7" + ascii,
        QByteArray(31, 'a') + "\xC3" + ascii,  // a lead at the end of a wide block
        QByteArray(32, 'a') + "\xA7" + ascii,
    };
    // Reused for every refused input; what a failed conversion leaves in it is not checked, so
    // callers should go by the return value.
    QByteArray out;
    for (const QByteArray& b : bad) {
        EXPECT_FALSE(bytes::isValidUtf8(b.constData(), b.size())) << b.toHex().data();
        for (bool fold : {false, true})
            EXPECT_FALSE(bytes::fromUtf8(b.constData(), b.size(), out, fold)) << b.toHex().data();
    }
}

// Matches on stored UTF-8 with letter case ignored are the matches of the
// folded byte form, in UTF-16 units: same starts, same lengths, from every
// starting offset.
TEST(CaselessWord, FindsWhatTheFoldedFormFinds) {
    std::vector<QString> texts(std::begin(kSamples), std::end(kSamples));
    texts.push_back(everyCharacter());
    const QString words[] = {u"i"_s,
                             u"I"_s,
                             u"ı"_s,
                             u"İ"_s,
                             u"k"_s,
                             u"kelvin"_s,
                             u"bir"_s,
                             u"İLİM"_s,
                             u"şükür"_s,
                             u"ğ"_s,
                             u"âlem"_s,
                             u"ΣΊΣ"_s,
                             u"\u212A"_s,
                             u"iİıI"_s,
                             u"; "_s,
                             u"<p>"_s,
                             u"xx"_s,
                             u"çok ışık"_s,
                             u"ANGSTRÖM \u212B"_s};
    for (const QString& t : texts) {
        const QByteArray utf8 = t.toUtf8();
        const QByteArray folded = byteForm(t, true);
        for (const QString& w : words) {
            const CaselessWord word(w);
            const QByteArray needle = byteForm(w, true);
            // Every match in turn, as unit offsets and lengths.
            std::vector<std::pair<qsizetype, qsizetype>> expected, got;
            // Advancing by one byte rather than by the needle's length also finds overlapping
            // matches: "xx" occurs twice in "xxx". The next start may fall inside a multi-byte
            // character, where no false match may appear.
            for (qsizetype at = bytes::find(folded, needle, 0); at >= 0;
                 at = bytes::find(folded, needle, at + 1))
                expected.emplace_back(bytes::countUnits(folded, 0, at),
                                      bytes::countUnits(folded, at, at + needle.size()));
            // Set by find to the byte just past the match. It can't be worked out from the word's
            // length, because a one-byte k may match the three-byte Kelvin sign.
            qsizetype end = 0;
            for (qsizetype at = word.find(utf8, 0, end); at >= 0; at = word.find(utf8, at + 1, end))
                got.emplace_back(bytes::countUnits(utf8, 0, at), bytes::countUnits(utf8, at, end));
            ASSERT_EQ(got, expected) << w.toStdString() << " in " << t.left(60).toStdString();
            // Counting skips overlaps, unlike the loops above, so it is compared with the count on
            // the folded form and not with the number of pairs collected.
            EXPECT_EQ(word.count(utf8), bytes::count(folded, needle)) << w.toStdString();
        }
    }
}

TEST(TextScan, FindAndCountAgreeWithPlainSearch) {
    // The thirty letters and the "a" of the final "abc" make a run of 31, so the 31-letter needle
    // matches exactly once, at index 26.
    const QString hay = u"abababcab abc ababab xabcx"_s + QString(30, u'a') + u"abc"_s;
    for (const QString& needle :
         {u"a"_s, u"ab"_s, u"abc"_s, u"bab"_s, u"abcab"_s, u"zz"_s, QString(31, u'a'), hay}) {
        // Runs to one past the end, so that starting at the end and beyond it must also give the
        // same result as indexOf.
        for (qsizetype from = 0; from <= hay.size() + 1; ++from)
            ASSERT_EQ(scan::findText(hay, needle, from), hay.indexOf(needle, from))
                << needle.toStdString() << " from " << from;
    }
    EXPECT_EQ(scan::countText(u"aaaa"_s, u"aa"_s), 2);  // non-overlapping, as a split
    EXPECT_EQ(scan::countText(u"nur Nur nur"_s, u"nur"_s), 2);
    // The same on bytes, for words of one to many bytes.
    const QByteArray hay8 = hay.toUtf8() + "ş ışık şış";
    for (const QByteArray& needle :
         {QByteArray("a"), QByteArray("ab"), QByteArray("abc"), QByteArray("abcab"),
          QByteArray(31, 'a'), QByteArray("zz"), u"ış"_s.toUtf8(), u"şık"_s.toUtf8(), hay8}) {
        for (qsizetype from = 0; from <= hay8.size() + 1; ++from)
            ASSERT_EQ(bytes::find(hay8, needle, from), hay8.indexOf(needle, from))
                << needle.data() << " from " << from;
    }
    EXPECT_EQ(bytes::count("aaaa", "aa"), 2);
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
        // The prefilter may err in one direction only. A false "may contain" costs a needless full
        // scan, but a false "no" loses a match, so occurring words are checked unconditionally and
        // absent ones only when the filter is active.
        if (c.occurs) {
            EXPECT_TRUE(may) << c.word.toStdString();
        } else if (f.filters()) {
            EXPECT_FALSE(may) << c.word.toStdString();
        }
    }
    // Words without a long enough anchor let everything through.
    EXPECT_FALSE(BytePrefilter(u"bir"_s, false).filters());
}

namespace {

// The plain reading of well-formed UTF-8, one character at a time.
bool plainValid(const QByteArray& b) {
    // Read as unsigned, since plain char may be signed and bytes from 0x80 up would then compare
    // as negative.
    const auto* s = reinterpret_cast<const unsigned char*>(b.constData());
    const qsizetype n = b.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned lead = s[i];
        int len = 1;
        char32_t cp = lead;
        // Leads 0xC0, 0xC1 and those above 0xF4 match no range and end in the final return false,
        // as do lone continuation bytes. Two-byte overlong forms therefore need no check further
        // down.
        if (lead >= 0xC2 && lead <= 0xDF)
            len = 2, cp = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF)
            len = 3, cp = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4)
            len = 4, cp = lead & 0x07;
        else if (lead >= 0x80)
            return false;
        // Must come before the continuation bytes are read, or a character cut off at the end
        // would be read past the buffer.
        if (i + len > n) return false;
        for (int k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Rejects overlong forms, surrogates and values beyond Unicode. E0 80 AF decodes to 0x2F,
        // below 0x800; ED A0 80 decodes to 0xD800, a surrogate.
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += len;
    }
    return true;
}

}  // namespace

// Every pair of bytes and every three-byte start that can begin a long
// character, across the edges of the 16- and 32-byte blocks.
TEST(ByteForm, Utf8CheckAgreesWithThePlainReading) {
    int mismatches = 0;
    auto check = [&](const QByteArray& seq, int offset, int after) {
        const QByteArray b = QByteArray(offset, 'a') + seq + QByteArray(after, 'a');
        // The counter grows only when the two verdicts differ. Just the first four are printed,
        // but all are counted for the final check, so a broken validator doesn't flood the log.
        if (bytes::isValidUtf8(b.constData(), b.size()) != plainValid(b) && ++mismatches < 5)
            ADD_FAILURE() << b.toHex().data();
    };
    auto bytesOf = [](std::initializer_list<int> values) {
        QByteArray b;
        for (const int v : values) b += char(v);
        return b;
    };
    for (int x = 0; x < 256; ++x) {
        for (int y = 0; y < 256; ++y) {
            const QByteArray pair = bytesOf({x, y});
            // Offsets 14 and 30 end the pair exactly at a 16- or 32-byte edge; 31 and 63 split it
            // across one. The remainder gives 2, 0, 1 and 0 bytes after it, so some pairs end the
            // input.
            for (int offset : {14, 30, 31, 63}) check(pair, offset, offset % 3);
            if (x < 0xE0 || x > 0xF4) continue;
            // Goes past both ends of the continuation range 0x80 to 0xBF, so wrong third bytes are
            // tried too.
            for (int z = 0x70; z < 0xD0; ++z) {
                check(bytesOf({x, y, z}), (x + y + z) % 40, z % 2);
                // The fourth byte is always a continuation byte. At offset 29 the sequence fills
                // bytes 29 to 32 and so crosses the 32-byte edge. After a three-byte lead it is
                // one byte too many.
                check(bytesOf({x, y, z, 0x80 | (z & 0x3F)}), 29, 0);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(ByteForm, UnitsCountedOverAnyStretch) {
    QString text;
    // One round mixes characters of one to four bytes: 18 bytes but 9 units, since the emoji
    // counts as two. Twelve rounds give 216 bytes, enough for stretches of many lengths and
    // alignments.
    for (int i = 0; i < 12; ++i) text += u"aç€😀İ ğ’"_s;
    const QByteArray utf8 = text.toUtf8();
    for (qsizetype from = 0; from < utf8.size(); ++from) {
        // Both ends must lie on character boundaries, because cutting inside a character would
        // make fromUtf8 insert replacement characters and spoil the reference count. An empty
        // stretch, with both ends equal, is included and must give 0.
        if ((uchar(utf8[from]) & 0xC0) == 0x80) continue;
        for (qsizetype to = from; to <= utf8.size(); ++to) {
            if (to < utf8.size() && (uchar(utf8[to]) & 0xC0) == 0x80) continue;
            const qsizetype want = QString::fromUtf8(utf8.mid(from, to - from)).size();
            ASSERT_EQ(bytes::countUnits(utf8, from, to), want) << from << ' ' << to;
        }
    }
}

TEST(ByteForm, FirstOfTwoBytesFromEveryOffset) {
    QByteArray text;
    // Puts "<" at 0, 29, 58 and 87 and ">" at 7, 48 and 89. A search from 8 must give 29, one from
    // 30 must give 48, and 89 is the very last byte.
    for (int i = 0; i < 90; ++i) text += i % 29 == 0 ? '<' : i % 41 == 7 ? '>' : char('a' + i % 26);
    // A negative start counts as 0; a start at or past the end finds nothing and gives -1.
    for (qsizetype from = -1; from <= text.size() + 1; ++from) {
        qsizetype want = -1;
        for (qsizetype i = std::max<qsizetype>(from, 0); i < text.size() && want < 0; ++i)
            if (text[i] == '<' || text[i] == '>') want = i;
        ASSERT_EQ(bytes::findEither(text, '<', '>', from), want) << from;
    }
}
