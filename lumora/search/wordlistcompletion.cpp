/*
 * Extends a search's word list with the special forms stored for its entries and puts it in
 * matching order. One pass over the entries asks the one-letter question and collects the forms;
 * the forms are then appended and the list sorted by length, as the options allow. A confirmed
 * one-letter entry turns on chk_TMK in the caller's options, which also skips that sort.
 */
#include "search/wordlistcompletion.h"

#include "search/searchtext.h"
#include "text/trimspaces.h"

using namespace Qt::StringLiterals;

namespace lumora::search {

QString oneLetterTitle() {
    return u"Tek Harf Arama"_s;
}

QString oneLetterText() {
    return u"Aranacak Kelime(ler) alanına harf girdiniz.\r\n"
           "Arama işlemi Yalnız Tüm Kelime özelliği aktif olarak yapılacaktır.\r\n"
           "Devam etmek için 'OK/Tamam', işlemi durdurmak ve harfi silmek için 'Cancel/İptal' "
           "düğmesini seçin."_s;
}

CompletedWords completeWordList(db::Connection* con, const QStringList& words,
                                SearchOptions& options, const OneLetterQuestion& ask) {
    CompletedWords out;
    out.words = words;
    // Indexed by the position in the words passed in, not in out.words, which grows and is
    // reordered below.
    out.formsPerEntry.resize(size_t(words.size()));
    bool confirmed = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& entry = words.at(i);
        // A refusal leaves confirmed false, so the next one-letter entry asks again; with no ask
        // given, the answer counts as yes.
        if (!confirmed && text::trimSpaces(entry).size() == 1 && (!ask || ask())) {
            options.chk_TMK = true;
            confirmed = true;
        }
        if (!con) continue;
        auto rs = con->query(
            u"SELECT KelimeKontYazili, KelimeKontAra FROM tbl_KelimeKont "
            "WHERE KelimeKontYazili LIKE ? ORDER BY LEN(KelimeKontAra) DESC, "
            "KelimeKontID"_s,
            {entry}, db::CursorKind::ForwardOnly);
        if (!rs) continue;  // no table or no row: the entry has no forms
        for (; !rs->eof(); rs->moveNext()) {
            if (options.chk_BKD && !rs->text(0).contains(entry, Qt::CaseSensitive)) continue;
            const QString form = rs->text(1);
            out.specialForms << form;
            out.formsPerEntry[size_t(i)] << form;
        }
    }
    if (!out.specialForms.isEmpty() && !options.chk_HPI) {
        // Appended last to first: forms A, B, C join as C, B, A.
        for (qsizetype k = out.specialForms.size() - 1; k >= 0; --k)
            out.words << out.specialForms.at(k);
    }
    if (!options.chk_TMK && !options.chk_HPI) {
        // Exchange on equal lengths too: it fixes the order of equal words.
        QStringList& w = out.words;
        // Longest first, and words of equal length end up reversed: ab, cd, ef becomes cd, ab, ef,
        // then ef, ab, cd, then ef, cd, ab.
        for (qsizetype i = 0; i < w.size(); ++i)
            for (qsizetype j = i + 1; j < w.size(); ++j)
                if (w.at(j).size() >= w.at(i).size()) w.swapItemsAt(i, j);
    }
    return out;
}

}  // namespace lumora::search
