/*
 * Drives a note session through New, Save, Close and opening a stored note, with a temporary
 * database, an editor document and dialogs that answer from queues. Each test sets the editor's
 * content, queues the answers, calls the session, and then compares the dialogs shown, the editor,
 * the open note's number and the stored row. The rule behind most cases is that text leaves the
 * editor only when it is saved, unchanged or given up by the user. A save that is cancelled or
 * fails sets kayitIptal() and keeps the text.
 */
#include "db/connection.h"
#include "notebook/notesession.h"
#include "notebook/notestore.h"
#include "notebook/rtfwriter.h"
#include "scripteddialogs.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>

using namespace lumora;
using namespace lumora::notebook;
using namespace Qt::StringLiterals;

namespace {

// In these expected texts a leading "?" marks a question and "|" parts the title from the message;
// plain messages such as noTitle have no "?".
const QString askSave = u"?Not Kayıt|Notunuzu kaydetmek istiyor musunuz?"_s;
const QString askTitle = u"?Not Başlığı|Not için bir başlık giriniz.|Not"_s;
const QString noTitle = u"Başlık Hatası|Başlık girmediniz! Kayıt işlemi iptal edildi."_s;
// The title goes in without its outer blanks: a note stored as "  Notum " is asked about as
// 'Notum'.
QString askChanges(const QString& title) {
    return u"?Kaydet|'"_s + title +
           u"' notunuzda yaptığınız değişiklikleri kaydetmek istiyormusunuz?"_s;
}

class NoteSessionTest : public ::testing::Test {
  protected:
    // The session works on the store, dialogs and editor declared above it, so those must be built
    // first and outlive it. The folder is declared before the store and is therefore removed after
    // it.
    QTemporaryDir dir;
    NoteStore store{dir.path() + u"/Notlar/notlar.nd"_s};
    ScriptedDialogs dialogs;
    QTextDocument editor;
    NoteSession session{store, dialogs, editor};

    // A new cursor stands at the start of the document, so the text goes in front of what is
    // there: typing "yeni satır " into "saklı metin" gives "yeni satır saklı metin".
    void type(const QString& text) { QTextCursor(&editor).insertText(text); }

    // A stored note open in the editor, as the notes list opens it.
    qint32 storedNote(const QString& title, const QString& text) {
        QTextDocument body;
        QTextCursor(&body).insertText(text);
        auto id = store.insert(QDate::currentDate(), title,
                               NoteStore::storedBody(RtfWriter::write(body)));
        EXPECT_TRUE(id.ok());
        EXPECT_TRUE(*session.openNote(*id));
        // Empties the record of dialogs, so that a test sees just what its own steps show.
        dialogs.take();
        return *id;
    }

    QString bodyOf(qint32 id) { return (*store.note(id))->body; }
    // A failed read gives -1, which cannot be taken for an empty table.
    qint64 rows() {
        auto all = store.all();
        return all.ok() ? qint64(all->size()) : -1;
    }
    // Makes inserts and updates fail from here on, while reads still work, so tests can compare
    // the rows afterwards. The triggers live in the file and so reach the store's own connection
    // too. Notes a test needs must be stored before this call.
    void refuseWrites() {
        auto c = db::Connection::open(store.path());
        ASSERT_TRUE(c.ok());
        for (const char* op : {"insert", "update"})
            ASSERT_TRUE(
                (*c)->execute(u"create trigger no_%1 before %1 on tbl_Notlar begin "
                              "select raise(abort, 'yazılamıyor'); end"_s.arg(QLatin1String(op)))
                    .ok());
    }
};

}  // namespace

TEST_F(NoteSessionTest, NewOnAnEmptyNoteAsksNothing) {
    session.yeni();
    EXPECT_TRUE(dialogs.take().isEmpty());
    EXPECT_TRUE(editor.isEmpty());
    EXPECT_EQ(session.caption(), u"Not Defteri"_s);
    EXPECT_EQ(session.openNoteId(), 0);
    // True means the window may close.
    EXPECT_TRUE(session.kapat());
    EXPECT_TRUE(dialogs.take().isEmpty());
}

TEST_F(NoteSessionTest, NewWithTextAsksAndFollowsTheAnswers) {
    // One round of New on unsaved text: the queued answers, the dialogs expected in order, whether
    // the editor ends up empty, and how many rows are added.
    struct Case {
        const char* name;
        std::deque<bool> yesNo;
        std::deque<QString> titles;
        QStringList dialogs;
        bool emptied;
        qint64 rows;
    };
    // A title of blanks and a cancelled input box, which gives a null string, end the same way:
    // the "no title" message, no row, and the text still in the editor.
    const Case cases[] = {
        {"no: discarded", {false}, {}, {askSave}, true, 0},
        {"yes and a title: saved, then emptied",
         {true},
         {u"Başlık"_s},
         {askSave, askTitle},
         true,
         1},
        {"yes, no title: kept", {true}, {u"   "_s}, {askSave, askTitle, noTitle}, false, 0},
        {"yes, input box cancelled: kept",
         {true},
         {QString()},
         {askSave, askTitle, noTitle},
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.clear();
        type(u"yazdığım not"_s);
        // The store is shared by all the rounds and the second one leaves a row behind, so the
        // difference is compared and not the total.
        const qint64 before = rows();
        dialogs.yesNo = c.yesNo;
        dialogs.texts = c.titles;
        session.yeni();
        EXPECT_EQ(dialogs.take(), c.dialogs);
        EXPECT_EQ(editor.isEmpty(), c.emptied);
        EXPECT_EQ(session.kayitIptal(), !c.emptied);
        EXPECT_EQ(rows() - before, c.rows);
        // Even after a successful save no note stays open, because New goes on to an empty,
        // unnumbered note.
        EXPECT_EQ(session.openNoteId(), 0);
        EXPECT_EQ(session.caption(), u"Not Defteri"_s);
    }
    // After a save cancelled for lack of a title, "No" still empties the editor.
    dialogs.yesNo = {false};
    session.yeni();
    EXPECT_TRUE(editor.isEmpty());
}

TEST_F(NoteSessionTest, SavingANewNoteKeepsTheTitleAsTyped) {
    // An empty editor is still saved when asked to: its body is one blank.
    dialogs.texts = {u"  Boş not  "_s};
    session.kaydet();
    // Save on a new note goes straight to the title; the question whether to save belongs to New
    // and Close.
    EXPECT_EQ(dialogs.take(), QStringList{askTitle});
    const qint32 id = session.openNoteId();
    ASSERT_GT(id, 0);
    // The blanks around the title are kept, hence three blanks after the dash: one from the
    // caption and two from the title.
    EXPECT_EQ(session.caption(), u"Not Defteri -   Boş not  "_s);
    const auto note = *store.note(id);
    EXPECT_EQ(note->title, u"  Boş not  "_s);
    EXPECT_EQ(note->body, u" "_s);
    EXPECT_EQ(note->date, QDate::currentDate());

    // Stored and unchanged: Save, New and Close ask nothing.
    session.kaydet();
    EXPECT_TRUE(dialogs.take().isEmpty());
    EXPECT_TRUE(*session.openNote(id));
    // The stored body is one blank while an empty editor writes empty text; the two must count as
    // equal, or each empty note would seem changed as soon as it is opened.
    EXPECT_FALSE(**session.changed());
    EXPECT_TRUE(session.kapat());
    EXPECT_TRUE(dialogs.take().isEmpty());
}

TEST_F(NoteSessionTest, StoredNoteUnchangedAfterReopening) {
    // Turkish letters, styles and colours survive saving and reopening with
    // no change seen.
    QTextCursor c(&editor);
    c.insertText(u"Işık ve gölge "_s);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    red.setFontWeight(QFont::Bold);
    c.insertText(u"ĞÜŞİÖÇ"_s, red);
    c.insertBlock();
    c.insertText(u"ikinci paragraf"_s);
    dialogs.texts = {u"Not"_s};
    session.kaydet();
    EXPECT_EQ(dialogs.take(), QStringList{askTitle});
    const qint32 id = session.openNoteId();
    // Checked before reopening as well: the text just saved must already count as the stored
    // state, without a reload.
    EXPECT_FALSE(**session.changed());

    // Emptied first, so that the text compared below can only come from the database.
    editor.clear();
    ASSERT_TRUE(*session.openNote(id));
    EXPECT_EQ(editor.toPlainText(), u"Işık ve gölge ĞÜŞİÖÇ\nikinci paragraf"_s);
    EXPECT_FALSE(**session.changed());
    session.yeni();
    EXPECT_TRUE(dialogs.take().isEmpty());
    EXPECT_TRUE(editor.isEmpty());
}

TEST_F(NoteSessionTest, ChangedStoredNoteIsAskedAbout) {
    // An edit is a function on the document, so the same change can be made twice in a round: once
    // to be discarded and once to be saved.
    struct Case {
        const char* name;
        std::function<void(QTextDocument&)> edit;
    };
    const Case cases[] = {
        {"text added", [](QTextDocument& d) { QTextCursor(&d).insertText(u"ek "_s); }},
        {"formatting only",
         [](QTextDocument& d) {
             QTextCursor c(&d);
             // The cursor starts at 0, so this selects "ilk " and leaves the plain text as it is.
             // A comparison of plain text alone would miss this change and the colour below.
             c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
             QTextCharFormat b;
             b.setFontWeight(QFont::Bold);
             c.mergeCharFormat(b);
         }},
        {"colour only",
         [](QTextDocument& d) {
             QTextCursor c(&d);
             c.select(QTextCursor::Document);
             QTextCharFormat blue;
             blue.setForeground(QColor(0, 0, 255));
             c.mergeCharFormat(blue);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 id = storedNote(u"  Notum "_s, u"ilk metin"_s);
        // Kept to show that answering No leaves the row untouched.
        const QString stored = bodyOf(id);
        c.edit(editor);
        EXPECT_TRUE(**session.changed());

        // No: nothing written, and New goes on to discard the change.
        dialogs.yesNo = {false};
        session.yeni();
        EXPECT_EQ(dialogs.take(), QStringList{askChanges(u"Notum"_s)});
        EXPECT_EQ(bodyOf(id), stored);
        EXPECT_TRUE(editor.isEmpty());

        // Yes: the body is rewritten, title and date are not.
        ASSERT_TRUE(*session.openNote(id));
        c.edit(editor);
        // Taken before the save, since this is the exact text the row must hold afterwards.
        const QString edited = session.editorRtf();
        dialogs.yesNo = {true};
        session.kaydet();
        EXPECT_EQ(dialogs.take(), QStringList{askChanges(u"Notum"_s)});
        EXPECT_EQ(bodyOf(id), edited);
        EXPECT_EQ((*store.note(id))->title, u"  Notum "_s);
        // After the save the new body is what later edits are measured against, so the note counts
        // as unchanged again.
        EXPECT_FALSE(**session.changed());
    }
}

TEST_F(NoteSessionTest, CloseKeepsTheWindowWhenNoTitleIsGiven) {
    type(u"kaydedilmemiş"_s);
    dialogs.yesNo = {true};
    dialogs.texts = {QString()};
    // False tells the caller to keep the window open. The user said Yes to saving, so closing now
    // would lose the text.
    EXPECT_FALSE(session.kapat());
    EXPECT_EQ(dialogs.take(), (QStringList{askSave, askTitle, noTitle}));
    EXPECT_EQ(editor.toPlainText(), u"kaydedilmemiş"_s);

    // The cancelled save does not block later tries: answering No gives the text up, and closing
    // goes through.
    dialogs.yesNo = {false};
    EXPECT_TRUE(session.kapat());
}

TEST_F(NoteSessionTest, FailedSaveKeepsTheTextAndTheDatabase) {
    const qint32 id = storedNote(u"Not"_s, u"saklı metin"_s);
    const QString stored = bodyOf(id);
    refuseWrites();
    type(u"yeni satır "_s);
    const QString typed = editor.toPlainText();

    dialogs.yesNo = {true};
    session.kaydet();
    QStringList shown = dialogs.take();
    // First the question about the changes, then the error. Only its start and end are compared,
    // which leaves room for a reason in between.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.at(1).startsWith(u"Not Kayıt Hatası|Not kaydedilemedi."_s));
    EXPECT_TRUE(shown.at(1).endsWith(u"Notunuz Not Defterinde duruyor."_s));
    EXPECT_TRUE(session.kayitIptal());
    EXPECT_EQ(editor.toPlainText(), typed);
    // The note stays open under its number, so a later save would again update that row and not
    // add another.
    EXPECT_EQ(session.openNoteId(), id);
    EXPECT_EQ(bodyOf(id), stored);

    // New keeps the text; Close asks whether to close anyway, and No keeps it.
    dialogs.yesNo = {true};
    session.yeni();
    dialogs.take();
    EXPECT_EQ(editor.toPlainText(), typed);
    // The first answer asks for the save, which fails; the second declines to close without it.
    dialogs.yesNo = {true, false};
    EXPECT_FALSE(session.kapat());
    shown = dialogs.take();
    EXPECT_TRUE(shown.last().startsWith(
        u"?Not Kayıt Hatası|Not kaydedilemedi. Not Defteri yine de kapatılsın mı?"_s));
    EXPECT_EQ(editor.toPlainText(), typed);

    // A new note that cannot be inserted keeps its text and stays new.
    editor.clear();
    // Detaching makes the editor's content a new note, so the save below has to insert, which the
    // other trigger refuses.
    session.detach(id);
    type(u"başka not"_s);
    dialogs.texts = {u"Başlık"_s};
    session.kaydet();
    EXPECT_EQ(session.openNoteId(), 0);
    EXPECT_EQ(session.caption(), u"Not Defteri"_s);
    EXPECT_EQ(editor.toPlainText(), u"başka not"_s);
    // Just the note stored at the start; the refused insert left no row.
    EXPECT_EQ(rows(), 1);
}

// A stored note with what the editor cannot show: unedited it stays as
// stored, byte for byte; edited, its pictures stay, and before a table's
// layout is lost the reader is asked, No writing nothing.
TEST_F(NoteSessionTest, PicturesAndTablesAreKeptOrAskedAbout) {
    // One picture in two renditions, the second for readers that do not know the first. They have
    // to stay together and in this order, as the checks below look for the whole string.
    const QString picture =
        u"{\\*\\shppict{\\pict\\pngblip\\picw8\\pich8 89504e47}}"
        "{\\nonshppict{\\pict\\wmetafile8 0100}}"_s;
    const QString table =
        u"\\trowd\\trgaph108\\cellx2000\\cellx4000\\pard\\intbl bir\\cell iki\\cell\\row"_s;
    const QString askTable =
        u"?Kaydet|'Resimli' notunda Not Defterinin saklayamadığı tablolar var. Kaydederseniz "
        "tablo düzeni kaybolur, yalnızca yazıları kalır.\n\nYine de kaydetmek istiyor musunuz?"_s;
    // The two flags choose the note and whether it is edited; the rest gives the queued answers,
    // the dialogs expected and whether the row may differ afterwards.
    struct Case {
        const char* name;
        bool withTable;
        bool edit;
        std::deque<bool> yesNo;
        QStringList shown;
        bool rewritten;
    };
    // The table question comes second, after the user has agreed to save, and only for an edited
    // note. An unedited note asks nothing, with or without a table.
    const Case cases[] = {
        {"picture, not edited", false, false, {}, {}, false},
        {"picture and table, not edited", true, false, {}, {}, false},
        {"picture, edited", false, true, {true}, {askChanges(u"Resimli"_s)}, true},
        {"picture and table, edited, No",
         true,
         true,
         {true, false},
         {askChanges(u"Resimli"_s), askTable},
         false},
        {"picture and table, edited, Yes",
         true,
         true,
         {true, true},
         {askChanges(u"Resimli"_s), askTable},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString body =
            u"{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0\\fswiss "
            "Tahoma;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 Resim: "_s +
            picture + u"\\par\r\n"_s + (c.withTable ? table : QString()) +
            u"\\pard son\\par\r\n}\r\n"_s;
        // Stored as it stands, without storedBody() trimming the final line end, so the comparison
        // with body below covers the whole text.
        auto id = store.insert(QDate::currentDate(), u"Resimli"_s, body);
        ASSERT_TRUE(id.ok());
        ASSERT_TRUE(*session.openNote(*id));
        if (c.edit) {
            // Typed right after the picture, in the format found there.
            QTextCursor after(&editor);
            // The picture is one object character in the document, so its index plus one is the
            // position just behind it. Text inserted there takes over the picture's character
            // format, and must neither repeat the picture nor be swallowed by it.
            after.setPosition(int(editor.toPlainText().indexOf(QChar::ObjectReplacementCharacter)) +
                              1);
            after.insertText(u" ek"_s);
        }
        dialogs.yesNo = c.yesNo;
        session.kaydet();
        EXPECT_EQ(dialogs.take(), c.shown);
        const QString stored = bodyOf(*id);
        if (c.rewritten) {
            EXPECT_TRUE(stored.contains(picture)) << stored.toStdString();
            // The typed words must follow the picture directly and come before the paragraph end,
            // as they did in the editor.
            EXPECT_TRUE(stored.contains(picture + u" ek\\par"_s)) << stored.toStdString();
        } else {
            EXPECT_EQ(stored, body);
        }
        // A save the reader refused keeps the text and stops New and Close.
        EXPECT_EQ(session.kayitIptal(), c.yesNo.size() == 2 && !c.yesNo.back());
        // For a note that still differs this gives up the change; for the others New asks nothing.
        // Either way the row must stay as it was.
        dialogs.yesNo = {false};
        session.yeni();
        dialogs.take();
        EXPECT_EQ(bodyOf(*id), stored);
    }
}

TEST_F(NoteSessionTest, ListOpensAndDetachesNotes) {
    const qint32 id = storedNote(u" Başlık "_s, u"metin"_s);
    EXPECT_EQ(session.caption(), u"Not Defteri -  Başlık "_s);
    EXPECT_FALSE(*session.openNote(id + 100));  // no such note: editor untouched
    EXPECT_EQ(session.openNoteId(), id);

    // A number other than the open note's is ignored, so deleting some other note does not affect
    // the editor.
    session.detach(id + 1);
    EXPECT_EQ(session.openNoteId(), id);
    session.detach(id);
    EXPECT_EQ(session.openNoteId(), 0);
    EXPECT_EQ(session.caption(), u"Not Defteri"_s);
    // Detaching cuts the link to the row but leaves the text, which is now an unsaved note.
    EXPECT_EQ(editor.toPlainText(), u"metin"_s);
}
