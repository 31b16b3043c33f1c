/*
 * Runs the notebook window by building an editor, a toolbar and menus around one note session and
 * turning clicks, shortcuts and filtered events into calls on them. The static calls find a main
 * window's notebook in a shared list of loaded windows, and a shared place store remembers where
 * the window stood. Toolbar and menu commands act on the editor or the session. Selection, key and
 * mouse events bring the buttons back in line with the text under the caret. The editor must exist
 * before the session, and the toolbar before the menus.
 */
#include "notebook/windows/frm_icerikcopy.h"

#include "notebook/notelist.h"
#include "notebook/notesession.h"
#include "notebook/richclipboard.h"
#include "notebook/windows/frm_notlist.h"
#include "notebook/windows/messageboxdialogs.h"
#include "notebook/windows/richtextedit.h"
#include "notebook/windows/systemprinters.h"
#include "ui/icons.h"
#include "ui/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolBar>

#ifdef LUMORA_WITH_LIBMDB
#include "jetimport/notesconversion.h"
#endif

using namespace Qt::StringLiterals;

namespace lumora::notebook {

namespace {

// One toolbar button. The key serves as icon name, object name and the string Toolbar1_ButtonClick
// compares, so renaming one means changing every place that looks it up. It is read as Latin-1,
// the tip as UTF-8.
struct ButtonKey {
    const char* key;
    const char* tip;
    // Makes the action checkable. The buttons set so here are the ones whose checked state
    // showFormatButtons sets.
    bool twoState;
    bool separatorBefore;
};

// The toolbar in order, separators between the groups.
constexpr ButtonKey toolbarKeys[] = {
    {"new", "Yeni", false, false},      {"open", "Aç", false, false},
    {"save", "Kaydet", false, false},   {"cut", "Kes", false, true},
    {"copy", "Kopyala", false, false},  {"paste", "Yapıştır", false, false},
    {"print", "Yazdır", false, true},   {"bold", "Kalın", true, true},
    {"italic", "İtalik", true, false},  {"underline", "Altı Çizili", true, false},
    {"kirmizi", "Kırmızı", true, true}, {"mavi", "Mavi", true, false},
    {"yesil", "Yeşil", true, false},    {"siyah", "Siyah", true, false},
};

// In points. Checked where the popup's smaller step is taken, not in setBaseFontSize itself.
constexpr qreal smallestFontSize = 2;

// Every loaded notebook. They are top-level windows without a parent, so a
// main window finds its own here rather than among its children.
QList<QPointer<frm_IcerikCopy>>& notebooks() {
    // A QPointer turns null when its window is deleted, so the list never holds a dangling
    // pointer. The constructor sweeps the null entries out before adding a new one.
    static QList<QPointer<frm_IcerikCopy>> all;
    return all;
}

}  // namespace

namespace {
// A function-local static is built on first use, so setPlaceStore does not depend on the order in
// which other statics are initialised.
frm_IcerikCopy::PlaceStore& placeStore() {
    static frm_IcerikCopy::PlaceStore store;
    return store;
}
}  // namespace

// Replaces both functions for all notebooks at once. They are read when a window is first placed
// and when it closes, so a store set later than the first showing still gets the closing place.
void frm_IcerikCopy::setPlaceStore(PlaceStore store) {
    placeStore() = std::move(store);
}

frm_IcerikCopy* frm_IcerikCopy::notebookOf(QWidget* mainWindow) {
    // Without this check a null argument would match a notebook that was built without a main
    // window.
    if (!mainWindow) return nullptr;
    for (const QPointer<frm_IcerikCopy>& notebook : notebooks())
        if (notebook && notebook->mainWindow_ == mainWindow) return notebook;
    return nullptr;
}

// Nobody holds the new window by an owning pointer: WA_DeleteOnClose frees it, so callers should
// not keep the returned pointer past a close.
frm_IcerikCopy* frm_IcerikCopy::showNotebook(QWidget* mainWindow) {
    frm_IcerikCopy* notebook = notebookOf(mainWindow);
    if (!notebook) notebook = new frm_IcerikCopy(NoteStore::defaultPath(), mainWindow);
    notebook->showNotebook();
    return notebook;
}

bool frm_IcerikCopy::closeNotebook(QWidget* mainWindow) {
    frm_IcerikCopy* notebook = notebookOf(mainWindow);
    // True also when there is no notebook. close() returns false when closeEvent ignores the
    // event, which is how the reader's refusal gets back here.
    return !notebook || notebook->close();
}

// The order matters: the session takes references to the dialogs and to the editor's document, so
// both come first; the menus switch off a toolbar action; and the last call touches toolbar and
// menu actions alike.
frm_IcerikCopy::frm_IcerikCopy(const QString& notesFile, QWidget* mainWindow, NoteDialogs* dialogs,
                               PrinterAccess* printers)
    : QMainWindow(nullptr, Qt::Window), mainWindow_(mainWindow), con2_(notesFile) {
    // A window of its own beside the main window, with its own task bar
    // entry: no parent, so no transient parent that would keep it in front.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(u"frm_IcerikCopy"_s);
    notebooks().removeAll(nullptr);
    notebooks().append(this);
    // With no parent, Qt would not delete this window along with the main window, so the signal
    // does it. Having this as context drops the connection if the notebook goes first.
    if (mainWindow) connect(mainWindow, &QObject::destroyed, this, [this] { delete this; });
    // Dialogs and printers passed in are not owned and must outlive the window. The ones made here
    // are held by the unique_ptr members.
    if (!dialogs) {
        ownDialogs_ = std::make_unique<MessageBoxDialogs>(this);
        dialogs = ownDialogs_.get();
    }
    dialogs_ = dialogs;
    if (!printers) {
        ownPrinters_ = std::make_unique<SystemPrinters>();
        printers = ownPrinters_.get();
    }
    printers_ = printers;

    txt_Icerik = new RichTextEdit(this);
    txt_Icerik->setObjectName(u"txt_Icerik"_s);
    txt_Icerik->setAcceptRichText(true);
    txt_Icerik->setContextMenuPolicy(Qt::NoContextMenu);  // the right button shows mnu_yazi
    setBaseFontSize(RichTextEdit::normalSize);
    setCentralWidget(txt_Icerik);

    session_ = new NoteSession(con2_, *dialogs_, *txt_Icerik->document(), this);
    setWindowTitle(session_->caption());
    connect(session_, &NoteSession::captionChanged, this, &QWidget::setWindowTitle);

    buildToolbar();
    buildMenus();

    // Both are needed, because key presses arrive at the text edit itself while mouse presses
    // arrive at its viewport.
    txt_Icerik->installEventFilter(this);
    txt_Icerik->viewport()->installEventFilter(this);
    if (mainWindow) mainWindow->installEventFilter(this);  // its closing closes the notebook first
    connect(txt_Icerik, &QTextEdit::selectionChanged, this, &frm_IcerikCopy::txt_Icerik_SelChange);
    // Moving the caret with nothing selected changes no selection, yet the format under it may
    // differ, so the buttons must follow this signal too.
    connect(txt_Icerik, &QTextEdit::cursorPositionChanged, this,
            &frm_IcerikCopy::txt_Icerik_SelChange);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &frm_IcerikCopy::enablePasteIfClipboardHasText);
    // Sets the first state of the buttons, as no signal has fired yet.
    txt_Icerik_SelChange();
}

frm_IcerikCopy::~frm_IcerikCopy() = default;

void frm_IcerikCopy::buildToolbar() {
    Toolbar1 = addToolBar(u"Araç Çubuğu"_s);
    Toolbar1->setObjectName(u"Toolbar1"_s);
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    for (const ButtonKey& b : toolbarKeys) {
        const QString key = QString::fromLatin1(b.key);
        if (b.separatorBefore) Toolbar1->addSeparator();
        QAction* action = Toolbar1->addAction(Icons::icon(key), QString::fromUtf8(b.tip));
        action->setObjectName(key);
        action->setCheckable(b.twoState);
        // Bound to triggered, not toggled: setChecked in showFormatButtons emits only toggled, so
        // updating a button never runs its command. The key is copied into the lambda because the
        // loop variable is gone by then.
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        keys_.insert(key, action);
    }
}

void frm_IcerikCopy::buildMenus() {
    // Adds one entry whose slot runs for both click and shortcut, and returns the action so that
    // callers can keep those they later enable or disable.
    auto entry = [this](QMenu* menu, const QString& name, const QString& caption,
                        const QKeySequence& shortcut, auto&& slot) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(shortcut);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };

    QMenu* dosya = menuBar()->addMenu(u"Do&sya"_s);
    dosya->setObjectName(u"mnu_Dosya"_s);
    entry(dosya, u"mnu_Yeni"_s, u"Ye&ni"_s, QKeySequence(u"Ctrl+N"_s),
          [this] { session_->yeni(); });
    entry(dosya, u"mnu_Ac"_s, u"&Aç"_s, QKeySequence(u"Ctrl+O"_s), [this] { mnu_Ac_Click(); });
    entry(dosya, u"mnu_Kaydet"_s, u"Kayde&t"_s, QKeySequence(u"Ctrl+S"_s),
          [this] { session_->kaydet(); });
    dosya->addSeparator();
    entry(dosya, u"mnu_Yazdir"_s, u"Ya&zdır..."_s, QKeySequence(u"Ctrl+P"_s),
          [this] { mnu_Yazdir_Click(); });
    dosya->addSeparator();
    entry(dosya, u"mnu_cikis"_s, u"&Çıkış"_s, QKeySequence(), [this] { close(); });

    QMenu* duzen = menuBar()->addMenu(u"&Düzen"_s);
    duzen->setObjectName(u"mnu_Duzen"_s);
    mnu_Kes = entry(duzen, u"mnu_Kes"_s, u"Ke&s"_s, QKeySequence(u"Ctrl+X"_s),
                    [this] { mnu_Kes_Click(); });
    mnu_Kopyala = entry(duzen, u"mnu_Kopyala"_s, u"&Kopyala"_s, QKeySequence(u"Ctrl+C"_s),
                        [this] { mnu_Kopyala_Click(); });
    mnu_Yapistir = entry(duzen, u"mnu_Yapistir"_s, u"&Yapıştır"_s, QKeySequence(u"Ctrl+V"_s),
                         [this] { mnu_Yapistir_Click(); });
    mnu_Yapistir->setEnabled(false);
    // Paste starts disabled in both places until enablePasteIfClipboardHasText finds something to
    // insert. The lookup needs the action buildToolbar put in keys_; a missing key would give a
    // null pointer.
    keys_.value(u"paste"_s)->setEnabled(false);

    // The size popup, never in the menu bar.
    mnu_yazi = new QMenu(this);
    mnu_yazi->setObjectName(u"mnu_yazi"_s);
    entry(mnu_yazi, u"mnu_yBuyult"_s, u"Yazı Boyutunu Büyült"_s, QKeySequence(),
          [this] { setBaseFontSize(txt_Icerik->baseSize() + 2); });
    entry(mnu_yazi, u"mnu_yNormal"_s, u"Normal Yazı Boyutu"_s, QKeySequence(),
          [this] { setBaseFontSize(RichTextEdit::normalSize); });
    entry(mnu_yazi, u"mnu_yKucult"_s, u"Yazı Boyutunu Küçült"_s, QKeySequence(), [this] {
        // Steps by 2 points and stops at the limit: from 4 it goes to 2, while from 3 the result
        // would be 1, so the size stays 3.
        const qreal smaller = txt_Icerik->baseSize() - 2;
        if (smaller >= smallestFontSize) setBaseFontSize(smaller);
    });
}

// A kept rectangle wins. Otherwise the size follows the main window: at 96 dpi, one 1690 by 1000
// pixels gives a width of 1000 and a height of 1000 - 102 = 898, and the height never falls below
// 100. Without a main window the size is 600 by 400.
void frm_IcerikCopy::place() {
    if (placeStore().restore) {
        if (const std::optional<QRect> kept = placeStore().restore()) {
            setGeometry(*kept);
            return;
        }
    }
    const qreal dpi = logicalDpiY();
    if (mainWindow_) {
        const QRect main = mainWindow_->frameGeometry();
        move(main.width() / 5, ui::twipsToPixels(500, dpi));
        resize(qRound(main.width() / 1.69),
               qMax(ui::twipsToPixels(1500, dpi), main.height() - ui::twipsToPixels(1530, dpi)));
    } else {
        resize(ui::twipsToPixels(9000, dpi), ui::twipsToPixels(6000, dpi));
    }
}

void frm_IcerikCopy::showNotebook() {
    const bool first = !loaded_;
    if (first) {
        // Set before the dialogs below, which can run an event loop of their own, so a second call
        // arriving meanwhile does not load again.
        loaded_ = true;
        place();
    }
    show();
    // show() alone leaves a minimised window minimised.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    if (first) {
        // A database that cannot be opened now is tried again on every save;
        // the reader may go on writing meanwhile.
        offerJetConversion();
        // Comes after the conversion offer, which does nothing once the store is open, and after
        // show(), so a failure message appears over a visible window.
        auto opened = con2_.open();
        if (!opened)
            dialogs_->tell(NoteDialogs::Icon::Error, u"Not Defteri"_s,
                           opened.error().message +
                               u"\n\nYazdıklarınız kaydedilene kadar Not Defterinde kalır."_s);
    }
}

void frm_IcerikCopy::pasteFromClipboard() {
    txt_Icerik->paste();
    // The call may come from the toolbar or the main window, so typing has to be led back to the
    // editor.
    txt_Icerik->setFocus();
}

void frm_IcerikCopy::closeEvent(QCloseEvent* event) {
    // Ignoring the event makes close() return false, which closeNotebook and eventFilter rely on.
    // The store is closed only after the session agrees, since a window that stays open still
    // needs it.
    if (!session_->kapat()) {
        event->ignore();
        return;
    }
    con2_.close();
    // A maximised window hands over its normal geometry, so the next start does not open a
    // screen-sized window that is not maximised. A minimised one hands over nothing.
    if (placeStore().keep && !isMinimized())
        placeStore().keep(isMaximized() ? normalGeometry() : geometry());
    event->accept();
}

void frm_IcerikCopy::Toolbar1_ButtonClick(const QString& key) {
    // textCursor() returns a copy, so the changed cursor has to be set back on the editor.
    QTextCursor cursor = txt_Icerik->textCursor();
    auto format = [&](auto which) {
        buttons_.toggle(cursor, which);
        txt_Icerik->setTextCursor(cursor);
        // With nothing selected there is no text to reformat; setting the current format makes the
        // next typed characters take it.
        if (!cursor.hasSelection()) txt_Icerik->setCurrentCharFormat(cursor.charFormat());
    };
    if (key == u"new")
        session_->yeni();
    else if (key == u"open")
        mnu_Ac_Click();
    else if (key == u"save")
        session_->kaydet();
    else if (key == u"cut") {
        mnu_Kes_Click();
        // The menu entry comes back when txt_Icerik_SelChange next runs with a selection.
        mnu_Kes->setEnabled(false);
    } else if (key == u"copy") {
        mnu_Kopyala_Click();
        mnu_Kopyala->setEnabled(false);
    } else if (key == u"paste")
        pasteFromClipboard();
    else if (key == u"print")
        quickPrint();
    else if (key == u"bold")
        format(FormatButtons::Bold);
    else if (key == u"italic")
        format(FormatButtons::Italic);
    else if (key == u"underline")
        format(FormatButtons::Underline);
    else if (key == u"kirmizi")
        format(FormatButtons::Kirmizi);
    else if (key == u"mavi")
        format(FormatButtons::Mavi);
    else if (key == u"yesil")
        format(FormatButtons::Yesil);
    else if (key == u"siyah")
        format(FormatButtons::Siyah);
    // A click has already flipped a checkable action by itself, so the buttons are set again from
    // what the text really has.
    FormatDugmeleri();
}

// A notes file of the old Windows program where ours belongs: offer to
// convert it (the original is kept as a backup) instead of failing on it.
void frm_IcerikCopy::offerJetConversion() {
#ifdef LUMORA_WITH_LIBMDB
    const QString path = con2_.path();
    // An open store is already usable and must not have its file replaced beneath it; a file of
    // another kind needs no conversion.
    if (con2_.isOpen() || !jetimport::isJetFile(path)) return;
    // Refusing leaves the file as it is, and the caller carries on with it. The offer returns the
    // next time the list is opened.
    if (!dialogs_->askYesNo(NoteDialogs::Icon::Question, u"Not Defteri"_s,
                            jetimport::notesConversionQuestion(path)))
        return;
    auto done = jetimport::convertNotesInPlace(path);
    dialogs_->tell(done ? NoteDialogs::Icon::Information : NoteDialogs::Icon::Error,
                   u"Not Defteri"_s,
                   done ? jetimport::notesConversionDone(*done) : done.error().message);
#endif
}

void frm_IcerikCopy::mnu_Ac_Click() {
    offerJetConversion();
    // The list is shown even when that save stopped; opening a note then
    // asks before it replaces the unsaved text.
    session_->acKaydetSor();
    // Declared before the window, which keeps a reference to it: locals are destroyed in reverse
    // order, so the list outlives its window.
    NoteList list(*session_, *dialogs_);
    frm_NotList window(list, *dialogs_, this, mainWindow_);
    window.exec();
    txt_Icerik->applyShownSizes();  // an opened note shows at the chosen size
}

void frm_IcerikCopy::mnu_Kes_Click() {
    // The toolbar's cut button can be enabled with nothing selected, so the check is made here as
    // well.
    if (txt_Icerik->textCursor().hasSelection()) txt_Icerik->cut();
    txt_Icerik->setFocus();
}

void frm_IcerikCopy::mnu_Kopyala_Click() {
    if (txt_Icerik->textCursor().hasSelection()) txt_Icerik->copy();
}

void frm_IcerikCopy::mnu_Yapistir_Click() {
    if (!CtrlVBasildi) pasteFromClipboard();
}

// Tells the reader itself, so a caller only has to return when this gives true.
bool frm_IcerikCopy::printerMissing() {
    if (printers_->hasPrinter()) return false;
    dialogs_->tell(NoteDialogs::Icon::Error, u"Yazıcı Hatası"_s, u"Yazıcı algılanamadı!"_s);
    return true;
}

// Gives the selection if there is one, else the whole note. The result is a separate document
// owned by the caller, so laying it out for paper leaves the one in the editor untouched.
std::unique_ptr<QTextDocument> frm_IcerikCopy::printDocument() const {
    const QTextCursor cursor = txt_Icerik->textCursor();
    if (cursor.hasSelection()) return RichClipboard::selectionDocument(cursor);
    return std::unique_ptr<QTextDocument>(txt_Icerik->document()->clone());
}

void frm_IcerikCopy::quickPrint() {
    if (printerMissing()) return;
    // The temporary document lives until the end of this statement, so the printing call must be
    // done with it when it returns.
    printers_->printQuick(*printDocument());
}

void frm_IcerikCopy::mnu_Yazdir_Click() {
    if (printerMissing()) return;
    // Cancelling the dialog prints nothing and says nothing.
    printers_->printWithDialog(*printDocument(), txt_Icerik->textCursor().hasSelection(), this);
}

// Only copies the state held in buttons_ to the toolbar. Call refresh or selectionChanged on
// buttons_ first, or the old state is shown.
void frm_IcerikCopy::showFormatButtons() {
    keys_.value(u"bold"_s)->setChecked(buttons_.pressed(FormatButtons::Bold));
    keys_.value(u"italic"_s)->setChecked(buttons_.pressed(FormatButtons::Italic));
    keys_.value(u"underline"_s)->setChecked(buttons_.pressed(FormatButtons::Underline));
    keys_.value(u"kirmizi"_s)->setChecked(buttons_.pressed(FormatButtons::Kirmizi));
    keys_.value(u"mavi"_s)->setChecked(buttons_.pressed(FormatButtons::Mavi));
    keys_.value(u"yesil"_s)->setChecked(buttons_.pressed(FormatButtons::Yesil));
    keys_.value(u"siyah"_s)->setChecked(buttons_.pressed(FormatButtons::Siyah));
}

void frm_IcerikCopy::FormatDugmeleri() {
    buttons_.refresh(txt_Icerik->textCursor());
    showFormatButtons();
}

// Menu entries follow the selection both ways, while the toolbar's cut and copy are only switched
// on here. Clicking them without a selection does no harm, since their handlers check for one.
void frm_IcerikCopy::txt_Icerik_SelChange() {
    const QTextCursor cursor = txt_Icerik->textCursor();
    const bool selected = cursor.hasSelection();
    if (selected) {
        keys_.value(u"cut"_s)->setEnabled(true);
        keys_.value(u"copy"_s)->setEnabled(true);
    }
    mnu_Kes->setEnabled(selected);
    mnu_Kopyala->setEnabled(selected);
    buttons_.selectionChanged(cursor);
    showFormatButtons();
    enablePasteIfClipboardHasText();
}

// Only ever enables: once paste is on, a clipboard without usable content does not switch it off.
void frm_IcerikCopy::enablePasteIfClipboardHasText() {
    if (RichClipboard::canInsert(QGuiApplication::clipboard()->mimeData())) {
        keys_.value(u"paste"_s)->setEnabled(true);
        mnu_Yapistir->setEnabled(true);
    }
}

// The size popup changes how large the whole note shows, runs with sizes
// of their own included; the note keeps its sizes.
void frm_IcerikCopy::setBaseFontSize(qreal points) {
    txt_Icerik->setBaseSize(points);
}

bool frm_IcerikCopy::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the close event from the main window, and ignoring it makes that
    // window's close() report false. A hidden notebook does not hold the main window up.
    if (watched == mainWindow_ && event->type() == QEvent::Close) {
        // The main window stays while the notebook keeps unsaved work open.
        if (isVisible() && !close()) {
            event->ignore();
            return true;
        }
        return false;
    }
    switch (event->type()) {
        case QEvent::KeyPress:
            if (watched == txt_Icerik) {
                const auto* key = static_cast<QKeyEvent*>(event);
                // The modifiers are compared as a whole, so Ctrl+Shift+V does not count. Every
                // other key press in the editor sets the flag back to false.
                CtrlVBasildi = key->key() == Qt::Key_V && key->modifiers() == Qt::ControlModifier;
                FormatDugmeleri();
            }
            break;
        case QEvent::KeyRelease:
            // The filter runs before the editor handles a press, so the refresh on press still
            // sees the old text; the one on release sees the result.
            if (watched == txt_Icerik) FormatDugmeleri();
            break;
        case QEvent::MouseButtonPress:
            if (watched == txt_Icerik->viewport()) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() == Qt::RightButton) {
                    mnu_yazi->popup(mouse->globalPosition().toPoint());
                    FormatDugmeleri();
                    // Swallowing the press keeps the caret and the selection where they are.
                    // popup() returns at once, without waiting for a choice.
                    return true;
                }
                FormatDugmeleri();
            }
            break;
        case QEvent::MouseButtonRelease:
            if (watched == txt_Icerik->viewport()) FormatDugmeleri();
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace lumora::notebook
