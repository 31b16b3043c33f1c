/*
 * Fills a library with a small fixed set of authors, books, topics and scripts, then writes the
 * page assets into its folder.
 */
#pragma once

#include "support/fixturelibrary.h"

namespace lumora::testwindows {

using namespace Qt::StringLiterals;

// Authors: 1 Nurdemli (books 10 and 35), 2 "istanbul ılık" (books 12 and 13,
// 13 with an apostrophe), 3 without books.
inline void fillLibrary(testsupport::FixtureLibrary& lib) {
    // A topic's id is its book's id and a running digit: 351 is the first topic of book 35. Topic
    // 132 has no text at all, and the title of 101 has spaces around it.
    lib.author(1, u"Nurdemli"_s)
        .author(2, u"istanbul ılık"_s)
        .author(3, u"Başka Yazar"_s)
        .book(10, 1, u"RİSALE"_s, 1)
        .book(35, 1, u"GİZLİ KİTAP"_s, 2)
        .book(12, 2, u"KUR'AN (Kuran Sırası)"_s, 2)
        .book(13, 2, u"ALLAH'IN İSİMLERİ"_s, 1)
        .topic(101, 10, u"  BİRİNCİ KONU  "_s, u"<P>Birinci konunun metni.</P>"_s)
        .topic(102, 10, u"İKİNCİ KONU"_s, u"<P>İkinci konunun metni.</P>"_s)
        .topic(351, 35, u"GİZLİ KONU"_s, u"<P>Gizli kitabın konusu.</P>"_s)
        .topic(121, 12, u"FATİHA"_s, u"<P>Fatiha metni.</P>"_s)
        .topic(131, 13, u"ESMA"_s, u"<P>Esma metni.</P>"_s)
        .topic(testsupport::FixtureTopic(132, 13, u"METİNSİZ"_s, std::nullopt))
        .scripts(u"<!-- betik -->"_s);
    testsupport::FixtureLibrary::writePageAssets(lib.folder());
}

}  // namespace lumora::testwindows
