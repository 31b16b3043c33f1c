#pragma once

#include "memorytablereader.h"
#include "support/qstringprinter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

// Sources for the importer's tests: a small library and a notes file as
// the old program kept them, in memory, and the rich-text samples.
namespace lumora::jetimport::testing {

using namespace Qt::StringLiterals;

// The Jet samples shared beside the repository; absent in a user's clone.
inline QString jetSamples() {
    return QStringLiteral(JETIMPORT_SAMPLES_DIR);
}
inline QString jetSample(const QString& name) {
    return QDir(jetSamples()).filePath(name);
}

// A rich-text sample of tests/common/jetimport/data, as stored (7-bit text).
inline QString rtfSample(const QString& name) {
    QFile f(QStringLiteral(JETIMPORT_TEST_DATA) + u'/' + name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll());
}

inline QDateTime day(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::UTC);
}

// A long topic text, to see memo fields arrive whole.
inline QString longTopic() {
    QString text;
    for (int i = 1; i <= 3000; ++i)
        text += u"<P>%1. Işığın ve gölgenin sözü; ÇĞİÖŞÜ çğıöşü «alıntı».</P>\r\n"_s.arg(i);
    return text;
}

// The library's six tables with some quirks the old files have: a first
// and a fourth column of tbl_Konu without names, numbers kept as text,
// nulls, an autonumber, and a table the format does not use.
inline MemoryTableReader librarySource() {
    using T = ColumnType;
    MemoryTableReader src;
    src.add({u"tbl_Yazar"_s,
             {{u"YazarID"_s, T::Integer}, {u"Yazar"_s, T::Text}},
             {{1, u"Nurdemli"_s}, {2, u"Şükrü İğdeli"_s}}});
    src.add({u"TBL_KITAPLAR"_s,
             {{u"KitapID"_s, T::Integer, true},
              {u"KitapAdi"_s, T::Text},
              {u"YazarID"_s, T::Integer},
              {u"KitapSiraID"_s, T::Integer},
              {u"Eklenme"_s, T::DateTime}},
             {{12, u"<B>İLK KİTAP</B>"_s, 1, 2, day(2003, 5, 17, 9, 45, 30)},
              {35, u"GİZLİ KİTAP"_s, 1, 1, QVariant()},
              {40, u"Işık ve Gölge"_s, 2, 1, day(1899, 12, 30)}}});
    src.add({u"tbl_KonuBaslik"_s,
             {{u"KonuID"_s, T::Integer},
              {u"KitapID"_s, T::Integer},
              {u"KonuBaslik"_s, T::Text},
              {u"Konu_Sira"_s, T::Integer}},
             {{100, 12, u"GİRİŞ"_s, 1}, {101, 12, u"ÇAĞRI"_s, 2}, {200, 40, u"IŞIK"_s, 1}}});
    src.add({u"tbl_Konu"_s,
             {{QString(), T::Integer, true},
              {u"KonuID"_s, T::Integer},
              {u"Konu"_s, T::Memo},
              {QString(), T::Text},
              {u"Konu_Show"_s, T::Integer}},
             {{1, 100, longTopic(), u"2"_s, 0},
              {2, 101, u"<html><P>İkinci konu</P>"_s, QVariant(), 3},
              {3, 200, QString(), u"007"_s, 0}}});
    src.add(
        {u"tbl_scripts"_s,
         {{u"Kimlik"_s, T::Integer}, {u"Betik"_s, T::Memo}},
         {{1, u"<DIV class=menuitems url=\"homehomehomehome\">Giriş Sayfası</DIV>\r\n<HR>"_s}}});
    src.add({u"tbl_KelimeKont"_s,
             {{u"KelimeKontID"_s, T::Integer, true},
              {u"KelimeKontYazili"_s, T::Text},
              {u"KelimeKontAra"_s, T::Text}},
             {{1, u"allah"_s, u"Allah"_s}, {7, u"ışık"_s, u"IŞIK"_s}}});
    src.add({u"Switchboard Items"_s,
             {{u"SwitchboardID"_s, T::Integer}, {u"Etiket"_s, T::Boolean}},
             {{1, true}}});
    return src;
}

// tbl_Notlar with rich-text bodies, an empty note, a title with blanks,
// a date with a time of day and one without a date.
inline MemoryTableReader notesSource() {
    using T = ColumnType;
    MemoryTableReader src;
    src.add({u"tbl_Notlar"_s,
             {{u"NotID"_s, T::Integer, true},
              {u"NotTarihi"_s, T::DateTime},
              {u"NotBaslik"_s, T::Text},
              {u"NotIcerik"_s, T::Memo}},
             {{1, day(2004, 3, 15), u"Namaz vakitleri"_s, rtfSample(u"richedit_turkce.rtf"_s)},
              {2, day(1999, 12, 31), u"  Besmele  "_s, rtfSample(u"richedit_arapca.rtf"_s)},
              {5, QVariant(), QVariant(), u" "_s},
              {7, day(2010, 6, 1, 14, 30, 15), u"Yapıştırılan"_s,
               rtfSample(u"richedit_yapistirma.rtf"_s)},
              {9, day(2011, 1, 2), u"Kısa"_s, rtfSample(u"richedit_kisa.rtf"_s)}}});
    return src;
}

}  // namespace lumora::jetimport::testing
