#pragma once

#include "db/result.h"
#include "notebook/notestore.h"

#include <QObject>
#include <QString>

class QTextDocument;

namespace lumora::notebook {

class NoteDialogs;

// The note open in the notebook editor and what Save, New, Open and Close
// do with it. Either a stored note (its number) or a new one (number 0).
// Nothing the reader typed is dropped without the reader's answer: a save
// that fails or is cancelled for lack of a title keeps the text and stops
// New and Close.
class NoteSession : public QObject {
    Q_OBJECT
  public:
    NoteSession(NoteStore& store, NoteDialogs& dialogs, QTextDocument& editor,
                QObject* parent = nullptr);

    // The open note's number (txt_invisible); 0 while no stored note is open.
    qint32 openNoteId() const { return id_; }
    QString caption() const { return caption_; }
    // The last save stopped: no title, the database failed, or the reader
    // would not let a table's layout go (KayitIptal).
    bool kayitIptal() const { return kayitIptal_; }
    NoteStore& store() { return store_; }

    // The editor's rich text, as it would be stored.
    QString editorRtf() const;
    // Change test of the open stored note: does the editor differ from the
    // stored body, formatting included? nullopt when the note is gone.
    Result<std::optional<bool>> changed();

    void kaydet();     // Save
    void yeni();       // New
    void kaydetSor();  // New's save step
    // Open's save step, run before the notes list shows. When it stops (no
    // title, or the database failed) the text stays unsaved in the editor
    // and kayitIptal() holds until a note replaces it.
    void acKaydetSor();
    // Whether the editor holds text whose save stopped, so opening another
    // note would drop it.
    bool unsavedKept() const { return kayitIptal_; }
    // Close: true when the window may close.
    bool kapat();

    // The notes list opens a stored note into the editor; false when no
    // note has that number.
    Result<bool> openNote(qint32 id);
    // The notes list deleted note `id`; if it is open it stays in the editor
    // as a new, unsaved note.
    void detach(qint32 id);

  signals:
    void captionChanged(const QString& caption);

  private:
    void setOpenNote(qint32 id, const QString& caption);
    bool differsFrom(const Note& note) const;
    void saveNew();
    void failed(const Error& error);

    NoteStore& store_;
    NoteDialogs& dialogs_;
    QTextDocument& editor_;
    qint32 id_ = 0;
    QString caption_;
    bool kayitIptal_ = false;
    bool saveFailed_ = false;
};

}  // namespace lumora::notebook
