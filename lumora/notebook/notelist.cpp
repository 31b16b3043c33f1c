#include "notebook/notelist.h"

#include "notebook/notedialogs.h"
#include "notebook/notelistline.h"
#include "notebook/notesession.h"
#include "notebook/rtfreader.h"

#include <QTextDocument>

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
    if (!key || !session_.store().remove(*key)) {
        error(u"Hata"_s, u"Hata oluştu!"_s);
        return;
    }
    // Only once the row is gone: an open note stays in the editor, unsaved.
    session_.detach(*key);
    if (!notlistele()) error(u"Hata"_s, u"Hata oluştu!"_s);
}

}  // namespace lumora::notebook
