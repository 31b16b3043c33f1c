#pragma once

#include "db/result.h"
#include "jetimport/jetfile.h"

#include <QString>

namespace lumora::jetimport {

struct NotesConversion {
    QString backup;  // the Jet file, kept under this name
    qint64 notes = 0;
};

// Turns a notes file in the old Jet format into our notes database at the
// same path, keeping the Jet file as "<path>.bak" (or the next free backup
// name). Nothing changes when the file cannot be read, is not a notes file
// or the new file cannot be written; the error says why, in Turkish.
Result<NotesConversion> convertNotesInPlace(const QString& path);

// The question to put to the reader before converting, and the report
// after it.
QString notesConversionQuestion(const QString& path);
QString notesConversionDone(const NotesConversion& done);

}  // namespace lumora::jetimport
