/*
 * Pins down, by tables of input and output, how stored capital titles become display text:
 * ConvertBaslik() for whole titles, ClearValue() for tags and spaces, ConvertTurkce() for single
 * letters.
 */
#include "library/displayform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace lumora::library;

TEST(DisplayForm, ConvertBaslik) {
    const struct {
        QString in, out;
    } cases[] = {
        {u"<B>BİRİNCİ BÖLÜM</B><br>GİRİŞ"_s, u"Birinci Bölüm  Giriş "_s},
        {u"ISIK"_s, u"Isık "_s},
        {u"KİTAP"_s, u"Kitap "_s},
        {u"ALLAH'IN"_s, u"Allah'ın "_s},
        {u"(İNSAN)"_s, u"(İnsan) "_s},
        {u"«ALLAH»"_s, u"«Allah» "_s},
        {u"‘‘KİTAP’’"_s, u"‘‘Kitap’’ "_s},
        {u"’’İ"_s, u"’’İ "_s},  // shorter than its head: all head
        {u"\"IŞIK\""_s, u"\"Işık\" "_s},
        {u",ÖZ"_s, u",Öz "_s},
        {u"kitap ADI"_s, u"kitap Adı "_s},
        {u""_s, u""_s},
        {u" <br> <B></B>  "_s, u""_s},
        {u"SÖZ</STRONG> DEVAM"_s, u"Söz Devam "_s},
        {u"SÖZ </strong>DEVAM"_s, u"Söz Devam "_s},
        {u"  KONU BAŞLIĞI  "_s, u"Konu Başlığı "_s},
        {u"A  B"_s, u"A  B "_s},      // a run of spaces keeps its width
        {u"HİKÂYE"_s, u"Hikâye "_s},  // Â is left to general lower-casing
        {u"ÂLEM"_s, u"Âlem "_s},
        {u"<font color=red>SÖZ</font>"_s, u"<font color=red>söz</font> "_s},
    };
    // A title with any text left ends in exactly one space; one with none becomes empty. In the
    // first case </B> and <br> each leave a space, hence the two before "Giriş".
    for (const auto& c : cases) EXPECT_EQ(ConvertBaslik(c.in), c.out) << c.in.toStdString();
}

TEST(DisplayForm, ClearValuePassesInOrder) {
    const struct {
        QString in, out;
    } cases[] = {
        {u"A <B><br>B"_s, u"A B"_s},  // pass 1: " <B>" then " <br>" again
        {u"A<br> B"_s, u"A B"_s},
        {u"A<BR>B<p>C</P>D"_s, u"A B C D"_s},
        {u"<STRONG>X</STRONG>"_s, u" X "_s},
        {u"<i>X</i>"_s, u"<i>X</i>"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(ClearValue(c.in), c.out) << c.in.toStdString();
}

TEST(DisplayForm, ConvertTurkceChangesOnlyTheSevenCapitals) {
    // I, Ş, İ and Ç are lowered while K and N stay, so IŞIK gives ışıK. Ğ, Ü and Ö make up the
    // seven.
    EXPECT_EQ(ConvertTurkce(u"IŞIK İÇİN"_s), u"ışıK içiN"_s);
    EXPECT_EQ(ConvertTurkce(u"ĞÜÖÂ"_s), u"ğüöÂ"_s);
}
