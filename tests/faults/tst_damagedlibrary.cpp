// The main window over a library whose pages in the middle of the file are
// overwritten (offscreen): the books tree, the search tab, a hit page and a
// summary each show the reader an "Okuma Hatası" box naming the cause, and
// nothing that passes for a whole result stays on screen.
#include "browser/frm_arama.h"
#include "browser/searchtab.h"
#include "browser/treeitems.h"
#include "library/librarydb.h"
#include "mainwindow/frm_icerik.h"
#include "mainwindow/kitaplarmdi.h"
#include "mainwindow/statuspanels.h"
#include "support/fixturelibrary.h"
#include "support/mainparts.h"
#include "support/mainwindowfixture.h"
#include "webview/webview.h"

#include <sqlite3.h>
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace lumora;
namespace ts = lumora::testsupport;

namespace {

const QString kCause = u"Kitaplık dosyası bozuk; bazı bölümleri okunamıyor."_s;

// The box's text: the cause and what did not happen on the first line, the
// engine's words on the second.
bool isReadError(const Messenger::Message& m, const QString& consequence) {
    const QStringList lines = m.text.split(u'\n');
    return m.title == u"Okuma Hatası"_s && m.icon == QMessageBox::Critical && lines.size() == 2 &&
           lines[0] == kCause + u' ' + consequence && lines[1].startsWith(u"Ayrıntı: "_s);
}

}  // namespace

class TestDamagedLibrary : public QObject {
    Q_OBJECT

    // A main window on a fresh long library, damaged as `damage` says before
    // the window opens; messages recorded.
    struct Window : ts::TemporaryProgramFolder, ts::RecordingMainWindow {
        explicit Window(const std::function<void(const QString& path)>& damage = {})
            : TemporaryProgramFolder([&damage](const QString& folder) {
                  ts::buildLongLibrary(folder, 60);
                  if (damage) damage(library::libraryPath(folder));
              }),
              RecordingMainWindow(folder, dir.path()) {}
        SearchTab* tab() const { return arama()->searchTab; }
        QTreeWidget* results() const { return arama()->tvw_Kitaplar_Bul; }
        void find(const QString& text) {
            arama()->showTab(1);
            arama()->txt_Bul->setText(text);
            tab()->cmd_Bul->click();
        }
        QTreeWidgetItem* result(const QString& key) const {
            for (QTreeWidgetItem* item : TreeItems::all(results()))
                if (TreeItems::key(item) == key) return item;
            return nullptr;
        }
    };

    static void damageTexts(const QString& path) {
        ts::overwritePages(path, ts::middleOf(ts::pagesOf(path, u"tbl_Konu"_s, u"overflow"_s), 3));
    }

  private slots:
    // Title pages damaged: the tree keeps what it read, the box says the
    // list is not whole, and the main window still comes up.
    void booksTreeTellsItIsIncomplete() {
        Window w([](const QString& path) {
            ts::overwritePages(path,
                               ts::middleOf(ts::pagesOf(path, u"tbl_KonuBaslik"_s, u"leaf"_s), 1));
        });
        QVERIFY(w.mdi->load());
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(isReadError(w.messages[0], u"Kitap listesi eksik kaldı."_s),
                 qPrintable(w.messages[0].text));
        QVERIFY(!w.mdi->splash());
        QVERIFY(w.mdi->isVisible());
        QVERIFY(w.arama()->tvw_Kitaplar->topLevelItemCount() > 0);
    }

    // Text pages damaged: the intact tree says nothing; a search shows the
    // box, no branch and the status "Arama tamamlanamadı.".
    void searchShowsTheErrorAndNoBranch() {
        Window w(damageTexts);
        QVERIFY(w.mdi->load());
        QVERIFY(w.messages.isEmpty());
        w.find(u"deniz"_s);
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(isReadError(w.messages[0], u"Arama tamamlanamadı; sonuç gösterilmiyor."_s),
                 qPrintable(w.messages[0].text));
        QCOMPARE(w.results()->topLevelItemCount(), 0);
        QCOMPARE(testing::parts(w.mdi).StatusBar1->panelText(3), u"Arama tamamlanamadı."_s);
        QVERIFY(testing::parts(w.mdi).StatusBar1->isPanelVisible(3));
        QVERIFY(!testing::parts(w.mdi).StatusBar1->isPanelVisible(2));
        QVERIFY(!w.arama()->searchRunning && !w.arama()->searchSession()->state().resultList);
        QVERIFY(w.tab()->cmd_Bul->isVisibleTo(w.arama()));
        QVERIFY(w.results()->isEnabled());
    }

    // A topic of the books tree whose text cannot be read: the box, and no
    // page that passes for a topic without text.
    void booksTreeTopicShowsTheError() {
        Window w(damageTexts);
        QVERIFY(w.mdi->load());
        const auto damaged = ts::unreadableTopics(w.folder);
        QVERIFY(!damaged.empty());
        QTreeWidgetItem* node = nullptr;
        for (QTreeWidgetItem* item : TreeItems::all(w.arama()->tvw_Kitaplar))
            if (item->parent() && TreeItems::tag(item) == QString::number(damaged.front()))
                node = item;
        QVERIFY(node);
        w.arama()->tvw_Kitaplar_NodeClick(node);
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(isReadError(w.messages[0], u"Konu gösterilemiyor."_s),
                 qPrintable(w.messages[0].text));
        QVERIFY(w.mdi->contentWindow()->windowTitle() != u"İçerik Penceresi - "_s + node->text(0));
    }

    // Searched while whole, damaged afterwards: the hit page of a topic
    // that cannot be read shows the box and the home page; the summary of
    // its author shows the box too.
    void hitPageAndSummaryShowTheError() {
        Window w;
        QVERIFY(w.mdi->load());
        w.find(u"deniz"_s);
        QVERIFY(w.messages.isEmpty());
        QVERIFY(w.results()->topLevelItemCount() == 1);

        damageTexts(library::libraryPath(w.folder));
        // Pages the window's connection keeps in memory would hide the damage.
        sqlite3_db_release_memory(w.mdi->connection()->handle());
        const auto damaged = ts::unreadableTopics(w.folder);
        QVERIFY(!damaged.empty());

        QTreeWidgetItem* topic = w.result(u"konu1_"_s + QString::number(damaged.front()));
        QVERIFY(topic);
        w.tab()->tvw_Kitaplar_Bul_NodeClick(topic);
        QCOMPARE(w.messages.size(), 1);
        QVERIFY2(isReadError(w.messages[0], u"Konunun sayfası gösterilemiyor."_s),
                 qPrintable(w.messages[0].text));
        frm_Icerik* c = w.mdi->contentWindow();
        QVERIFY(c && !c->topicViewShown());
        QCOMPARE(TreeItems::image(topic), u"Acik"_s);
        QVERIFY(!w.arama()->searchSession()->state().hitCountShown);

        const int author = 1 + (damaged.front() - 1) % 5 == 5 ? 1 : 0;
        QTreeWidgetItem* ozet = w.result(u"ozet1_"_s + QString::number(author));
        QVERIFY(ozet);
        sqlite3_db_release_memory(w.mdi->connection()->handle());
        w.tab()->tvw_Kitaplar_Bul_NodeClick(ozet);
        QCOMPARE(w.messages.size(), 2);
        QVERIFY2(isReadError(w.messages[1], u"Özet gösterilemiyor."_s),
                 qPrintable(w.messages[1].text));
        QVERIFY(testing::parts(w.mdi).prg_gosterge->isHidden());
    }
};

int main(int argc, char** argv) {
    WebView::registerScheme();
    QApplication app(argc, argv);
    TestDamagedLibrary test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_damagedlibrary.moc"
