#pragma once

#include "db/result.h"

#include <QString>

struct sqlite3;

// The one place where a failure of the database engine becomes what the
// reader is told: a Turkish sentence for its cause, then, on a line of its
// own and marked as technical, the engine's own words ("Ayrıntı: …").
namespace lumora::db {

// The sentence for an SQLite result code, primary or extended, about
// `subject`: the file as the message names it ("Kitaplık dosyası",
// "notlar.nd dosyası"), at the start of the sentence.
QString failureSentence(int resultCode, const QString& subject);

// "Ayrıntı: " + detail.
QString detailLine(const QString& detail);

// The sentence, then the detail line (left out when there is no detail).
QString failureMessage(int resultCode, const QString& subject, const QString& detail);
Error failure(int resultCode, const QString& subject, const QString& detail);

// The engine's own words for a failure on `db`: its message and the code.
QString engineDetail(sqlite3* db, int resultCode);

// `message` with one more Turkish sentence after its Turkish part, before
// its detail line.
QString withSentence(const QString& message, const QString& sentence);
Error withSentence(Error error, const QString& sentence);

// `message` with the detail line of `from` (a message of this form) as its
// own second line; `message` alone when `from` has none.
QString withDetailOf(const QString& message, const QString& from);

// The file's content is damaged or is no database at all (corrupt, not a
// database, cut short), as opposed to a file that cannot be reached.
bool isDamage(int resultCode);

// A failure of the file rather than of a statement: the file or a part of
// it cannot be read or written (corrupt, not a database, I/O, locked, no
// memory, no access). A plain SQL error (SQLITE_ERROR, such as a missing
// table) is not one.
bool isFileFailure(int resultCode);

}  // namespace lumora::db
