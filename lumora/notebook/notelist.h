#pragma once

#include "db/result.h"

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

    // The plain text of a stored body.
    static QString plainText(const QString& body);

  private:
    bool isNoteRow(int row) const { return row > 0 && row < lines_.size(); }
    void error(const QString& title, const QString& text);

    NoteSession& session_;
    NoteDialogs& dialogs_;
    QStringList lines_;
};

}  // namespace lumora::notebook
