/*
 * Drives the notebook window and its notes list through real key presses, mouse events and
 * actions, then checks what shows on screen, what is stored and which dialogs were asked. The
 * window gets scripted dialogs and a recording printer by address, so a test sets the answers
 * first, does the step, and then takes the recorded questions. The window, the notes file and both
 * fakes are renewed around each test. The notes list opened from the notebook is modal and blocks
 * the call that opens it, so anything to be done in it must be queued beforehand.
 */
#include "db/connection.h"
#include "notebook/notelist.h"
#include "notebook/notelistline.h"
#include "notebook/notesession.h"
#include "notebook/rtfwriter.h"
#include "notebook/windows/frm_icerikcopy.h"
#include "notebook/windows/frm_notlist.h"
#include "notebook/windows/messageboxdialogs.h"
#include "notebook/windows/printeraccess.h"
#include "notebook/windows/richtextedit.h"
#include "notebook/windows/systemprinters.h"
#include "scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <functional>
#include <memory>

using namespace lumora::notebook;
using namespace Qt::StringLiterals;

namespace {

// Records what would have been printed, as "quick:" or "dialog:" and the text.
class FakePrinters : public PrinterAccess {
  public:
    // Both switches start off, so a test begins with no printer and must set present before
    // anything can be recorded.
    bool present = false;
    bool cancel = false;
    QStringList printed;

    bool hasPrinter() override { return present; }
    void printQuick(QTextDocument& doc) override { printed << u"quick:"_s + doc.toPlainText(); }
    bool printWithDialog(QTextDocument& doc, bool selection, QWidget*) override {
        // A cancelled dialog leaves before the recording line, so printed shows only what would
        // have reached paper.
        if (cancel) return false;
        // The selection flag gets its own prefix, so a test can tell that the window asked for a
        // partial print and not merely that the text was short.
        printed << (selection ? u"dialog+sel:"_s : u"dialog:"_s) + doc.toPlainText();
        return true;
    }
};

// The scripted dialogs record a message as its title and text joined by a bar. Questions and
// requests for input carry a leading question mark, as in "?Kaydet|...", so expected strings
// differ by that sign.
const QString noPrinter = u"Yazıcı Hatası|Yazıcı algılanamadı!"_s;

// A double click as the list's view receives it. (Under the offscreen
// platform a tool window never becomes active, and QTest's double click
// then does not arrive as one.)
void doubleClick(QWidget* w, QPoint pos) {
    // The second press of a double click reaches a widget as MouseButtonDblClick in place of a
    // press, hence press, release, double click, release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // A release event names the left button as its cause but must report it as no longer held,
        // so the held state is worked out separately from the button.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        // The event can live on the stack because sendEvent delivers it before returning and takes
        // no ownership; a posted event would have to be on the heap.
        QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

// Types Unicode text key by key (QTest::keyClicks takes Latin-1 only).
void typeText(QWidget* w, const QString& text) {
    // The loop goes by UTF-16 unit, so a character outside the basic plane would arrive as two
    // separate key events. The Turkish letters used here are one unit each.
    for (QChar c : text) {
        // A line break is sent as the Return key so that the editor starts a new paragraph as it
        // would for a user. Other characters carry only their text and no key code.
        if (c == u'\n')
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace

// Qt Test runs each private slot as one test, with init() before it and cleanup() after it, so no
// test may count on what another left behind. The helpers above the slots are not run by
// themselves.
class NotebookWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // The notebook holds the address of this member and of printers. init() therefore assigns
    // fresh values into the same objects, and a test may change the answers while the window is
    // open.
    ScriptedDialogs dialogs;
    FakePrinters printers;
    // Turns null when the window is destroyed, whether by a test or by itself after closing. Tests
    // wait on that to see that a close went through.
    QPointer<frm_IcerikCopy> nb;

    // The file sits in a Notlar subfolder that the tests do not create themselves.
    QString notesFile() const { return dir->path() + u"/Notlar/notlar.nd"_s; }
    RichTextEdit* editor() const { return nb->editor(); }
    // Finds an action by object name, not by caption, and gives null for an unknown name.
    QAction* act(const QString& name) const { return nb->findChild<QAction*>(name); }

    // Selects from one position up to another, leaving the caret at the second. In "kırmızı yazı"
    // select(0, 7) covers the first word, and equal positions clear the selection and only move
    // the caret.
    void select(int from, int to) {
        QTextCursor c = editor()->textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        // textCursor() hands out a copy, so the editor's selection changes only when the cursor is
        // set back.
        editor()->setTextCursor(c);
    }
    // Puts a note straight into the database through the session's connection, past the editor and
    // its questions. The fixed date makes list lines and exports predictable. Failure is told as
    // -1, because QVERIFY returns without a value and cannot be used in a function that must
    // return one.
    qint32 storeNote(const QString& title, const QString& text) {
        QTextDocument body;
        QTextCursor(&body).insertText(text);
        auto id = nb->con2().insert(QDate(2024, 6, 1), title,
                                    NoteStore::storedBody(RtfWriter::write(body)));
        return id.ok() ? *id : -1;
    }
    // Every later insert and update of a note fails, as on a database that
    // can no longer be written.
    void refuseWrites() {
        // A second connection is enough: triggers belong to the database file, so they also stop
        // writes made over the notebook's own connection. They vanish with the temporary folder.
        auto c = lumora::db::Connection::open(notesFile());
        QVERIFY(c.ok());
        // Both %1 marks take the same word, giving "create trigger no_insert before insert on
        // tbl_Notlar" and the like for update. Reading and deleting stay possible.
        for (const char* op : {"insert", "update"})
            QVERIFY(
                (*c)->execute(u"create trigger no_%1 before %1 on tbl_Notlar begin "
                              "select raise(abort, 'yazılamıyor'); end"_s.arg(QLatin1String(op)))
                    .ok());
    }
    // Runs `step` on the modal notes list once it shows, then closes it if
    // the step left it open.
    void whenListShows(const std::function<void(frm_NotList*)>& step) {
        // The zero timer fires once an event loop runs, which is the loop of the modal list. So
        // this must be called before the action that opens the list; afterwards is too late, as
        // that action returns only when the list has closed. The step is captured by value because
        // the parameter is gone by then, while locals that the step itself refers to are still
        // alive in the waiting test.
        QTimer::singleShot(0, this, [step] {
            auto* list = qobject_cast<frm_NotList*>(QApplication::activeModalWidget());
            QVERIFY(list);
            step(list);
            // Ends the modal loop for steps that only look at the list; without it the action that
            // opened the list would never return.
            if (list->isVisible()) list->reject();
        });
    }

  private slots:
    void init() {
        // Assigning the new folder removes the previous one with its notes file, so every test
        // starts without stored notes.
        dir = std::make_unique<QTemporaryDir>();
        dialogs = ScriptedDialogs();
        printers = FakePrinters();
        // The clipboard is shared by the whole process, and text left by an earlier test would
        // enable the paste entry at the start of the next.
        QApplication::clipboard()->clear();
        nb = new frm_IcerikCopy(notesFile(), nullptr, &dialogs, &printers);
        nb->showNotebook();
        // Keyboard shortcuts such as Ctrl+S act only in the active window, so the tests must not
        // begin typing before this.
        QVERIFY(QTest::qWaitForWindowActive(nb));
        editor()->setFocus();
    }

    // A test that closed its notebook may leave nb null here, and deleting null does nothing.
    void cleanup() {
        delete nb;  // without the close questions
    }

    void toolbarAndMenus() {
        // Collects object names with a bar for each separator, so one string comparison covers the
        // order and the grouping as well as the buttons themselves.
        QStringList keys;
        for (QAction* a : nb->toolbar()->actions())
            keys << (a->isSeparator() ? u"|"_s : a->objectName());
        QCOMPARE(keys.join(u' '),
                 u"new open save | cut copy paste | print | bold italic "
                 "underline | kirmizi mavi yesil siyah"_s);
        // The format buttons, from bold onwards, can be checked; the command buttons before them
        // cannot. With bold at index 10, paste at index 6 must not be checkable and mavi must be.
        for (const QString& key : keys)
            if (key != u"|")
                QCOMPARE(nb->button(key)->isCheckable(),
                         keys.indexOf(key) >= keys.indexOf(u"bold"_s));

        struct Entry {
            const char* name;
            QString caption;
            QString shortcut;
        };
        // An empty shortcut means that the action must have none. The ampersands mark the access
        // keys and are part of the caption being compared.
        const Entry entries[] = {
            {"mnu_Yeni", u"Ye&ni"_s, u"Ctrl+N"_s},
            {"mnu_Ac", u"&Aç"_s, u"Ctrl+O"_s},
            {"mnu_Kaydet", u"Kayde&t"_s, u"Ctrl+S"_s},
            {"mnu_Yazdir", u"Ya&zdır..."_s, u"Ctrl+P"_s},
            {"mnu_cikis", u"&Çıkış"_s, QString()},
            {"mnu_Kes", u"Ke&s"_s, u"Ctrl+X"_s},
            {"mnu_Kopyala", u"&Kopyala"_s, u"Ctrl+C"_s},
            {"mnu_Yapistir", u"&Yapıştır"_s, u"Ctrl+V"_s},
            {"mnu_yBuyult", u"Yazı Boyutunu Büyült"_s, QString()},
            {"mnu_yNormal", u"Normal Yazı Boyutu"_s, QString()},
            {"mnu_yKucult", u"Yazı Boyutunu Küçült"_s, QString()},
        };
        for (const Entry& e : entries) {
            QAction* a = act(QString::fromLatin1(e.name));
            QVERIFY2(a, e.name);
            QCOMPARE(a->text(), e.caption);
            // toString() gives the portable form by default, so "Ctrl+N" compares equal whatever
            // the language of the machine.
            QCOMPARE(a->shortcut().toString(), e.shortcut);
        }
        QStringList bar;
        for (QAction* m : nb->menuBar()->actions()) bar << m->text();
        QCOMPARE(bar, (QStringList{u"Do&sya"_s, u"&Düzen"_s}));
        QStringList dosya;
        for (QAction* a : nb->findChild<QMenu*>(u"mnu_Dosya"_s)->actions())
            dosya << (a->isSeparator() ? u"|"_s : a->objectName());
        QCOMPARE(dosya.join(u' '), u"mnu_Yeni mnu_Ac mnu_Kaydet | mnu_Yazdir | mnu_cikis"_s);

        QVERIFY(nb->isWindow());
        QCOMPARE(nb->windowTitle(), u"Not Defteri"_s);
    }

    void formattingThroughTheToolbar() {
        typeText(editor(), u"kırmızı yazı"_s);
        QCOMPARE(editor()->toPlainText(), u"kırmızı yazı"_s);
        select(0, 7);
        nb->button(u"bold"_s)->trigger();
        nb->button(u"kirmizi"_s)->trigger();
        // Read again after the buttons were triggered, since a cursor taken earlier is a copy and
        // need not be the editor's current one.
        QTextCursor word = editor()->textCursor();
        QVERIFY(word.charFormat().fontWeight() >= QFont::Bold);
        QCOMPARE(word.charFormat().foreground().color(), QColor(255, 0, 0));
        QVERIFY(nb->button(u"bold"_s)->isChecked());
        QVERIFY(nb->button(u"kirmizi"_s)->isChecked());

        nb->button(u"kirmizi"_s)->trigger();  // red on red gives black
        QCOMPARE(editor()->textCursor().charFormat().foreground().color(), QColor(0, 0, 0));
        QVERIFY(nb->button(u"siyah"_s)->isChecked());
        QVERIFY(!nb->button(u"kirmizi"_s)->isChecked());
        nb->button(u"siyah"_s)->trigger();  // black on black gives red
        QCOMPARE(editor()->textCursor().charFormat().foreground().color(), QColor(255, 0, 0));

        // An empty selection releases every format button.
        select(12, 12);
        // The caret now stands after the last of the twelve characters with nothing selected.
        for (const char* key : {"bold", "italic", "underline", "kirmizi", "mavi", "yesil", "siyah"})
            QVERIFY2(!nb->button(QString::fromLatin1(key))->isChecked(), key);

        // With nothing selected the buttons set the typing format.
        nb->button(u"italic"_s)->trigger();
        nb->button(u"mavi"_s)->trigger();
        typeText(editor(), u" yeni"_s);
        // With no selection charFormat() describes the character before the caret, here the last
        // one typed, so it shows the format the typing really received.
        const QTextCharFormat typed = editor()->textCursor().charFormat();
        QVERIFY(typed.fontItalic());
        QCOMPARE(typed.foreground().color(), QColor(0, 0, 255));
        QVERIFY(nb->button(u"italic"_s)->isChecked());
    }

    // Ctrl+V is both a key the editor handles and the shortcut of the menu entry, so one press
    // could paste twice. ctrlVBasildi() stays set after the press, and while it is set the menu
    // entry pastes nothing; the End key clears it. The text therefore holds one, one, two and then
    // three copies.
    void ctrlVBlocksTheMenuPasteUntilAnotherKey() {
        QApplication::clipboard()->setText(u"[pano]"_s);
        QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor()->toPlainText(), u"[pano]"_s);  // once, by the editor
        QVERIFY(nb->ctrlVBasildi());

        act(u"mnu_Yapistir"_s)->trigger();
        QCOMPARE(editor()->toPlainText(), u"[pano]"_s);
        nb->button(u"paste"_s)->trigger();  // the toolbar always pastes
        QCOMPARE(editor()->toPlainText(), u"[pano][pano]"_s);

        QTest::keyClick(editor(), Qt::Key_End);
        QVERIFY(!nb->ctrlVBasildi());
        act(u"mnu_Yapistir"_s)->trigger();
        QCOMPARE(editor()->toPlainText(), u"[pano][pano][pano]"_s);
    }

    void cutCopyAndPasteStates() {
        QVERIFY(!act(u"mnu_Kes"_s)->isEnabled());
        QVERIFY(!act(u"mnu_Kopyala"_s)->isEnabled());
        QVERIFY(!act(u"mnu_Yapistir"_s)->isEnabled());  // the clipboard is empty

        typeText(editor(), u"bir iki"_s);
        select(0, 3);
        QVERIFY(act(u"mnu_Kes"_s)->isEnabled());
        QVERIFY(act(u"mnu_Kopyala"_s)->isEnabled());
        nb->button(u"copy"_s)->trigger();
        // Rich text goes to the clipboard beside the plain text, so formatting survives a paste
        // into programs that read it.
        QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(u"text/rtf"_s));
        QCOMPARE(QApplication::clipboard()->text(), u"bir"_s);
        // Copying switches the copy entry off although the text is still there; a new selection
        // switches it on again. Paste comes on because the clipboard now holds something.
        QVERIFY(!act(u"mnu_Kopyala"_s)->isEnabled());
        QVERIFY(act(u"mnu_Yapistir"_s)->isEnabled());
        QVERIFY(nb->button(u"paste"_s)->isEnabled());

        // Positions 3 to 7 cover " iki" with its leading space, so cutting leaves exactly "bir".
        select(3, 7);
        QVERIFY(act(u"mnu_Kopyala"_s)->isEnabled());
        nb->button(u"cut"_s)->trigger();
        QCOMPARE(editor()->toPlainText(), u"bir"_s);
        QCOMPARE(QApplication::clipboard()->text(), u" iki"_s);
        QVERIFY(!act(u"mnu_Kes"_s)->isEnabled());
    }

    void savingAndClosing() {
        typeText(editor(), u"ilk not"_s);
        dialogs.texts = {u"  Başlığım "_s};
        QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
        // The caption shows the title with the spaces as typed, two before and one after, while
        // the question at closing names the note without them.
        QCOMPARE(nb->windowTitle(), u"Not Defteri -   Başlığım "_s);
        QCOMPARE(dialogs.take(), QStringList{u"?Not Başlığı|Not için bir başlık giriniz.|Not"_s});
        // Must be read before closing, because the session goes away with the window.
        const qint32 id = nb->session().openNoteId();

        // Saving leaves the caret at the end, so this lands directly behind "ilk not" and the
        // stored text becomes "ilk notek ".
        typeText(editor(), u"ek "_s);
        dialogs.yesNo = {true};
        act(u"mnu_cikis"_s)->trigger();
        QCOMPARE(dialogs.take(),
                 QStringList{u"?Kaydet|'Başlığım' notunuzda yaptığınız değişiklikleri "
                             "kaydetmek istiyormusunuz?"_s});
        // The window is destroyed only after control returns to the event loop, so the test waits
        // instead of checking at once.
        QTRY_VERIFY(nb.isNull());

        // The note is stored as the editor held it.
        NoteStore store(notesFile());
        const auto note = *store.note(id);
        QCOMPARE(NoteList::plainText(note->body), u"ilk notek "_s);
    }

    // Answering yes to saving but giving no title stops the save, and a stopped save must also
    // refuse the close, or the typed text would be lost.
    void closeWithoutTitleKeepsTheWindow() {
        typeText(editor(), u"kaybolmasın"_s);
        dialogs.yesNo = {true};
        dialogs.texts = {QString()};
        QVERIFY(!nb->close());
        QVERIFY(nb->isVisible());
        QCOMPARE(editor()->toPlainText(), u"kaybolmasın"_s);
        QCOMPARE(dialogs.take().last(),
                 u"Başlık Hatası|Başlık girmediniz! Kayıt işlemi iptal edildi."_s);
    }

    void openShowsTheListAndOpensANote() {
        storeNote(u"birinci"_s, u"bir"_s);
        // A hash sign in the title and a line break in the text check that neither upsets how the
        // list line is built.
        const qint32 two = storeNote(u"ikinci # not"_s, u"iki\nsatır"_s);
        typeText(editor(), u"kaydedilmedi"_s);
        dialogs.yesNo = {false};  // do not save the typed text
        QStringList shownLines;
        whenListShows([&](frm_NotList* list) {
            QCOMPARE(list->windowTitle(), u"Notlar Litesi"_s);
            for (int i = 0; i < list->list()->count(); ++i)
                shownLines << list->list()->item(i)->text();
            // Row 0 is the heading, so stored notes begin at row 1 and row 2 is the second one.
            list->list()->setCurrentRow(2);
            QTest::keyClick(list->list(), Qt::Key_Return);
        });
        act(u"mnu_Ac"_s)->trigger();
        QCOMPARE(dialogs.take(), QStringList{u"?Not Kayıt|Notunuzu kaydetmek istiyor musunuz?"_s});
        QCOMPARE(shownLines.size(), 3);
        QCOMPARE(shownLines.at(0), NoteListLine::heading());
        // The title has 12 characters and 13 spaces follow, so the text column begins 25
        // characters after the start of the title. The line break shows as a paragraph sign to
        // keep the entry on one line.
        QVERIFY(shownLines.at(2).startsWith(u"01.06.2024   ikinci # not"_s + QString(13, u' ') +
                                            u"iki\u00b6satır..."_s));
        QCOMPARE(nb->session().openNoteId(), two);
        QCOMPARE(nb->windowTitle(), u"Not Defteri - ikinci # not"_s);
        QCOMPARE(editor()->toPlainText(), u"iki\nsatır"_s);
    }

    void openWithNoNotesOrNoTitleStillShowsTheList() {
        // Stays -1 if the list never appears, which a count of 1, the heading alone, cannot be
        // mistaken for.
        int listed = -1;
        whenListShows([&](frm_NotList* list) { listed = list->list()->count(); });
        QTest::keyClick(editor(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(listed, 1);
        QCOMPARE(dialogs.take(), QStringList{u"Not Açma Hatası|Gösterilecek not bulunamadı!"_s});

        typeText(editor(), u"metin"_s);
        dialogs.yesNo = {true};
        dialogs.texts = {QString()};
        // Set back so that the 1 from the first round cannot satisfy the second check.
        listed = -1;
        whenListShows([&](frm_NotList* list) { listed = list->list()->count(); });
        nb->button(u"open"_s)->trigger();
        // The save stopped for lack of a title, so no note was added and the heading is still
        // alone.
        QCOMPARE(listed, 1);
        QCOMPARE(editor()->toPlainText(), u"metin"_s);
    }

    // A save that stopped leaves the text unsaved in the editor: the list
    // still shows, but opening a note asks first, and No keeps the text and
    // the list.
    void openAfterAStoppedSaveAsks() {
        const QString askOpen =
            u"?Not Açma|Not Defterindeki notunuz kaydedilmedi. Seçili notu açarsanız "
            "kaydedilmemiş notunuz kaybolacak.\n\nYine de açmak istiyor musunuz?"_s;
        struct Case {
            const char* name;
            bool stored;        // a changed stored note, else a new one
            bool refuseWrites;  // the database fails, else no title is given
        };
        const Case cases[] = {
            {"new note, no title", false, false},
            {"new note, database refuses it", false, true},
            {"changed stored note, database refuses it", true, true},
        };
        for (const Case& c : cases) {
            cleanup();  // a fresh notebook and notes file for each case
            init();
            const qint32 other = storeNote(u"diğer"_s, u"diğer metin"_s);
            // Notes stored after the first one take later rows, so row 1 in the list stays the
            // note kept in other.
            if (c.stored) QVERIFY(*nb->session().openNote(storeNote(u"açık"_s, u"açık"_s)));
            if (c.refuseWrites) refuseWrites();
            typeText(editor(), u"yazılan"_s);
            // Taken from the editor and not assumed, since with a stored note open the result also
            // depends on where its caret stood.
            const QString typed = editor()->toPlainText();
            dialogs.yesNo = {true};  // save? yes
            // When the database refuses writes, a title is supplied so that the save gets as far
            // as the database and fails there. Without a title it stops earlier, which is the
            // other way to end up with unsaved text.
            dialogs.texts = {c.refuseWrites ? u"Başlık"_s : QString()};
            QStringList asked;
            bool openAfterNo = false;
            whenListShows([&](frm_NotList* list) {
                // Drops the questions and messages of the stopped save, so that asked collects
                // only those raised by choosing a note.
                dialogs.take();
                list->list()->setCurrentRow(1);
                dialogs.yesNo = {false};
                QTest::keyClick(list->list(), Qt::Key_Return);
                asked = dialogs.take();
                // Kept in a flag and checked outside, because a failing QVERIFY in the lambda
                // would leave only the lambda and skip the second key press.
                openAfterNo = list->isVisible() && editor()->toPlainText() == typed;
                dialogs.yesNo = {true};
                // The same note is chosen again, now with yes. The identical question must come a
                // second time: the earlier No must not count as consent.
                QTest::keyClick(list->list(), Qt::Key_Return);
                asked += dialogs.take();
            });
            act(u"mnu_Ac"_s)->trigger();
            QVERIFY2(openAfterNo, c.name);
            QCOMPARE(asked, (QStringList{askOpen, askOpen}));
            QCOMPARE(nb->session().openNoteId(), other);
            QCOMPARE(editor()->toPlainText(), u"diğer metin"_s);
        }
    }

    void listPopupOpensAndDeletes() {
        const qint32 a = storeNote(u"açık"_s, u"açık metin"_s);
        storeNote(u"diğer"_s, u"diğer metin"_s);
        QVERIFY(*nb->session().openNote(a));
        // Built on the notebook's own session, so opening or deleting here shows in the notebook
        // at once. The list is shown without being modal, so the test can act on it directly and
        // needs no queued step.
        NoteList notes(nb->session(), dialogs);
        frm_NotList window(notes, dialogs, nb, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QListWidget* list = window.list();
        // The columns of a line are lined up with spaces, which works only in a font where all
        // characters are equally wide.
        QVERIFY(QFontInfo(list->font()).fixedPitch());
        QCOMPARE(list->count(), 3);

        // The heading: popup entries say a note must be chosen; a double click does nothing.
        list->setCurrentRow(0);
        window.popup()->findChild<QAction*>(u"mnu_Ac"_s)->trigger();
        window.popup()->findChild<QAction*>(u"mnu_Sil"_s)->trigger();
        QCOMPARE(dialogs.take(), (QStringList{u"Not Açma Hatası|Not seçmelisiniz!"_s,
                                              u"Not Silme Hatası|Not seçmelisiniz!"_s}));
        doubleClick(list->viewport(), list->visualItemRect(list->item(0)).center());
        QVERIFY(window.isVisible());

        // The right button pops up the menu without moving the selection.
        list->setCurrentRow(1);
        // Item views take mouse input on their viewport, and visualItemRect() is given in the
        // viewport's coordinates, so the two must be used together.
        QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                          list->visualItemRect(list->item(2)).center());
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(window.popup()->isVisible());
        window.popup()->hide();

        // Deleting the open note keeps its text in the notebook, unsaved.
        dialogs.yesNo = {true};
        // Row 1 is still selected after the right click on row 2, so this deletes the note that is
        // open in the notebook.
        window.popup()->findChild<QAction*>(u"mnu_Sil"_s)->trigger();
        QCOMPARE(dialogs.take(),
                 QStringList{u"?Not Silme|Seçili notu silmek istediğinize eminmisiniz?"_s});
        QCOMPARE(list->count(), 2);
        QCOMPARE(nb->windowTitle(), u"Not Defteri"_s);
        // An id of 0 means that no stored note is open, so the text left in the editor counts as
        // new.
        QCOMPARE(nb->session().openNoteId(), 0);
        QCOMPARE(editor()->toPlainText(), u"açık metin"_s);

        // A double click on a note opens it and closes the list.
        doubleClick(list->viewport(), list->visualItemRect(list->item(1)).center());
        QCOMPARE(editor()->toPlainText(), u"diğer metin"_s);
        QVERIFY(!window.isVisible());
    }

    void listPopupTakesNotesOutAndIn() {
        storeNote(u"birinci"_s, u"bir"_s);
        storeNote(u"ikinci"_s, u"iki"_s);
        storeNote(u"üçüncü"_s, u"üç"_s);
        NoteList notes(nb->session(), dialogs);
        frm_NotList window(notes, dialogs, nb, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QStringList entries;
        for (QAction* a : window.popup()->actions())
            if (!a->isSeparator()) entries << a->text();
        QCOMPARE(entries,
                 (QStringList{u"Aç"_s, u"Sil"_s, u"Seçili Notları Dışa Aktar..."_s,
                              u"Tüm Notları Dışa Aktar..."_s, u"RTF Dosyasından Not Al..."_s}));

        // A click chooses one line, Ctrl and a click add another.
        QListWidget* list = window.list();
        // Row 3 is chosen before row 1, yet the export below has "birinci" first: notes are
        // written in list order, not in the order they were clicked.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(3)).center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(1)).center());
        const QString html = dir->path() + u"/seçili.html"_s;
        // The scripted answer to the request for a file name. It must be set before the entry is
        // triggered, and choosing the file is the only dialog of an export that succeeds.
        dialogs.files = {html};
        window.popup()->findChild<QAction*>(u"mnu_SeciliAktar"_s)->trigger();
        QCOMPARE(dialogs.take().size(), 1);
        QFile written(html);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Reading the page back as a document compares the text a reader would see and leaves the
        // exact markup free to change.
        QTextDocument out;
        out.setHtml(QString::fromUtf8(written.readAll()));
        QCOMPARE(out.toPlainText(), u"birinci (01.06.2024)\nbir\nüçüncü (01.06.2024)\nüç"_s);

        // A rich-text file taken in shows as a new line at once.
        const QString rtf = dir->path() + u"/yeni.rtf"_s;
        QFile file(rtf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file names no code page, yet \'fd has to come out as the dotless ı, as the check for
        // "kalın yazı" shows.
        file.write("{\\rtf1\\ansi {\\b kal\\'fdn} yaz\\'fd\\par}");
        // Closing writes out buffered bytes before the import opens the same file by name.
        file.close();
        dialogs.files = {rtf};
        dialogs.texts = {u"yeni"_s};
        window.popup()->findChild<QAction*>(u"mnu_RtfAl"_s)->trigger();
        // Taking in a file asks twice, once for the file and once for the title.
        QCOMPARE(dialogs.take().size(), 2);
        // The heading, the three stored notes and the new one make five lines, the new one last at
        // row 4.
        QCOMPARE(list->count(), 5);
        QVERIFY(list->item(4)->text().contains(u"kalın yazı"_s));
    }

    void sizePopupKeepsTheSizePositive() {
        QTest::mouseClick(editor()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        QVERIFY(nb->sizeMenu()->isVisible());
        nb->sizeMenu()->hide();
        // The base size is read from the editor's font, so this shows the view's setting and not a
        // format kept in the text.
        auto size = [this] { return editor()->font().pointSizeF(); };
        QCOMPARE(size(), 10.0);
        act(u"mnu_yBuyult"_s)->trigger();
        QCOMPARE(size(), 12.0);
        act(u"mnu_yNormal"_s)->trigger();
        QCOMPARE(size(), 10.0);
        // Each step takes 2 points: 8, 6, 4 and 2 after four of them. The other four must change
        // nothing, as a size of 0 or less is not a valid font size.
        for (int i = 0; i < 8; ++i) act(u"mnu_yKucult"_s)->trigger();
        QCOMPARE(size(), 2.0);
        // The base size is the editor's, not the note's: no change to save.
        typeText(editor(), u"yazı"_s);
        // The document is compared in its written form, before and after growing, because a
        // difference there is what would be saved.
        const QString rtf = RtfWriter::write(*editor()->document());
        act(u"mnu_yBuyult"_s)->trigger();
        QCOMPARE(RtfWriter::write(*editor()->document()), rtf);
    }

    // Text with sizes of its own (from pages, from the old notes) grows and
    // shrinks with the base size too; the note keeps its own sizes.
    void sizePopupResizesTextWithItsOwnSizes() {
        // RTF counts sizes in half points, so \fs32 is 16 points and \fs16 is 8. The \plain before
        // the last word drops its size, and that word then shows at the base size of 10.
        const QString body =
            u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs32 "
            "büyük\\fs16  küçük\\plain  düz\\par}"_s;
        auto id = nb->con2().insert(QDate(2024, 6, 1), u"Boylar"_s, body);
        QVERIFY(id.ok());
        whenListShows([](frm_NotList* list) {
            list->list()->setCurrentRow(1);
            QTest::keyClick(list->list(), Qt::Key_Return);
        });
        act(u"mnu_Ac"_s)->trigger();
        QCOMPARE(editor()->toPlainText(), u"büyük küçük düz"_s);
        // The session's own RTF is the yardstick: it must stay the same through every step below
        // although the text on screen is resized.
        const QString rtf = nb->session().editorRtf();
        // The size each of the three words shows at: its own, else the base.
        auto sizeAt = [this](const QTextCursor& c) {
            // fontPointSize() gives 0 for text without a size of its own, which then follows the
            // editor's font.
            const qreal own = c.charFormat().fontPointSize();
            return own > 0 ? own : editor()->font().pointSizeF();
        };
        auto shown = [&] {
            QList<qreal> sizes;
            // A cursor reports the character before it, so 2, 8 and 14 look at the second letter
            // of büyük, küçük and düz.
            for (int at : {2, 8, 14}) {
                QTextCursor c(editor()->document());
                c.setPosition(at);
                sizes << sizeAt(c);
            }
            return sizes;
        };
        const QList<qreal> normal = shown();
        QCOMPARE(normal, (QList<qreal>{16, 8, 10}));

        struct Step {
            const char* entry;
            QList<qreal> sizes;
        };
        // Each size is the note's own size plus the distance of the base from 10, but at least 1.
        // At base 14 the words show at 20, 12 and 14; at base 2 they show at 8, 1 and 2, since 8
        // less 8 would be 0. The last step finds the base at its lower limit and changes nothing.
        const Step steps[] = {
            {"mnu_yBuyult", {18, 10, 12}}, {"mnu_yBuyult", {20, 12, 14}},
            {"mnu_yNormal", {16, 8, 10}},  {"mnu_yKucult", {14, 6, 8}},
            {"mnu_yKucult", {12, 4, 6}},   {"mnu_yKucult", {10, 2, 4}},
            {"mnu_yKucult", {8, 1, 2}},    {"mnu_yKucult", {8, 1, 2}},  // the smallest base
        };
        for (const Step& s : steps) {
            act(QString::fromLatin1(s.entry))->trigger();
            QCOMPARE(shown(), s.sizes);
            QCOMPARE(nb->session().editorRtf(), rtf);
        }

        // Pasted text with a size of its own takes the shown size too.
        act(u"mnu_yNormal"_s)->trigger();
        // The base is now 12, so pasted text of 20 points (\fs40) must show at 22 while the note
        // still records \fs40.
        act(u"mnu_yBuyult"_s)->trigger();
        auto* page = new QMimeData;
        page->setData(u"text/rtf"_s, "{\\rtf1\\ansi\\fs40 pano}");
        // The clipboard takes ownership of the data object, so it is not deleted here.
        QApplication::clipboard()->setMimeData(page);
        QTextCursor end = editor()->textCursor();
        end.movePosition(QTextCursor::End);
        editor()->setTextCursor(end);
        nb->pasteFromClipboard();
        // Moved again so that the cursor stands behind the last pasted character, whose format is
        // then read.
        end.movePosition(QTextCursor::End);
        QCOMPARE(sizeAt(end), 22.0);
        QVERIFY(nb->session().editorRtf().contains(u"\\fs40 pano"_s));

        // Only the paste changed the note.
        dialogs.yesNo = {false};
        QVERIFY(nb->close());
        QCOMPARE(dialogs.take(),
                 QStringList{u"?Kaydet|'Boylar' notunuzda yaptığınız değişiklikleri "
                             "kaydetmek istiyormusunuz?"_s});
    }

    // The toolbar button prints at once and the menu entry goes through the dialog. With a
    // selection both print only the selected text, and without a printer both show the same
    // message and print nothing.
    void printing() {
        typeText(editor(), u"bütün metin"_s);
        nb->button(u"print"_s)->trigger();
        act(u"mnu_Yazdir"_s)->trigger();
        QCOMPARE(dialogs.take(), (QStringList{noPrinter, noPrinter}));
        QVERIFY(printers.printed.isEmpty());

        // Setting this on the fake takes effect in the open window, which asks for a printer each
        // time.
        printers.present = true;
        nb->button(u"print"_s)->trigger();
        select(0, 5);
        nb->button(u"print"_s)->trigger();
        act(u"mnu_Yazdir"_s)->trigger();
        printers.cancel = true;
        act(u"mnu_Yazdir"_s)->trigger();  // cancelled: silent
        QCOMPARE(printers.printed,
                 (QStringList{u"quick:bütün metin"_s, u"quick:bütün"_s, u"dialog+sel:bütün"_s}));
        QVERIFY(dialogs.take().isEmpty());
    }

    void systemWithoutPrintersSaysSo() {
        // This test depends on the machine it runs on, so it can only check the message where no
        // printer is installed.
        if (SystemPrinters().hasPrinter()) QSKIP("this machine has a printer");
        // Leaves out the fake printers, so the real printer state decides. The window is never
        // shown; its actions work without that.
        QPointer<frm_IcerikCopy> real = new frm_IcerikCopy(notesFile(), nullptr, &dialogs);
        real->findChild<QAction*>(u"mnu_Yazdir"_s)->trigger();
        real->button(u"print"_s)->trigger();
        QCOMPARE(dialogs.take(), (QStringList{noPrinter, noPrinter}));
        delete real;
    }

    void unusableDatabaseKeepsTheText() {
        delete nb;
        const QString blocked = dir->path() + u"/Bozuk/notlar.nd"_s;
        QVERIFY(QDir().mkpath(blocked));  // a folder where the file should be
        nb = new frm_IcerikCopy(blocked, nullptr, &dialogs, &printers);
        nb->showNotebook();
        QStringList shown = dialogs.take();
        // One message only: a database that cannot be opened is told once at the start, and the
        // window stays usable for typing.
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.at(0).startsWith(u"Not Defteri|Not veritabanı açılamadı."_s));

        typeText(editor(), u"değerli metin"_s);
        dialogs.texts = {u"Başlık"_s};
        act(u"mnu_Kaydet"_s)->trigger();
        shown = dialogs.take();
        // Only the last entry is compared because the title is asked for before the failure is
        // reported.
        QVERIFY(shown.last().startsWith(u"Not Kayıt Hatası|Not veritabanı açılamadı."_s));
        // The title given for a save that failed must not appear in the caption, or the note would
        // look stored.
        QCOMPARE(nb->windowTitle(), u"Not Defteri"_s);

        dialogs.yesNo = {true, false};  // save? yes; close anyway? no
        dialogs.texts = {u"Başlık"_s};
        QVERIFY(!nb->close());
        QCOMPARE(editor()->toPlainText(), u"değerli metin"_s);
        // The second yes agrees to close without saving; without that consent the window stays
        // open, as the case before shows.
        dialogs.yesNo = {true, true};
        dialogs.texts = {u"Başlık"_s};
        QVERIFY(nb->close());
    }

    // An old Jet notes file where ours belongs: the reader is asked before
    // anything changes, and a file that is not notes is left as it was.
    void jetNotesFileIsOfferedForConversion() {
#ifdef LUMORA_JET_SAMPLES
        const QString sample = QStringLiteral(LUMORA_JET_SAMPLES) + u"/nwind.mdb"_s;
        if (!QFile::exists(sample)) QSKIP("Jet samples are not beside the repository");
        // The notebook from init() must let go of the notes file before the file is replaced.
        delete nb;
        QFile::remove(notesFile());
        // QFile::copy neither creates folders nor overwrites, so the old file has to be removed
        // first and the Notlar folder must already exist.
        QVERIFY(QFile::copy(sample, notesFile()));
        QFile before(sample);
        QVERIFY(before.open(QIODevice::ReadOnly));
        dialogs.yesNo = {true};
        nb = new frm_IcerikCopy(notesFile(), nullptr, &dialogs, &printers);
        nb->showNotebook();
        const QStringList shown = dialogs.take();
        // First the question whether to convert, then at least one message, since the sample holds
        // no notes and the conversion agreed to cannot succeed.
        QVERIFY(shown.size() >= 2);
        QVERIFY(shown.at(0).startsWith(u"?Not Defteri|"_s));
        QVERIFY(shown.at(1).startsWith(u"Not Defteri|"_s));
        QFile after(notesFile());
        QVERIFY(after.open(QIODevice::ReadOnly));
        // Compares every byte with the untouched sample, so even a small write to the reader's
        // file would show.
        QCOMPARE(after.readAll(), before.readAll());
#else
        QSKIP("built without the Jet import");
#endif
    }

    // A kept place opens the notebook there, closing tells the place; without
    // one the designed place is taken.
    void placeKeptBetweenStarts() {
        delete nb;
        // An empty value stands for a first start with no place kept. The two callbacks below
        // refer to this variable, so resetting it changes what the next notebook is told.
        std::optional<QRect> kept = QRect(60, 70, 500, 400);
        QList<QRect> told;
        frm_IcerikCopy::setPlaceStore(
            {[&kept] { return kept; }, [&told](const QRect& g) { told.append(g); }});
        for (const bool withPlace : {true, false}) {
            if (!withPlace) kept.reset();
            QPointer<frm_IcerikCopy> notebook =
                new frm_IcerikCopy(notesFile(), nullptr, &dialogs, &printers);
            notebook->showNotebook();
            if (withPlace) QCOMPARE(notebook->geometry(), QRect(60, 70, 500, 400));
            if (!withPlace) QVERIFY(notebook->geometry() != QRect(60, 70, 500, 400));
            // Taken before closing, because the window may be gone by the time the reported place
            // is compared.
            const QRect shown = notebook->geometry();
            QVERIFY(notebook->close());
            QTRY_VERIFY(notebook.isNull());
            // Removing the entry makes the second round depend on a report of its own.
            QCOMPARE(told.takeLast(), shown);
        }
        // The place store belongs to the class and not to one window, and its callbacks refer to
        // local variables of this test. It must be emptied before they go out of scope, or the
        // next notebook would call into dead references.
        frm_IcerikCopy::setPlaceStore({});
        nb = new frm_IcerikCopy(notesFile(), nullptr, &dialogs, &printers);
    }

    void mainWindowCalls() {
        QMainWindow main;
        main.resize(1000, 700);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The main window's notebook, made here with the test's dialogs.
        QPointer<frm_IcerikCopy> made = new frm_IcerikCopy(notesFile(), &main, &dialogs, &printers);
        // The notebook made above is found through its main window, so showing it again returns
        // the same one instead of making another.
        QCOMPARE(frm_IcerikCopy::showNotebook(&main), made.data());
        QCOMPARE(frm_IcerikCopy::showNotebook(&main), made.data());
        QCOMPARE(frm_IcerikCopy::notebookOf(&main), made.data());
        QVERIFY(made->isWindow() && made->isVisible());
        // A window of its own with a task bar entry: no parent, nothing that
        // keeps it in front of the main window.
        QCOMPARE(made->parentWidget(), nullptr);
        QCOMPARE(made->windowType(), Qt::Window);
        // The next line uses the handle, which exists only once the window has been created on the
        // platform.
        QVERIFY(made->windowHandle());
        QCOMPARE(made->windowHandle()->transientParent(), nullptr);
        // Placed a fifth of the main window's width from the left: with no frame borders 1000
        // gives 200.
        QCOMPARE(made->x(), main.frameGeometry().width() / 5);
        QApplication::clipboard()->setText(u"sayfadan"_s);
        made->pasteFromClipboard();
        QCOMPARE(made->editor()->toPlainText(), u"sayfadan"_s);

        // Closing the main window closes the notebook first: unsaved text
        // without a title keeps both open, "No" lets both close.
        dialogs.yesNo = {true};
        dialogs.texts = {QString()};
        QVERIFY(!main.close());
        QVERIFY(main.isVisible() && made->isVisible());
        dialogs.yesNo = {false};
        QVERIFY(main.close());
        QTRY_VERIFY(made.isNull());
        // With no notebook left there is nothing to refuse, so the call reports success and a main
        // window may go on closing.
        QVERIFY(frm_IcerikCopy::closeNotebook(&main));

        // A notebook still loaded goes with its main window.
        auto* other = new QMainWindow;
        // Tied to the main window although it is not its child widget, so its destruction has to
        // be arranged by the notebook itself. The check follows the delete directly: it must be
        // gone at once, without waiting for the event loop and without any question.
        QPointer<frm_IcerikCopy> left = new frm_IcerikCopy(notesFile(), other, &dialogs, &printers);
        delete other;
        QVERIFY(left.isNull());
    }

    // Runs only when a target folder is given in the environment. It produces pictures for a
    // person to look at, and its checks mainly make sure that each scene was really reached and
    // each file written.
    void screenshots() {
        const QString out = qEnvironmentVariable("LUMORA_SCREENSHOT_DIR");
        if (out.isEmpty()) QSKIP("set LUMORA_SCREENSHOT_DIR to write the screenshots");
        auto* page = new QMimeData;
        page->setHtml(
            u"<p><span style=\"font-family: Verdana; font-size: 16px; font-weight: 700; color: "
            "rgb(128, 0, 0);\">Sabır ve Şükür</span></p><p>İnsan, <b>ışığın</b> geldiği yöne "
            "bakar; <font color=\"#0000ff\">gönül</font> de öyle.</p>"_s);
        QApplication::clipboard()->setMimeData(page);
        nb->resize(640, 360);
        nb->pasteFromClipboard();
        typeText(editor(), u"\nKırmızı, yeşil ve altı çizili: "_s);
        // Every button is triggered before its word and again after it. For a colour the second
        // trigger goes back to black, so each format stays on its own word.
        for (const char* key : {"kirmizi", "yesil", "underline"}) {
            nb->button(QString::fromLatin1(key))->trigger();
            typeText(editor(), QString::fromLatin1(key) + u' ');
            nb->button(QString::fromLatin1(key))->trigger();
        }
        dialogs.texts = {u"Sabır üzerine"_s};
        act(u"mnu_Kaydet"_s)->trigger();
        QVERIFY(nb->grab().save(out + u"/notebook.png"_s));

        // One long title with a two-line text and one note with no text at all, to show how the
        // list copes with both.
        storeNote(u"Uzun bir başlık, yirmi karakteri aşan"_s,
                  u"Çok satırlı\nbir not # işaretiyle"_s);
        storeNote(u"Kısa"_s, QString());
        NoteList notes(nb->session(), dialogs);
        frm_NotList window(notes, dialogs, nb, nullptr);
        window.show();
        window.list()->setCurrentRow(1);
        QVERIFY(window.grab().save(out + u"/noteslist.png"_s));
        // popup() returns at once, unlike exec(), so the open menu can be grabbed on the next
        // line.
        window.popup()->popup(window.mapToGlobal(QPoint(40, 40)));
        QVERIFY(window.popup()->grab().save(out + u"/noteslist-popup.png"_s));
        window.popup()->hide();
        window.close();
        {
            MessageBoxDialogs boxes(nb);
            // The real box blocks inside askSaveFile(), so the picture and the Escape that ends it
            // are queued first. Escape gives up the choice, which comes back as an empty name.
            QTimer::singleShot(0, this, [out] {
                QWidget* box = QApplication::activeModalWidget();
                QVERIFY(box);
                box->resize(720, 420);
                QVERIFY(box->grab().save(out + u"/export-box.png"_s));
                QTest::keyClick(box, Qt::Key_Escape);
            });
            QCOMPARE(boxes.askSaveFile(u"Notları Dışa Aktar"_s, u"Notlar.html"_s,
                                       {u"HTML dosyası (*.html)"_s, u"PDF dosyası (*.pdf)"_s}),
                     QString());
        }

        // A note with a picture, an object and a table, as the old program
        // stored it.
        auto kept = nb->con2().insert(
            QDate(2024, 6, 1), u"Resimli"_s,
            u"{\\rtf1\\ansi\\ansicpg1254{\\fonttbl{\\f0\\fswiss Tahoma;}}\\pard\\f0\\fs20 "
            "Resim: {\\*\\shppict{\\pict\\pngblip 89504e47}}{\\nonshppict{\\pict\\wmetafile8 "
            "0100}} ve nesne: {\\object\\objemb{\\*\\objdata 0102}} burada.\\par\\trowd"
            "\\cellx2000\\cellx4000\\pard\\intbl bir\\cell iki\\cell\\row\\pard son\\par}"_s);
        QVERIFY(kept.ok());
        dialogs.yesNo = {false};
        // Opened through the session and not through the list, so no modal window stands in the
        // way of the picture.
        QVERIFY(*nb->session().openNote(*kept));
        QVERIFY(nb->grab().save(out + u"/notebook-kept.png"_s));

        // A save stopped for lack of a title, then a note chosen in the
        // list: the program's own question box.
        nb->session().yeni();
        typeText(editor(), u"kaydedilmemiş metin"_s);
        dialogs.yesNo = {true};
        dialogs.texts = {QString()};
        // Saving is agreed to but no title follows, so the session marks the text as unsaved and
        // kept. That mark is what makes opening another note ask first.
        nb->session().acKaydetSor();
        QVERIFY(nb->session().unsavedKept());
        MessageBoxDialogs boxes(nb);
        // The list gets the real boxes while the session keeps the scripted dialogs, so the
        // question about opening a note appears on screen.
        NoteList open(nb->session(), boxes);
        frm_NotList listed(open, boxes, nb, nullptr);
        listed.show();
        listed.list()->setCurrentRow(1);
        QVERIFY(listed.grab().save(out + u"/stopped-list.png"_s));
        // Queued before open() is called, because the question box holds that call until it is
        // answered.
        QTimer::singleShot(0, this, [out] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            QVERIFY(box->grab().save(out + u"/stopped-question.png"_s));
            QTest::keyClick(box, Qt::Key_Escape);  // No
        });
        // The No must make open() report that nothing was opened, with the typed text still in the
        // editor.
        QVERIFY(!open.open(1, false));
        QCOMPARE(editor()->toPlainText(), u"kaydedilmemiş metin"_s);
    }
};

// Supplies main() with a QApplication, which widgets need before any is created. The moc file is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(NotebookWindowsTest)
#include "tst_notebookwindows.moc"
