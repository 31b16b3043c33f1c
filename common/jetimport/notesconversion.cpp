/*
 * Turns a Jet notes file into the program's own format under the same path, and words the question
 * put before that and the report after it. Opening, planning, the check of the kind and writing
 * follow one another, and the first one to fail ends the work with its error.
 */
#include "jetimport/notesconversion.h"

#include "jetimport/importplan.h"
#include "jetimport/jetimporter.h"
#include "jetimport/mdbtablereader.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace lumora::jetimport {

Result<NotesConversion> convertNotesInPlace(const QString& path) {
    auto reader = MdbTableReader::open(path);
    if (!reader) return reader.error();
    auto plan = planImport(**reader);
    if (!plan) return plan.error();
    // Checked before the importer exists, so a Jet file of another kind is refused before writeTo
    // is given its path.
    if (plan->kind != JetKind::Notes)
        return Error{
            u"%1 bir not dosyası değil; dönüştürülmedi."_s.arg(QDir::toNativeSeparators(path))};
    JetImporter importer(**reader, *plan);
    auto done = importer.writeTo(path);
    if (!done) return done.error();
    // The reported count is that of the first imported table alone; front() needs a list that is
    // not empty.
    return NotesConversion{done->backup, done->tables.front().rows};
}

QString notesConversionQuestion(const QString& path) {
    return u"%1 eski (Access/Jet) biçimde kaydedilmiş bir not dosyası.\n\nNotlarınız "
           "Lumora'nın biçimine aktarılsın mı? Eski dosya silinmez, yanına .bak uzantısıyla "
           "saklanır."_s.arg(QDir::toNativeSeparators(path));
}

QString notesConversionDone(const NotesConversion& done) {
    return u"%1 not aktarıldı. Eski dosya %2 adıyla saklandı."_s.arg(
        QString::number(done.notes), QDir::toNativeSeparators(done.backup));
}

}  // namespace lumora::jetimport
