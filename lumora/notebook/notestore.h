#pragma once

#include "db/connection.h"
#include "db/result.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace lumora::notebook {

// One row of tbl_Notlar.
struct Note {
    qint32 id = 0;
    QDate date;
    QString title;  // as typed, blanks included
    QString body;   // rich text, or " " for an empty note
};

// Creates the notes database at `path` when it is missing: its folder, the
// file and the table tbl_Notlar (NotID, NotTarihi, NotBaslik, NotIcerik).
// An existing database with the table is left as it is.
Result<void> ensureNotesDatabase(const QString& path);

// The notebook's connection to the notes database (con2). It opens on
// first use, creating what is missing; every write is one transaction, and
// every failure comes back as a Turkish message with nothing half-written.
// Note numbers are 32-bit.
class NoteStore {
  public:
    explicit NoteStore(QString path);

    // Notlar/notlar.nd in the program folder.
    static QString defaultPath();

    QString path() const { return path_; }
    Result<void> open();
    void close();
    bool isOpen() const { return con_ != nullptr; }

    // The note, or nullopt when no row has this number.
    Result<std::optional<Note>> note(qint32 id);
    // Every note, in the order the database returns them.
    Result<std::vector<Note>> all();
    // Adds a note dated `date` and returns its number.
    Result<qint32> insert(const QDate& date, const QString& title, const QString& body);
    // Rewrites the body of a note; an error when the note is gone.
    Result<void> updateBody(qint32 id, const QString& body);
    Result<void> remove(qint32 id);

    // A note body as stored: the rich text trimmed, " " when that is empty.
    static QString storedBody(const QString& rtf);

  private:
    Result<db::Connection*> connection();
    Error failure(const QString& what, const Error& why) const;

    QString path_;
    db::ConnectionPtr con_;
};

}  // namespace lumora::notebook
