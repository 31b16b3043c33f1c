#pragma once

#include "notebook/notestore.h"

#include <QDate>
#include <QString>

namespace faults {

// A notes file at `path` holding one note with `body`: the note's number,
// or 0 when it could not be made. The store is closed again on return.
inline qint32 notesWithOneNote(const QString& path, const QString& body) {
    lumora::notebook::NoteStore store(path);
    auto made = store.insert(QDate(2024, 1, 1), QStringLiteral("ilk"), body);
    return made.ok() ? *made : 0;
}

}  // namespace faults
