/*
 * Fills the list of notes from the store, opens and deletes the chosen note, and takes notes out
 * to a file or in from one. lines_ holds the rows as text with the heading in row 0, and an action
 * finds its note by the key that keyOf() reads back from the row's line. Row numbers therefore
 * hold only until the next notlistele(), which remove() and importRtf() call after changing the
 * store. Questions and errors go through dialogs_, and the note open in the editor is reached
 * through session_.
 */
#include "notebook/notelist.h"

#include "notebook/notedialogs.h"
#include "notebook/noteexport.h"
#include "notebook/notelistline.h"
#include "notebook/notesession.h"
#include "notebook/rtfreader.h"

#include <QTextDocument>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace lumora::notebook {

NoteList::NoteList(NoteSession& session, NoteDialogs& dialogs)
    : session_(session), dialogs_(dialogs) {}

QString NoteList::plainText(const QString& body) {
    QTextDocument doc;  // txtDuzeltRTF
    RtfReader::setDocument(doc, body.trimmed());
    // Kept pictures and objects are no text of the note.
    return doc.toPlainText().remove(QChar::ObjectReplacementCharacter);
}

Result<bool> NoteList::notlistele() {
    // The old rows go before the store is read, so after a failure the list shows the heading
    // alone and no outdated notes.
    lines_ = QStringList{NoteListLine::heading()};
    auto notes = session_.store().all();
    if (!notes) return notes.error();
    for (const Note& n : *notes)
        lines_ << NoteListLine::line(n.date, n.title, plainText(n.body), n.id);
    return true;
}

void NoteList::error(const QString& title, const QString& text) {
    dialogs_.tell(NoteDialogs::Icon::Error, title, text);
}

bool NoteList::open(int row, bool fromPopup) {
    if (!isNoteRow(row)) {
        // Only a call from the popup gets a message; elsewhere a row that is no note is passed
        // over in silence.
        if (fromPopup) error(u"Not Açma Hatası"_s, u"Not seçmelisiniz!"_s);
        return false;
    }
    const auto key = NoteListLine::keyOf(lines_.at(row));
    if (!key) return false;
    // The notebook's save stopped and its text is still unsaved: opening a
    // note would replace it, so the reader decides; No keeps the list open.
    if (session_.unsavedKept() &&
        !dialogs_.askYesNo(NoteDialogs::Icon::Question, u"Not Açma"_s,
                           u"Not Defterindeki notunuz kaydedilmedi. Seçili notu açarsanız "
                           "kaydedilmemiş notunuz kaybolacak.\n\nYine de açmak istiyor "
                           "musunuz?"_s))
        return false;
    return bool(session_.openNote(*key));
}

void NoteList::remove(int row) {
    if (!isNoteRow(row)) {
        error(u"Not Silme Hatası"_s, u"Not seçmelisiniz!"_s);
        return;
    }
    if (!dialogs_.askYesNo(NoteDialogs::Icon::None, u"Not Silme"_s,
                           u"Seçili notu silmek istediğinize eminmisiniz?"_s))
        return;
    const auto key = NoteListLine::keyOf(lines_.at(row));
    // Without a key the store is not touched, and the reader sees the same message as for a failed
    // delete.
    if (!key || !session_.store().remove(*key)) {
        error(u"Hata"_s, u"Hata oluştu!"_s);
        return;
    }
    // Only once the row is gone: an open note stays in the editor, unsaved.
    session_.detach(*key);
    // The rows below the deleted one move up, so old row 3 becomes row 2 once row 2 is gone, and
    // lines_ has to be built again before the next action.
    if (!notlistele()) error(u"Hata"_s, u"Hata oluştu!"_s);
}

Result<std::vector<Note>> NoteList::notesOf(const QList<int>& rows) {
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    // unique() drops only neighbouring duplicates, hence the sort before it. Rows 5, 2, 5 become
    // 2, 5, and the notes come out in the order of the list.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<Note> notes;
    for (int row : sorted) {
        if (!isNoteRow(row)) continue;
        const auto key = NoteListLine::keyOf(lines_.at(row));
        if (!key) continue;
        auto note = session_.store().note(*key);
        // One failed read ends the whole gathering, so exportNotes() writes no file at all.
        if (!note) return note.error();
        if (*note) notes.push_back(std::move(**note));  // deleted meanwhile: left out
    }
    return notes;
}

void NoteList::exportNotes(const QList<int>& rows, bool all) {
    QList<int> chosen;
    if (all) {
        // Starts after the heading: with three notes lines_ has four entries, and rows 1 to 3 are
        // taken.
        for (int row = 1; row < lines_.size(); ++row) chosen << row;
    } else {
        for (int row : rows)
            if (isNoteRow(row)) chosen << row;
    }
    if (chosen.isEmpty()) {
        error(u"Not Aktarma Hatası"_s,
              all ? u"Gösterilecek not bulunamadı!"_s : u"Not seçmelisiniz!"_s);
        return;
    }
    const QString path = dialogs_.askSaveFile(
        u"Notları Dışa Aktar"_s, u"Notlar.html"_s,
        {u"HTML dosyası (*.html)"_s, u"PDF dosyası (*.pdf)"_s, u"ODF metin belgesi (*.odt)"_s});
    if (path.isEmpty()) return;
    // The name's extension decides the format, not the filter picked in the dialog. A wrong name
    // ends the export before a note is read.
    const auto format = NoteExport::formatOf(path);
    if (!format) {
        error(u"Not Aktarma Hatası"_s, u"Dosya adı .html, .pdf ya da .odt ile bitmelidir."_s);
        return;
    }
    // The notes are read from the store again because the lines were made from plain text and have
    // lost the formatting.
    auto notes = notesOf(chosen);
    if (!notes) {
        error(u"Not Aktarma Hatası"_s, notes.error().message);
        return;
    }
    if (auto written = NoteExport::write(*notes, *format, path); !written)
        error(u"Not Aktarma Hatası"_s, written.error().message);
}

bool NoteList::importRtf() {
    const QString path =
        dialogs_.askOpenFile(u"RTF Dosyasından Not Al"_s, u"RTF dosyası (*.rtf)"_s);
    if (path.isEmpty()) return false;
    // Read before the title is asked for, so the reader never names a note that cannot be taken
    // in.
    auto rtf = NoteExport::readRtfFile(path);
    if (!rtf) {
        error(u"Not Alma Hatası"_s, rtf.error().message);
        return false;
    }
    const QString title = dialogs_.askText(u"Not Başlığı"_s, u"Not için bir başlık giriniz."_s,
                                           NoteExport::importTitle(path));
    // A cancelled box also gives an empty title, so both cases end here with the same message and
    // nothing stored.
    if (title.trimmed().isEmpty()) {
        error(u"Başlık Hatası"_s, u"Başlık girmediniz! Not alma işlemi iptal edildi."_s);
        return false;
    }
    // The note is dated today, whatever the file's own date.
    auto id = session_.store().insert(QDate::currentDate(), title, NoteStore::storedBody(*rtf));
    if (!id) {
        error(u"Not Alma Hatası"_s, id.error().message);
        return false;
    }
    // The note is already stored at this point, so a failed reload is reported but the import
    // still counts as done.
    if (!notlistele()) error(u"Hata"_s, u"Hata oluştu!"_s);
    return true;
}

}  // namespace lumora::notebook
