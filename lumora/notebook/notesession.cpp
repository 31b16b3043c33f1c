#include "notebook/notesession.h"

#include "notebook/notedialogs.h"
#include "notebook/rtfreader.h"
#include "notebook/rtfwriter.h"

#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace lumora::notebook {

namespace {
const QString plainCaption = u"Not Defteri"_s;
}

NoteSession::NoteSession(NoteStore& store, NoteDialogs& dialogs, QTextDocument& editor,
                         QObject* parent)
    : QObject(parent), store_(store), dialogs_(dialogs), editor_(editor), caption_(plainCaption) {}

QString NoteSession::editorRtf() const {
    return RtfWriter::write(editor_);
}

Result<std::optional<bool>> NoteSession::changed() {
    auto stored = store_.note(id_);
    if (!stored) return stored.error();
    if (!*stored) return std::optional<bool>();
    return std::optional<bool>(differsFrom(**stored));
}

bool NoteSession::differsFrom(const Note& note) const {
    // The stored body goes through a document of its own (txt_Icerik2), so
    // both sides are compared in the writer's form.
    QTextDocument icerik2;
    // The reader leaves out a font family equal to the document's default, so both documents need
    // the same default font for equal text to carry equal formats.
    icerik2.setDefaultFont(editor_.defaultFont());
    RtfReader::setDocument(icerik2, note.body.trimmed());
    return editorRtf().trimmed() != RtfWriter::write(icerik2).trimmed();
}

void NoteSession::kaydet() {
    kayitIptal_ = false;
    saveFailed_ = false;
    if (id_ == 0) {
        saveNew();
        return;
    }
    auto stored = store_.note(id_);
    if (!stored) {
        failed(stored.error());
        return;
    }
    if (!*stored) {
        // The note is gone from the database: what the editor holds is new.
        setOpenNote(0, plainCaption);
        saveNew();
        return;
    }
    const Note& note = **stored;
    if (!differsFrom(note)) return;
    if (!dialogs_.askYesNo(
            NoteDialogs::Icon::Question, u"Kaydet"_s,
            u"'"_s + note.title.trimmed() +
                u"' notunuzda yaptığınız değişiklikleri kaydetmek istiyormusunuz?"_s))
        return;
    // The editor keeps pictures and objects but not a table's layout: the
    // reader decides before the note loses it. No writes nothing and keeps
    // the text in the editor, like a save without a title.
    if (RtfReader::holdsTable(note.body) &&
        !dialogs_.askYesNo(NoteDialogs::Icon::Question, u"Kaydet"_s,
                           u"'"_s + note.title.trimmed() +
                               u"' notunda Not Defterinin saklayamadığı tablolar var. "
                               "Kaydederseniz tablo düzeni kaybolur, yalnızca yazıları "
                               "kalır.\n\nYine de kaydetmek istiyor musunuz?"_s)) {
        kayitIptal_ = true;
        return;
    }
    auto written = store_.updateBody(id_, NoteStore::storedBody(editorRtf()));
    if (!written) failed(written.error());
}

void NoteSession::saveNew() {
    const QString title =
        dialogs_.askText(u"Not Başlığı"_s, u"Not için bir başlık giriniz."_s, u"Not"_s);
    if (title.trimmed().isEmpty()) {
        dialogs_.tell(NoteDialogs::Icon::Error, u"Başlık Hatası"_s,
                      u"Başlık girmediniz! Kayıt işlemi iptal edildi."_s);
        // saveFailed_ stays false, so kapat() simply refuses to close, without asking whether to
        // close anyway.
        kayitIptal_ = true;
        return;
    }
    auto id = store_.insert(QDate::currentDate(), title, NoteStore::storedBody(editorRtf()));
    if (!id) {
        failed(id.error());
        return;
    }
    setOpenNote(*id, plainCaption + u" - "_s + title);
}

void NoteSession::failed(const Error& error) {
    dialogs_.tell(NoteDialogs::Icon::Error, u"Not Kayıt Hatası"_s,
                  error.message + u"\n\nNotunuz Not Defterinde duruyor."_s);
    kayitIptal_ = true;
    saveFailed_ = true;
}

void NoteSession::kaydetSor() {
    if (id_ <= 0) {
        if (!editor_.toPlainText().trimmed().isEmpty() &&
            dialogs_.askYesNo(NoteDialogs::Icon::Question, u"Not Kayıt"_s,
                              u"Notunuzu kaydetmek istiyor musunuz?"_s))
            kaydet();
    } else {
        kaydet();
    }
}

void NoteSession::acKaydetSor() {
    kayitIptal_ = false;
    saveFailed_ = false;
    kaydetSor();
}

void NoteSession::yeni() {
    // Cleared here too, because kaydetSor() can return without reaching kaydet() and an old flag
    // would then stop New.
    kayitIptal_ = false;
    saveFailed_ = false;
    kaydetSor();
    if (kayitIptal_) return;
    editor_.clear();
    setOpenNote(0, plainCaption);
}

bool NoteSession::kapat() {
    kayitIptal_ = false;
    saveFailed_ = false;
    if (id_ > 0) {
        // A change test that cannot read the note counts as a change, so
        // the save step runs and reports.
        auto c = changed();
        // A failed read, a missing note and a changed note all go through yeni(); an unchanged
        // note stays in the editor and the flags stay false.
        if (!c || !*c || **c) yeni();
    } else {
        yeni();
    }
    if (kayitIptal_ && saveFailed_) {
        // The database refused the note: the reader decides whether to
        // close anyway.
        return dialogs_.askYesNo(NoteDialogs::Icon::Question, u"Not Kayıt Hatası"_s,
                                 u"Not kaydedilemedi. Not Defteri yine de kapatılsın mı?\n"
                                 "Kapatırsanız kaydedilmemiş değişiklikler kaybolur."_s);
    }
    return !kayitIptal_;
}

Result<bool> NoteSession::openNote(qint32 id) {
    auto stored = store_.note(id);
    if (!stored) return stored.error();
    if (!*stored) return false;
    RtfReader::setDocument(editor_, (*stored)->body);
    kayitIptal_ = false;  // the unsaved text, if any, was given up
    saveFailed_ = false;
    setOpenNote(id, plainCaption + u" - "_s + (*stored)->title);
    return true;
}

void NoteSession::detach(qint32 id) {
    if (id != 0 && id == id_) setOpenNote(0, plainCaption);
}

void NoteSession::setOpenNote(qint32 id, const QString& caption) {
    id_ = id;
    if (caption_ != caption) {
        caption_ = caption;
        emit captionChanged(caption_);
    }
}

}  // namespace lumora::notebook
