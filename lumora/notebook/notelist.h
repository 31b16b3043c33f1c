#pragma once

#include "db/result.h"
#include "notebook/notestore.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lumora::notebook {

class NoteDialogs;
class NoteSession;

// What the notes list does: list every stored note (row 0 is the heading),
// open the note of a row into the notebook, delete the note of a row.
class NoteList {
  public:
    NoteList(NoteSession& session, NoteDialogs& dialogs);

    // notlistele: the heading and one line per note, in the database's order.
    // On an error the list holds the heading alone.
    Result<bool> notlistele();
    const QStringList& lines() const { return lines_; }
    bool hasNotes() const { return lines_.size() > 1; }

    // Opens the note of `row` into the notebook. True when the list window
    // is to close (also when the note was not found); false when nothing
    // happened. Only the popup entry tells the reader that no row is chosen.
    bool open(int row, bool fromPopup);
    // Deletes the note of `row` after asking; the list is then rebuilt.
    void remove(int row);

    // Writes the notes of `rows` (row 0 and rows out of range left out) as
    // one HTML, PDF or ODF file the reader names; with `all`, every listed
    // note. A failed write says so.
    void exportNotes(const QList<int>& rows, bool all);
    // Takes a rich-text file the reader chooses in as a new note, titled as
    // the reader answers (the file's name offered); true when the note was
    // added and the list rebuilt.
    bool importRtf();

    // The plain text of a stored body.
    static QString plainText(const QString& body);

  private:
    bool isNoteRow(int row) const { return row > 0 && row < lines_.size(); }
    Result<std::vector<Note>> notesOf(const QList<int>& rows);
    void error(const QString& title, const QString& text);

    NoteSession& session_;
    NoteDialogs& dialogs_;
    QStringList lines_;
};

}  // namespace lumora::notebook
