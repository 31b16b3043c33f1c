/*
 * Follows imported notes to the place where they are read. The first test feeds RTF samples
 * through RtfReader into a QTextDocument and checks the text and character formats; the second
 * plans and writes an import from an in-memory source, then opens the result with NoteStore, lists
 * its notes and adds one.
 */
#include "jetfixtures.h"
#include "jetimport/importplan.h"
#include "jetimport/jetimporter.h"
#include "notebook/notestore.h"
#include "notebook/rtfreader.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;
using namespace lumora;
using namespace lumora::jetimport;
using namespace lumora::jetimport::testing;

namespace {

// Formats are dropped and paragraphs come back separated by \n, which is why the expected texts
// below contain it.
QString plainText(const QString& rtf) {
    QTextDocument doc;
    notebook::RtfReader::setDocument(doc, rtf);
    return doc.toPlainText();
}

// The character format at the first occurrence of `text`.
QTextCharFormat formatAt(const QString& rtf, const QString& text) {
    QTextDocument doc;
    notebook::RtfReader::setDocument(doc, rtf);
    QTextCursor found = doc.find(text);
    QTextCursor at(&doc);
    // charFormat() describes the character before the cursor, so the position is one past the
    // start of the match. The text must occur in the document, and find() ignores letter case by
    // default.
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

}  // namespace

// Rich text as Windows rich-edit controls stored it in the old notes.
TEST(NotebookOpensImportedNotes, RichEditSamplesRead) {
    EXPECT_EQ(plainText(rtfSample(u"richedit_turkce.rtf"_s)),
              u"Namazın Vakitleri\n\nSabah namazı güneş doğmadan önce kılınır.\n"
              "İç huzur ve şükür için akşam ve yatsı.\nÇĞİÖŞÜ çğıöşü"_s);
    EXPECT_EQ(plainText(rtfSample(u"richedit_arapca.rtf"_s)),
              u"Besmele: بسم الله\nLafzı celâl: \uFDF2 ve لام.\n"
              "Tek tırnak ‘alıntı’ ve … \u2248"_s);
    EXPECT_EQ(plainText(rtfSample(u"richedit_kisa.rtf"_s)), u"Kısa bir not."_s);

    const QString pasted = plainText(rtfSample(u"richedit_yapistirma.rtf"_s));
    for (const QString& shown :
         {u"HAYIRLI İNSAN"_s, u"Birinci satır"_s, u"ikinci satır\tsekmeli."_s, u"Kitabın sayfası"_s,
          u"Son paragraf."_s})
        EXPECT_TRUE(pasted.contains(shown)) << shown.toStdString();
    // Parts of the RTF source that are not text for the reader: they must be skipped, not shown
    // among the pasted paragraphs.
    for (const QString& hidden : {u"HYPERLINK"_s, u"Riched20"_s, u"0100090000"_s, u"son}"_s})
        EXPECT_FALSE(pasted.contains(hidden)) << hidden.toStdString();

    const QString turkce = rtfSample(u"richedit_turkce.rtf"_s);
    EXPECT_TRUE(formatAt(turkce, u"Vakitleri"_s).font().bold());
    // The bold of the heading has to end with it and not run on into the next paragraph.
    EXPECT_FALSE(formatAt(turkce, u"Sabah"_s).font().bold());
    EXPECT_EQ(formatAt(turkce, u"güneş"_s).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatAt(turkce, u"akş"_s).foreground().color(), QColor(0, 0, 255));
    EXPECT_TRUE(formatAt(turkce, u"huzur"_s).font().italic());
    EXPECT_TRUE(formatAt(turkce, u"şükür"_s).font().underline());
}

TEST(NotebookOpensImportedNotes, NoteStoreListsAndAddsNotes) {
    QTemporaryDir dir;
    MemoryTableReader src = notesSource();
    auto plan = planImport(src);
    ASSERT_TRUE(plan.ok());
    JetImporter importer(src, *plan);
    const QString path = dir.filePath(u"Notlar/notlar.nd"_s);
    // Nothing above creates the Notlar folder, so writeTo() has to.
    ASSERT_TRUE(importer.writeTo(path).ok());

    notebook::NoteStore store(path);
    ASSERT_TRUE(store.open().ok());
    auto notes = store.all();
    ASSERT_TRUE(notes.ok()) << notes.error().message.toStdString();
    ASSERT_EQ(notes->size(), 5u);
    // Index 1 holds id 2: positions start at 0 and are not ids.
    const notebook::Note& besmele = notes->at(1);
    EXPECT_EQ(besmele.id, 2);
    EXPECT_EQ(besmele.date, QDate(1999, 12, 31));
    // The spaces around the title are kept, and the body below is the RTF source unchanged.
    EXPECT_EQ(besmele.title, u"  Besmele  "_s);
    EXPECT_EQ(besmele.body, rtfSample(u"richedit_arapca.rtf"_s));
    EXPECT_EQ(notes->at(3).date, QDate(2010, 6, 1));  // the time of day is not the notebook's
    EXPECT_FALSE(notes->at(2).date.isValid());

    auto added = store.insert(QDate(2024, 1, 2), u"Yeni"_s, u" "_s);
    ASSERT_TRUE(added.ok());
    // The new id is 10 though only five notes were listed, so ids must not be derived from the
    // number of notes.
    EXPECT_EQ(*added, 10);
}
