#pragma once

#include <QDialog>
#include <QPointer>

class QAction;
class QListWidget;
class QMenu;

namespace lumora::notebook {

class NoteDialogs;
class NoteList;

// "Notlar Litesi": the modal list of stored notes in a fixed-width font.
// A double click, Enter or the popup's "Aç" opens a note into the notebook
// and closes the list; the popup's "Sil" deletes one. The popup also takes
// the chosen notes, or all of them, out as one file, and takes a rich-text
// file in as a new note.
class frm_NotList : public QDialog {
    Q_OBJECT
  public:
    // Builds the list at once; with no notes it says so before it shows.
    frm_NotList(NoteList& list, NoteDialogs& dialogs, QWidget* notebook, QWidget* mainWindow);

    // Empties the list box and fills it anew.
    void notlistele();

    QListWidget* list() const { return lst_Notlar; }
    QMenu* popup() const { return PopUp; }
    // How a line shows: line breaks as "¶" and tabs as spaces, one
    // character each, so the columns stay in line.
    static QString shownLine(QString line);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void open(bool fromPopup);
    void mnu_Sil_Click();
    void showLines();
    QList<int> selectedRows() const;

    NoteList& notes_;
    NoteDialogs& dialogs_;
    QListWidget* lst_Notlar;
    QMenu* PopUp;
};

}  // namespace lumora::notebook
