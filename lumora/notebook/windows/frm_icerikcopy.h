#pragma once

#include "notebook/formatbuttons.h"
#include "notebook/notestore.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QToolBar;
class QTextDocument;

namespace lumora::notebook {

class NoteDialogs;
class NoteSession;
class PrinterAccess;
class RichTextEdit;

// The notebook, "Not Defteri": a top-level rich-text editor for the
// reader's notes, with its toolbar (one action per button key), menus, the
// size popup mnu_yazi and printing. Save, New, Open and Close are the note
// session's; this window shows their result.
//
// The main window uses two calls:
//   frm_IcerikCopy::showNotebook(this);                        // "not"
//   frm_IcerikCopy::showNotebook(this)->pasteFromClipboard();  // "paste"
// When the main window is about to close, the notebook closes first (asking
// about unsaved work); if the reader keeps it open, the main window stays.
class frm_IcerikCopy : public QMainWindow {
    Q_OBJECT
  public:
    // Shows the notebook of `mainWindow`, loading it on first use (notes in
    // NoteStore::defaultPath()); it stays loaded until the reader closes it.
    static frm_IcerikCopy* showNotebook(QWidget* mainWindow);
    // The loaded notebook of `mainWindow`, or nullptr.
    static frm_IcerikCopy* notebookOf(QWidget* mainWindow);
    // Closes the notebook of `mainWindow`, asking about unsaved work; false
    // when the reader keeps it open.
    static bool closeNotebook(QWidget* mainWindow);

    // Where the program keeps the notebook's place between starts: `restore`
    // gives the place to open at (nothing: the designed place), `keep` is
    // told the place as the notebook closes. Unset, nothing is kept.
    struct PlaceStore {
        std::function<std::optional<QRect>()> restore;
        std::function<void(const QRect& geometry)> keep;
    };
    static void setPlaceStore(PlaceStore store);

    // Dialogs and printers may be stand-ins (tests); null means the real ones.
    explicit frm_IcerikCopy(const QString& notesFile, QWidget* mainWindow = nullptr,
                            NoteDialogs* dialogs = nullptr, PrinterAccess* printers = nullptr);
    ~frm_IcerikCopy() override;

    // Load on first call (open the notes database, place the window), then
    // show, raise and activate.
    void showNotebook();
    // The clipboard's rich text (else HTML, else plain text) replaces the
    // editor's selection.
    void pasteFromClipboard();

    NoteStore& con2() { return con2_; }
    NoteSession& session() { return *session_; }
    RichTextEdit* editor() const { return txt_Icerik; }
    QToolBar* toolbar() const { return Toolbar1; }
    // The toolbar action of a button key ("new", ..., "siyah").
    QAction* button(const QString& key) const { return keys_.value(key); }
    QMenu* sizeMenu() const { return mnu_yazi; }
    bool ctrlVBasildi() const { return CtrlVBasildi; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void offerJetConversion();
    void buildToolbar();
    void buildMenus();
    void place();
    void Toolbar1_ButtonClick(const QString& key);
    void mnu_Ac_Click();
    void mnu_Kes_Click();
    void mnu_Kopyala_Click();
    void mnu_Yapistir_Click();
    void mnu_Yazdir_Click();
    void quickPrint();
    bool printerMissing();
    std::unique_ptr<QTextDocument> printDocument() const;
    void FormatDugmeleri();
    void txt_Icerik_SelChange();
    void enablePasteIfClipboardHasText();
    void showFormatButtons();
    void setBaseFontSize(qreal points);

    QPointer<QWidget> mainWindow_;
    NoteStore con2_;
    std::unique_ptr<NoteDialogs> ownDialogs_;
    NoteDialogs* dialogs_;
    std::unique_ptr<PrinterAccess> ownPrinters_;
    PrinterAccess* printers_;
    RichTextEdit* txt_Icerik;
    NoteSession* session_;
    FormatButtons buttons_;
    QToolBar* Toolbar1 = nullptr;
    QHash<QString, QAction*> keys_;
    QAction* mnu_Kes = nullptr;
    QAction* mnu_Kopyala = nullptr;
    QAction* mnu_Yapistir = nullptr;
    QMenu* mnu_yazi = nullptr;
    bool CtrlVBasildi = false;
    bool loaded_ = false;
};

}  // namespace lumora::notebook
