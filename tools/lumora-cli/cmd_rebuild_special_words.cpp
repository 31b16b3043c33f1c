/*
 * Refuses any argument, opens the library in the context's folder, hands the connection to the
 * rebuild and prints the row count; a failed open or rebuild exits with 2.
 */
#include "library/librarydb.h"
#include "lumora-cli/clicommand.h"
#include "search/kelimekontbuilder.h"

using namespace Qt::StringLiterals;

namespace {

// Rebuilds the special-word table from the topic texts in one transaction
// and prints the number of rows written; on failure the old rows stay.
int runRebuildSpecialWords(lumora::cli::Context& ctx) {
    // Checked before the library is opened, so a mistyped call changes nothing. Only the first
    // argument is named, and its leading dash decides which of the two messages is used.
    if (!ctx.args.isEmpty()) {
        const QString& a = ctx.args.front();
        return lumora::cli::usageError(
            ctx, (a.startsWith(u'-') ? u"Bilinmeyen seçenek: "_s : u"Fazla argüman: "_s) + a);
    }
    auto con = lumora::library::openLibrary(ctx.folder);
    if (!con) {
        ctx.err << con.error().message << Qt::endl;
        return 2;
    }
    // The test below asks for an error, not for the count: a rebuild that writes no rows succeeds,
    // prints 0 and exits with 0.
    const auto rows = lumora::search::KelimeKontBuilder::rebuild(**con);
    if (!rows) {
        ctx.err << rows.error().message << u'\n' << u"Özel kelime tablosu değiştirilmedi."_s
                << Qt::endl;
        return 2;
    }
    ctx.out << rows.value() << Qt::endl;
    return 0;
}

}  // namespace

LUMORA_CLI_COMMAND(rebuild_special_words, "rebuild-special-words", "",
                   "Özel kelime tablosunu konu metinlerinden yeniden kurar.",
                   u"Düzeltme işaretli harf taşıyan her kelimeyi, okurun yazdığı biçimiyle\n"
                   "birlikte özel kelime tablosuna (tbl_KelimeKont) tek işlemde yeniden yazar\n"
                   "ve yazılan satır sayısını yazdırır. Yazılamazsa eski satırlar kalır ve\n"
                   "2 ile çıkar.\n"_s,
                   runRebuildSpecialWords);
