/*
 * Brings an old Jet file into a target file in three steps: open the source, plan from what it
 * holds, then write. The plan supplies the default target and the list of skipped tables, and the
 * importer is given the same reader and plan. A failure in a step ends the command before the next
 * one starts.
 */
#include "lumora-cli/clicommand.h"

#include "jetimport/importplan.h"
#include "jetimport/jetimporter.h"
#include "jetimport/mdbtablereader.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

using namespace lumora::jetimport;

// Imports a library or notes file of the old Jet format into the program
// folder (kitaplar.nd or Notlar/notlar.nd, by what the file holds) or into
// the file given with --target. The earlier file is kept as <name>.bak.
// Exit codes: 0 done, 1 the target could not be written, 2 bad source.
int runImportJet(lumora::cli::Context& ctx) {
    QString source, target;
    // A working copy, because the loop consumes the list.
    QStringList args = ctx.args;
    // An argument that fits nowhere, such as a second source or an unknown option, empties the
    // list to end the loop and sets target to "-", which the check below turns into a usage error.
    // A literal "--target -" is refused the same way. If --target is repeated, the last one
    // counts.
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        // A --target in last place has no value, fails this test and the next, and so ends in the
        // error branch.
        if (arg == u"--target" && !args.isEmpty())
            target = args.takeFirst();
        else if (source.isEmpty() && !arg.startsWith(u"--"))
            source = arg;
        else
            source.clear(), args.clear(), target = u"-"_s;
    }
    if (source.isEmpty() || target == u"-")
        return lumora::cli::usageError(ctx, u"Kaynak dosya eksik ya da argümanlar yanlış."_s);

    auto reader = MdbTableReader::open(source);
    if (!reader) {
        ctx.err << reader.error().message << Qt::endl;
        return 2;
    }
    auto plan = planImport(**reader);
    if (!plan) {
        ctx.err << QDir::toNativeSeparators(source) << u": "_s << plan.error().message << Qt::endl;
        return 2;
    }
    // This has to wait for the plan, since the default path depends on the kind of content found.
    if (target.isEmpty()) target = defaultTarget(plan->kind, ctx.folder);

    JetImporter importer(**reader, *plan);
    auto done = importer.writeTo(target);
    if (!done) {
        ctx.err << done.error().message << Qt::endl;
        // A failure at this stage can still lie with the source, so the importer is asked which
        // side failed before the exit code is chosen.
        return importer.sourceFailed() ? 2 : 1;
    }
    ctx.out << (done->kind == JetKind::Library ? u"Kitaplık aktarıldı: "_s
                                               : u"Notlar aktarıldı: "_s)
            << QDir::toNativeSeparators(done->target) << u'\n';
    for (const TableCount& t : done->tables)
        ctx.out << u"  "_s << t.table << u": "_s << t.rows << u" satır\n"_s;
    if (!done->backup.isEmpty())
        ctx.out << u"Önceki dosya saklandı: "_s << QDir::toNativeSeparators(done->backup) << u'\n';
    if (!plan->skipped.isEmpty())
        ctx.out << u"Aktarılmayan tablolar: "_s << plan->skipped.join(u", "_s) << u'\n';
    ctx.out.flush();
    return 0;
}

// The command registers itself while this constant is being initialised.
const bool registered = lumora::cli::registerCommand(
    {u"import-jet"_s, u"KAYNAK.nd [--target DOSYA]"_s,
     u"Eski Jet biçimindeki bir kitaplığı ya da not dosyasını aktarır."_s,
     u"KAYNAK.nd'yi programın klasörüne (kitaplar.nd ya da Notlar/notlar.nd, dosyanın\n"
     "içeriğine göre) ya da --target ile verilen dosyaya aktarır; önceki dosya\n"
     "<ad>.bak olarak saklanır. Hedef yazılamazsa 1, kaynak okunamazsa 2 ile çıkar.\n\n"
     "Seçenekler:\n"
     "  --target DOSYA  Aktarılacak dosya.\n"_s,
     runImportJet});

}  // namespace
