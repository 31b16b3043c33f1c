/*
 * Drives the bookmarks tab and the search box's history through a real main window over a
 * temporary library, checking both what the reader sees and what is stored. Each test gets its own
 * window and folder, so marks and searches do not carry over. Topics are opened through the book
 * tree, while dialogs are replaced by callbacks and a preset answer, and messages are collected
 * for checking. Stored marks are read through a new store on the window's api, so a list that
 * merely looks right is not enough.
 */
#include "browser/bookmarkstab.h"
#include "browser/searchtab.h"
#include "browser/treeitems.h"
#include "mainwindow/frm_icerik.h"
#include "mainwindow/statuspanels.h"
#include "marks/bookmarks.h"
#include "marks/searchhistory.h"
#include "search/searchsession.h"
#include "support/mainparts.h"
#include "support/mainwindowfixture.h"
#include "support/samplelibrary.h"
#include "webview/webview.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Qt::StringLiterals;
using namespace lumora;

namespace {

// The sample library and one topic long enough to be scrolled.
void fill(testsupport::FixtureLibrary& lib) {
    // The sample library goes in first; topic 103 is then added to its book 10. The 200 paragraphs
    // make the page high enough for a scroll position to mean something.
    testwindows::fillLibrary(lib);
    QString text;
    for (int i = 1; i <= 200; ++i)
        text += u"<P>Uzun konunun "_s + QString::number(i) + u". satırı.</P>"_s;
    lib.topic(103, 10, u"UZUN KONU"_s, text);
}

// Takes the first column of the top-level rows in display order, so comparing the result checks
// the sorting too.
QStringList listed(QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
    return out;
}

}  // namespace

class TestBookmarksTab : public QObject {
    Q_OBJECT

    struct Window : testsupport::TemporaryProgramFolder, testsupport::RecordingMainWindow {
        // Base classes are built in the order they are declared, so the program folder comes
        // before the main window that receives it.
        Window()
            : TemporaryProgramFolder([](const QString& folder) {
                  // This library object lives just for the filling and is gone when the lambda
                  // returns.
                  testsupport::FixtureLibrary lib(folder);
                  fill(lib);
              }),
              RecordingMainWindow(folder, dir.path()) {}
        BookmarksTab* tab() const { return arama()->bookmarksTab; }
        QTreeWidgetItem* node(const QString& tag) const {
            // Walks all levels of the tree and compares tags, which hold the topic number as text.
            // Gives null when no node has the tag.
            for (QTreeWidgetItemIterator it(arama()->tvw_Kitaplar); *it; ++it)
                if (TreeItems::tag(*it) == tag) return *it;
            return nullptr;
        }
        bool open(const QString& tag) {
            QTreeWidgetItem* item = node(tag);
            if (!item) return false;
            // The node has to be the current one before the click is passed on, as it would be
            // after a real click. The result is false if the topic is missing or the page is not
            // shown in time.
            arama()->tvw_Kitaplar->setCurrentItem(item);
            arama()->tvw_Kitaplar_NodeClick(item);
            return mdi->contentWindow()->wb_Icerik->waitUntilShown();
        }
        WebView* view() const { return mdi->contentWindow()->wb_Icerik; }
        void select(const QString& text) {
            QTreeWidget* list = tab()->tvw_YerImleri;
            // Matches the start of the text because the row of a removed topic has more after the
            // name. If several rows match, the last one stays selected; if none does, the
            // selection is unchanged.
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(0).startsWith(text))
                    list->setCurrentItem(list->topLevelItem(i));
        }
        // Looks the action up by its object name; a wrong name gives null.
        QAction* menuItem(const QString& name) const { return mdi->findChild<QAction*>(name); }
    };
    std::unique_ptr<Window> w_;

  private slots:
    void init() {
        // Qt Test runs init before each test function and cleanup after it, so a changed callback
        // or answer ends with its test.
        w_ = std::make_unique<Window>();
        QVERIFY(w_->mdi->load());
        QVERIFY(w_->tab());
    }
    void cleanup() { w_.reset(); }

    // The tab and the menu item as a reader who never marked anything sees them.
    void tabAndMenuAtStart() {
        QTabWidget* tabs = w_->arama()->tb_Arama;
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(2), u"Yer İ&mleri"_s);
        QAction* item = w_->menuItem(u"mnu_YerImi"_s);
        QVERIFY(item);
        QCOMPARE(item->text(), u"Yer İmi E&kle..."_s);
        QCOMPARE(item->shortcut().toString(), u"Ctrl+D"_s);
        w_->arama()->showTab(2);
        QCOMPARE(testing::parts(w_->mdi).StatusBar1->panelText(1),
                 u"Arama Penceresi - Yer İmleri"_s);
        QVERIFY(w_->arama()->txt_Bul->isHidden());
        QCOMPARE(w_->tab()->tvw_YerImleri->topLevelItemCount(), 0);
        // With an empty list there is nothing to open or delete, so both buttons must be off.
        QVERIFY(!w_->tab()->cmd_Ac->isEnabled() && !w_->tab()->cmd_Sil->isEnabled());
        // Nothing to mark on the home page: the reader is told, nothing is kept.
        w_->menuItem(u"mnu_YerImi"_s)->trigger();
        QCOMPARE(w_->messages.size(), 1);
        QCOMPARE(w_->messages[0].text,
                 u"Yer imi eklemek için önce Kitaplar listesinden bir konu açın."_s);
        // The message alone does not prove that nothing was kept, so the store is read as well.
        QVERIFY(marks::BookmarkStore(w_->api).list().isEmpty());
    }

    // Marked from the menu at its scroll position with a note, listed in
    // Turkish order, opened again at that place, renamed and deleted.
    void markOpenRenameDelete() {
        QVERIFY(w_->open(u"103"_s));
        QVERIFY(w_->view()->setScrollTop(600));
        // The view may settle at another place than the 600 asked for, so the real position is
        // read back and used from here on. A missing position becomes -1 and fails the next check.
        const int scrolled = w_->view()->scrollTop().value_or(-1);
        QVERIFY(scrolled > 0);
        QString asked;
        // Stands in for the dialog: it records the suggested title and returns an empty name with
        // a note.
        w_->tab()->askMark = [&asked](const QString& title) {
            asked = title;
            return std::optional<std::pair<QString, QString>>({u""_s, u"yarın devam"_s});
        };
        w_->menuItem(u"mnu_YerImi"_s)->trigger();
        QCOMPARE(asked, u"Uzun Konu "_s);
        const QList<marks::Bookmark> stored = marks::BookmarkStore(w_->api).list();
        QCOMPARE(stored.size(), 1);
        // The empty name falls back to the topic's title, without the trailing space the dialog
        // was given.
        QCOMPARE(stored[0].name, u"Uzun Konu"_s);
        QCOMPARE(stored[0].note, u"yarın devam"_s);
        QCOMPARE(stored[0].scrollTop, scrolled);

        marks::BookmarkStore store(w_->api);
        // These go straight into the store, before the tab is shown and its list checked. The
        // names test Turkish order: dotless ı sorts before dotted İ, and both come before U and Z.
        for (const QString& name : {u"Zeytin"_s, u"ılık"_s, u"İman"_s})
            store.add({0, name, u"Risale "_s, u"101"_s, u"Birinci Konu "_s, 0, {}});
        w_->arama()->showTab(2);
        QCOMPARE(listed(w_->tab()->tvw_YerImleri),
                 (QStringList{u"ılık"_s, u"İman"_s, u"Uzun Konu"_s, u"Zeytin"_s}));
        // Row 2 is the long topic, and its third column shows the note.
        QCOMPARE(w_->tab()->tvw_YerImleri->topLevelItem(2)->text(2), u"yarın devam"_s);

        // Elsewhere first, then back through the mark.
        QVERIFY(w_->open(u"102"_s));
        w_->select(u"Uzun Konu"_s);
        QTest::keyClick(w_->tab()->tvw_YerImleri, Qt::Key_Return);
        QCOMPARE(w_->mdi->contentWindow()->windowTitle(), u"İçerik Penceresi - Uzun Konu "_s);
        QCOMPARE(TreeItems::key(w_->arama()->tvw_Kitaplar->currentItem()),
                 TreeItems::key(w_->node(u"103"_s)));
        // The position is polled because the page loads in the background and can be scrolled once
        // it is there.
        QTRY_COMPARE(w_->view()->scrollTop().value_or(-1), scrolled);

        // The callback receives the old name, so Zeytin becomes Çay Zeytin and has to move from
        // the last row to the first.
        w_->tab()->askName = [](const QString& old) -> std::optional<QString> {
            return u"Çay "_s + old;
        };
        w_->select(u"Zeytin"_s);
        w_->tab()->cmd_Adlandir->click();
        QCOMPARE(listed(w_->tab()->tvw_YerImleri),
                 (QStringList{u"Çay Zeytin"_s, u"ılık"_s, u"İman"_s, u"Uzun Konu"_s}));

        // Delete asks first; Cancel keeps the mark, Ok removes it.
        w_->select(u"ılık"_s);
        // The answer is set before the click, since the question is put while the click is being
        // handled.
        w_->answer = QMessageBox::Cancel;
        w_->tab()->cmd_Sil->click();
        QCOMPARE(w_->tab()->tvw_YerImleri->topLevelItemCount(), 4);
        w_->answer = QMessageBox::Ok;
        // No new selection is made here: after the cancelled deletion the same row must still be
        // selected for the Delete key to act on it.
        QTest::keyClick(w_->tab()->tvw_YerImleri, Qt::Key_Delete);
        QCOMPARE(listed(w_->tab()->tvw_YerImleri),
                 (QStringList{u"Çay Zeytin"_s, u"İman"_s, u"Uzun Konu"_s}));
        QCOMPARE(marks::BookmarkStore(w_->api).list().size(), 3);
    }

    // A mark whose topic left the library says so in the list and when
    // opened, and can still be deleted.
    void markOfARemovedTopic() {
        // The sample library has no topic 199, so this mark points at nothing from the start.
        marks::BookmarkStore(w_->api).add(
            {0, u"Eski"_s, u"Risale "_s, u"199"_s, u"Silinmiş Konu"_s, 0, {}});
        w_->arama()->showTab(2);
        QCOMPARE(listed(w_->tab()->tvw_YerImleri),
                 QStringList{u"Eski (\"Silinmiş Konu\" konusu kitaplıkta artık yok.)"_s});
        w_->select(u"Eski"_s);
        // The button works for such a mark too; the reader gets an explanation instead of a page.
        w_->tab()->cmd_Ac->click();
        QCOMPARE(w_->messages.size(), 1);
        QCOMPARE(w_->messages[0].text,
                 u"\"Silinmiş Konu\" konusu kitaplıkta artık yok. Bu yer imini silebilirsiniz."_s);
        // Either there is no content window, or it shows no topic; both mean nothing was opened.
        QVERIFY(!w_->mdi->contentWindow() || !w_->mdi->contentWindow()->topicViewShown());
        // No answer is set in this test, so the deletion goes through on the window's default one.
        w_->tab()->cmd_Sil->click();
        QCOMPARE(w_->tab()->tvw_YerImleri->topLevelItemCount(), 0);
    }

    // The search box's history: hidden until a search is made, most recent
    // first, an entry brings back its text and options for Enter, and the
    // history can be cleared.
    void searchHistory() {
        w_->arama()->showTab(1);
        SearchTab* t = w_->arama()->searchTab;
        QLineEdit* box = w_->arama()->txt_Bul;
        QVERIFY(!t->act_Gecmis->isVisible());

        // Each search gets a different option, so the entries below show that the options are kept
        // per search and not read from the boxes at the time.
        t->chk_TMK->setChecked(true);
        box->setText(u"birinci"_s);
        t->cmd_Bul->click();
        t->chk_TMK->setChecked(false);
        t->chk_BKD->setChecked(true);
        box->setText(u"konu"_s);
        t->cmd_Bul->click();
        QVERIFY(t->act_Gecmis->isVisible());
        const QList<QAction*> items = t->mnu_Gecmis->actions();
        QCOMPARE(items.size(), 4);  // two searches, a separator, the clearing
        QCOMPARE(items[0]->text(), u"konu   (Büyük / Küçük Harf Duyarlı)"_s);
        QCOMPARE(items[1]->text(), u"birinci   (Yalnız Tüm Kelime)"_s);
        QVERIFY(items[2]->isSeparator());
        QCOMPARE(items[3]->text(), u"Geçmişi Temizle"_s);

        // Choosing the older entry must set one option and also clear the other, which the later
        // search left on.
        items[1]->trigger();
        QCOMPARE(box->text(), u"birinci"_s);
        QVERIFY(t->chk_TMK->isChecked() && !t->chk_BKD->isChecked());
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(t->session()->state().lastSearchText, u"birinci"_s);
        // The repeated search is the most recent again and moves to the front of the history.
        QCOMPARE(marks::SearchHistory(w_->api).entries().first().text, u"birinci"_s);

        t->mnu_Gecmis->actions().last()->trigger();
        QVERIFY(marks::SearchHistory(w_->api).entries().isEmpty());
        QVERIFY(!t->act_Gecmis->isVisible());
    }
};

int main(int argc, char** argv) {
    // Qt WebEngine needs custom schemes registered before the application object is created, which
    // is why the test has its own main.
    WebView::registerScheme();
    QApplication app(argc, argv);
    TestBookmarksTab test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_bookmarkstab.moc"
