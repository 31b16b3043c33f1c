/*
 * Shows the stored notes as lines in a small modal window and passes the reader's choices to the
 * note list as row numbers. The constructor builds the box and popup, loads the lines and reports
 * a failure or an empty list before the window appears. Rows in the box match the lines of the
 * note list one to one, so the box is refilled whenever those lines change. Opening a note ends
 * the dialog; the other commands leave it open.
 */
#include "notebook/windows/frm_notlist.h"

#include "notebook/notedialogs.h"
#include "notebook/notelist.h"
#include "ui/twips.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace lumora::notebook {

// Keeps references to the list and the dialogs, so both must outlive the window. A null main
// window is allowed and leaves the placing to the system.
frm_NotList::frm_NotList(NoteList& list, NoteDialogs& dialogs, QWidget* notebook,
                         QWidget* mainWindow)
    : QDialog(notebook, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint),
      notes_(list),
      dialogs_(dialogs) {
    setObjectName(u"frm_NotList"_s);
    setWindowTitle(u"Notlar Litesi"_s);
    setModal(true);
    const qreal dpi = logicalDpiY();
    // At 96 dpi 15 twips make a pixel, so the window is 509 by 205 pixels and the box 505 wide at
    // 2, leaving 2 pixels on either side.
    setFixedSize(ui::twipsToPixels(7635, dpi), ui::twipsToPixels(3075, dpi));

    lst_Notlar = new QListWidget(this);
    lst_Notlar->setObjectName(u"lst_Notlar"_s);
    lst_Notlar->setGeometry(ui::twipsToPixels(30, dpi), ui::twipsToPixels(30, dpi),
                            ui::twipsToPixels(7575, dpi), ui::twipsToPixels(2985, dpi));
    QFont fixed(u"Courier New"_s, 9);
    // If Courier New is not installed, the hint asks for another typewriter face, as the columns
    // line up only when all characters are equally wide.
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    lst_Notlar->setFont(fixed);
    // Ctrl and Shift choose several notes to take out; a click still chooses one.
    lst_Notlar->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lst_Notlar->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Right clicks arrive at the viewport and keys at the list widget, so the filter watches both.
    lst_Notlar->viewport()->installEventFilter(this);
    lst_Notlar->installEventFilter(this);
    connect(lst_Notlar, &QListWidget::itemDoubleClicked, this, [this] { open(false); });

    PopUp = new QMenu(this);
    PopUp->setObjectName(u"PopUp"_s);
    QAction* ac = PopUp->addAction(u"Aç"_s);
    ac->setObjectName(u"mnu_Ac"_s);
    connect(ac, &QAction::triggered, this, [this] { open(true); });
    QAction* sil = PopUp->addAction(u"Sil"_s);
    sil->setObjectName(u"mnu_Sil"_s);
    connect(sil, &QAction::triggered, this, [this] { mnu_Sil_Click(); });
    PopUp->addSeparator();
    QAction* secili = PopUp->addAction(u"Seçili Notları Dışa Aktar..."_s);
    secili->setObjectName(u"mnu_SeciliAktar"_s);
    connect(secili, &QAction::triggered, this,
            [this] { notes_.exportNotes(selectedRows(), false); });
    QAction* tum = PopUp->addAction(u"Tüm Notları Dışa Aktar..."_s);
    tum->setObjectName(u"mnu_TumunuAktar"_s);
    // Passes no rows; the true flag stands for all notes.
    connect(tum, &QAction::triggered, this, [this] { notes_.exportNotes({}, true); });
    QAction* al = PopUp->addAction(u"RTF Dosyasından Not Al..."_s);
    al->setObjectName(u"mnu_RtfAl"_s);
    connect(al, &QAction::triggered, this, [this] {
        // The box is refilled only when a note came in, because refilling loses the selection.
        if (notes_.importRtf()) showLines();
    });

    // Load: place, fill, and say so when there is nothing to show.
    if (mainWindow)
        move(qRound(mainWindow->frameGeometry().width() / 5.5), ui::twipsToPixels(1550, dpi));
    // The result is held until the box is filled, and a failure is reported ahead of an empty
    // list, so the reader gets one message and not two.
    auto listed = notes_.notlistele();
    showLines();
    if (!listed)
        dialogs_.tell(NoteDialogs::Icon::Error, u"Not Açma Hatası"_s, listed.error().message);
    else if (!notes_.hasNotes())
        dialogs_.tell(NoteDialogs::Icon::Error, u"Not Açma Hatası"_s,
                      u"Gösterilecek not bulunamadı!"_s);
}

// Takes the line by value because it is edited in place. A line "a", tab, "b", line break, "c"
// becomes "a b¶c", still five characters.
QString frm_NotList::shownLine(QString line) {
    line.replace(u'\n', u'\u00b6');
    line.replace(u'\t', u' ');
    return line;
}

// Adds the lines in their own order, so that a row number here is also the index the note list
// expects in open, remove and exportNotes.
void frm_NotList::showLines() {
    lst_Notlar->clear();
    for (const QString& line : notes_.lines()) lst_Notlar->addItem(shownLine(line));
}

void frm_NotList::notlistele() {
    // The result is not looked at, so a failure here shows no message, unlike in the constructor.
    notes_.notlistele();
    showLines();
}

// Returns an empty list when nothing is selected and there is no current row either.
QList<int> frm_NotList::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : lst_Notlar->selectionModel()->selectedRows())
        rows << index.row();
    // Without a selection, the line the keyboard stands on.
    if (rows.isEmpty() && lst_Notlar->currentRow() >= 0) rows << lst_Notlar->currentRow();
    return rows;
}

void frm_NotList::open(bool fromPopup) {
    // Works on the current row, which is -1 when there is none. The dialog closes only if the note
    // was really opened; otherwise the reader can choose another.
    if (notes_.open(lst_Notlar->currentRow(), fromPopup)) accept();
}

void frm_NotList::mnu_Sil_Click() {
    // A copy taken beforehand shows whether anything was removed. If not, the box is left alone,
    // since clearing it would lose the current row. Only the current row is deleted, even when
    // several are selected.
    const QStringList before = notes_.lines();
    notes_.remove(lst_Notlar->currentRow());
    if (notes_.lines() != before) showLines();
}

bool frm_NotList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lst_Notlar->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The popup acts on the line chosen before: the click selects nothing.
            PopUp->popup(mouse->globalPosition().toPoint());
            // Handled here, so the list widget never sees the press and the selection stays.
            return true;
        }
    }
    if (watched == lst_Notlar && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            open(false);
            return true;  // Enter opens a note; it never closes the list by itself
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace lumora::notebook
