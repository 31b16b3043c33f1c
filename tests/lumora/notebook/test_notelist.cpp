/*
 * Checks the list of stored notes on two levels: the fixed-column text of a single line, and a
 * list working on a temporary database, scripted dialogs and an editor document. Tests put notes
 * in the store, call notlistele() to build the lines, then pass row numbers to open() or remove().
 * Rows refer to the last listing, so listing comes first. The user's side is played by answers
 * queued in the dialogs, and take() gives back what was shown.
 */
#include "db/connection.h"
#include "notebook/notelist.h"
#include "notebook/notelistline.h"
#include "notebook/notesession.h"
#include "notebook/notestore.h"
#include "notebook/rtfwriter.h"
#include "scripteddialogs.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

using namespace lumora;
using namespace lumora::notebook;
using namespace Qt::StringLiterals;

TEST(NoteListLine, HeadingAndColumns) {
    // The columns start at 0, 13 and 38: the date heading is 10 characters and 3 blanks, and
    // "Başlık" with 19 blanks fills the 25 of the title column.
    EXPECT_EQ(NoteListLine::heading(), u"Not Tarihi   Başlık"_s + QString(19, u' ') + u"Not"_s);

    struct Case {
        QString title;
        QString text;
        QString titleColumn;  // 25 characters
    };
    // A title is trimmed, cut to 20 characters and padded to 25, so at least 5 blanks follow it.
    // The third one loses its outer blanks first and then ends at "bir ba", its 20th character.
    const Case cases[] = {
        {u"Kısa"_s, u"metin"_s, u"Kısa"_s + QString(21, u' ')},
        {u"Tam yirmi karakterli"_s, u"metin"_s, u"Tam yirmi karakterli     "_s},
        {u"  Yirmiden uzun bir başlık burada  "_s, u"metin"_s, u"Yirmiden uzun bir ba     "_s},
        {u"Başlık #3"_s, u"#5 diye başlayan"_s, u"Başlık #3"_s + QString(16, u' ')},
    };
    const QDate day(2024, 3, 9);
    for (const Case& c : cases) {
        const QString line = NoteListLine::line(day, c.title, c.text, 42);
        EXPECT_EQ(line.left(13), u"09.03.2024   "_s);
        EXPECT_EQ(line.mid(13, 25), c.titleColumn);
        // The number comes last, behind 50 blanks, so a "#" in the title or the text stands before
        // it: "#5 diye başlayan" must still give 42.
        EXPECT_EQ(line.mid(38), c.text + u"..."_s + QString(50, u' ') + u"#42"_s);
        EXPECT_EQ(NoteListLine::keyOf(line), 42);
    }

    // An empty note shows "..." alone; only the first 50 characters of the
    // text are shown, line breaks included.
    const QString empty = NoteListLine::line(day, u"Boş"_s, QString(), 7);
    EXPECT_EQ(empty.mid(38, 3), u"..."_s);
    const QString text = u"satır\nikinci satır "_s + QString(60, u'x');
    // The text is 19 characters and 60 x, so the cut at 50 keeps 31 of the x; with the three dots
    // the column is 53 wide.
    EXPECT_EQ(NoteListLine::line(day, u"B"_s, text, 8).mid(38, 53), text.left(50) + u"..."_s);
}

TEST(NoteListLine, KeyFollowsTheLastHash) {
    EXPECT_EQ(NoteListLine::keyOf(NoteListLine::heading()), std::nullopt);
    EXPECT_EQ(NoteListLine::keyOf(u"a # b #12"_s), 12);
    // Blanks around the digits are skipped, and 40001 would not fit a signed 16-bit number.
    EXPECT_EQ(NoteListLine::keyOf(u"x#  40001 "_s), 40001);
    EXPECT_EQ(NoteListLine::keyOf(u"başlık#abc"_s), std::nullopt);
    EXPECT_EQ(NoteListLine::keyOf(u"#"_s), std::nullopt);
}

namespace {

class NoteListTest : public ::testing::Test {
  protected:
    // The order of these members matters: the session holds on to the store, dialogs and editor
    // built before it, and the list to the session. Destruction runs in reverse, so the folder
    // goes last, after the store that keeps its file there.
    QTemporaryDir dir;
    NoteStore store{dir.path() + u"/Notlar/notlar.nd"_s};
    ScriptedDialogs dialogs;
    QTextDocument editor;
    NoteSession session{store, dialogs, editor};
    NoteList list{session, dialogs};

    qint32 add(const QString& title, const QString& text) {
        QTextDocument body;
        QTextCursor(&body).insertText(text);
        auto id =
            store.insert(QDate(2024, 5, 17), title, NoteStore::storedBody(RtfWriter::write(body)));
        EXPECT_TRUE(id.ok());
        return *id;
    }
};

}  // namespace

TEST_F(NoteListTest, ListsEveryNoteWithItsPlainText) {
    ASSERT_TRUE(list.notlistele().ok());
    EXPECT_FALSE(list.hasNotes());
    EXPECT_EQ(list.lines(), QStringList{NoteListLine::heading()});

    const qint32 a = add(u"#1 başlık #2"_s, u"içinde # var"_s);
    ASSERT_TRUE(store.insert(QDate(2024, 5, 17), u"boş"_s, u" "_s).ok());
    ASSERT_TRUE(list.notlistele().ok());
    // Row 0 is the heading, so two notes give three lines and the first note is row 1.
    ASSERT_EQ(list.lines().size(), 3);
    EXPECT_TRUE(list.lines().at(1).startsWith(u"17.05.2024   #1 başlık #2"_s));
    EXPECT_EQ(list.lines().at(1).mid(38, 15), u"içinde # var..."_s);
    EXPECT_EQ(NoteListLine::keyOf(list.lines().at(1)), a);
    EXPECT_EQ(list.lines().at(2).mid(38, 3), u"..."_s);
}

TEST_F(NoteListTest, OpensTheNoteOfTheChosenLine) {
    add(u"birinci"_s, u"bir"_s);
    const qint32 b = add(u"#ikinci#"_s, u"iki # iki"_s);
    ASSERT_TRUE(list.notlistele().ok());

    // The heading or no line: the popup says so, double click and Enter do nothing.
    for (int row : {0, -1, 5}) {
        EXPECT_FALSE(list.open(row, false));
        EXPECT_TRUE(dialogs.take().isEmpty());
        EXPECT_FALSE(list.open(row, true));
        EXPECT_EQ(dialogs.take(), QStringList{u"Not Açma Hatası|Not seçmelisiniz!"_s});
    }
    EXPECT_TRUE(list.open(2, false));
    EXPECT_EQ(session.openNoteId(), b);
    EXPECT_EQ(session.caption(), u"Not Defteri - #ikinci#"_s);
    EXPECT_EQ(editor.toPlainText(), u"iki # iki"_s);

    // A note deleted meanwhile: the list closes, the editor is left alone.
    ASSERT_TRUE(store.remove(b).ok());
    // With the editor emptied here, text loaded by the next call would show. The list still has
    // its old line for the note, as it was not listed again.
    editor.clear();
    EXPECT_TRUE(list.open(2, false));
    EXPECT_TRUE(editor.isEmpty());
}

TEST_F(NoteListTest, DeletingAsksAndKeepsTheOpenNotesText) {
    const qint32 a = add(u"açık not"_s, u"açık notun metni"_s);
    const qint32 b = add(u"diğer"_s, u"diğer metin"_s);
    ASSERT_TRUE(*session.openNote(a));
    ASSERT_TRUE(list.notlistele().ok());

    list.remove(0);
    EXPECT_EQ(dialogs.take(), QStringList{u"Not Silme Hatası|Not seçmelisiniz!"_s});

    const QString ask = u"?Not Silme|Seçili notu silmek istediğinize eminmisiniz?"_s;
    dialogs.yesNo = {false};
    list.remove(1);
    EXPECT_EQ(dialogs.take(), QStringList{ask});
    EXPECT_EQ(list.lines().size(), 3);

    dialogs.yesNo = {true};
    list.remove(1);
    EXPECT_EQ(dialogs.icons, QList<NoteDialogs::Icon>{NoteDialogs::Icon::None});
    EXPECT_EQ(dialogs.take(), QStringList{ask});
    EXPECT_FALSE(store.note(a)->has_value());
    EXPECT_EQ(list.lines().size(), 2);
    EXPECT_EQ(NoteListLine::keyOf(list.lines().at(1)), b);
    // The open note stays in the editor as a new, unsaved note.
    EXPECT_EQ(session.openNoteId(), 0);
    EXPECT_EQ(session.caption(), u"Not Defteri"_s);
    EXPECT_EQ(editor.toPlainText(), u"açık notun metni"_s);
}

TEST_F(NoteListTest, FailedDeleteSaysSoAndKeepsTheList) {
    const qint32 a = add(u"kalır"_s, u"metin"_s);
    ASSERT_TRUE(*session.openNote(a));
    ASSERT_TRUE(list.notlistele().ok());
    {
        // The trigger is stored in the database file, so it also stops a delete made through the
        // store's own connection. The block ends this second connection before the list is used.
        auto c = db::Connection::open(store.path());
        ASSERT_TRUE(c.ok());
        ASSERT_TRUE((*c)->execute(u"create trigger no_delete before delete on tbl_Notlar begin "
                                  "select raise(abort, 'silinemez'); end"_s)
                        .ok());
    }
    dialogs.yesNo = {true};
    list.remove(1);
    // The yes/no question comes first, so the error is the last text shown.
    EXPECT_EQ(dialogs.take().last(), u"Hata|Hata oluştu!"_s);
    EXPECT_EQ(list.lines().size(), 2);
    EXPECT_EQ(session.openNoteId(), a);  // still attached: the note still exists
}
