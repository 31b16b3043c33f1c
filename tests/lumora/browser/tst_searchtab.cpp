// The search tab on a small library (offscreen): Find and its branch, the
// empty box and a search without result, the option rules, re-ordering,
// the one-letter question, and a click on a result that shows the hit page. Leaves a picture of the
// tab with a hit page.
#include "browser/frm_arama.h"
#include "browser/searchtab.h"
#include "browser/treeitems.h"
#include "library/displayform.h"
#include "mainwindow/frm_icerik.h"
#include "mainwindow/kitaplarmdi.h"
#include "mainwindow/statuspanels.h"
#include "support/fixturelibrary.h"
#include "support/mainparts.h"
#include "support/mainwindowfixture.h"
#include "webview/webview.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace lumora;

namespace {

QString shotFolder() {
    const QString dir = QCoreApplication::applicationDirPath() + u"/screens"_s;
    QDir().mkpath(dir);
    return dir;
}

// Author 1 with a book of two "nur" topics and a long book of "sabır"
// topics; author 2 without hits; book 35 holds "nur" but is never searched.
void fill(testsupport::FixtureLibrary& lib) {
    lib.author(1, u"Nurdemli"_s)
        .author(2, u"Başka Yazar"_s)
        .book(7, 1, u"NUR KİTABI"_s)
        .book(8, 1, u"SABIR KİTABI"_s)
        .book(35, 1, u"GİZLİ"_s)
        .book(9, 2, u"DİĞER"_s)
        .topic(21, 7, u"İkinci Söz"_s,
               u"<P>Bu söz bir nur ışığıdır; ışık ile söz birlikte gelir.</P>"_s)
        .topic(22, 7, u"Birinci Söz"_s, u"<P>Gece ve nur.</P>"_s)
        .topic(23, 7, u"Üçüncü Söz"_s, u"<P>Burada yok.</P>"_s)
        .topic(351, 35, u"Gizli Konu"_s, u"<P>nur nur</P>"_s)
        .topic(31, 9, u"Başka Konu"_s, u"<P>hiçbiri</P>"_s)
        .scripts(u"<!-- betik -->"_s);
    for (int i = 0; i < 40; ++i)
        lib.topic(101 + i, 8, u"Sabır "_s + QString::number(i + 1),
                  u"<P>sabır ve şükür "_s + QString::number(i) + u"</P>"_s);
    testsupport::FixtureLibrary::writePageAssets(lib.folder());
}

}  // namespace

class TestSearchTab : public QObject {
    Q_OBJECT

    // A main window on a fresh fixture, its messages recorded and answered.
    // `answer` answers the one-letter question.
    struct Window : testsupport::TemporaryProgramFolder, testsupport::RecordingMainWindow {
        Window()
            : TemporaryProgramFolder([](const QString& folder) {
                  testsupport::FixtureLibrary lib(folder);
                  fill(lib);
              }),
              RecordingMainWindow(folder, dir.path()) {}
        SearchTab* tab() const { return arama()->searchTab; }
        void find(const QString& text) {
            arama()->txt_Bul->setText(text);
            tab()->cmd_Bul->click();
        }
    };
    std::unique_ptr<Window> w_;

    QTreeWidget* results() const { return w_->arama()->tvw_Kitaplar_Bul; }
    StatusPanels* status() const { return testing::parts(w_->mdi).StatusBar1; }

    void verifyIdle() {
        SearchTab* t = w_->tab();
        QVERIFY(t->cmd_Bul->isVisibleTo(w_->arama()) && t->cmdDur->isHidden());
        QVERIFY(results()->isEnabled() && t->Frame1->isEnabled());
        QVERIFY(testing::parts(w_->mdi).prg_gosterge->isHidden() &&
                testing::parts(w_->mdi).lbl_tool->isHidden());
        QVERIFY(!w_->arama()->searchRunning);
    }

  private slots:
    void init() {
        w_ = std::make_unique<Window>();
        QVERIFY(w_->mdi->load());
        QVERIFY(w_->tab());
        w_->arama()->showTab(1);
    }
    void cleanup() { w_.reset(); }

    // The controls as the tab shows them before any search.
    void controlsAtStart() {
        SearchTab* t = w_->tab();
        const QList<std::pair<QAbstractButton*, QString>> captions = {
            {t->cmd_Bul, u"B&ul"_s},
            {t->cmdDur, u"D&ur"_s},
            {t->chk_BKD, u"&Büyük / Küçük Harf Duyarlı"_s},
            {t->chk_TMK, u"Ya&lnız Tüm Kelime"_s},
            {t->chk_HPI, u"&Tüm Kelimeleri İçeren Konular"_s},
            {t->chk_FindWith, u"Tümünü Birlikte Ara"_s},
            {t->chk_ClearResult, u"Sonuçları Temizle"_s},
            {t->cmd_KelimeKontOlustur, u"Özel Kelimeleri Belirle"_s}};
        for (const auto& [button, caption] : captions) {
            QCOMPARE(button->text(), caption);
            if (button->isCheckable()) QVERIFY(!button->isChecked());
        }
        QCOMPARE(t->Frame1->title(), u"Arama Seçenekleri"_s);
        QVERIFY(t->cmd_KelimeKontOlustur->isHidden());
        verifyIdle();
        QStringList popup;
        for (QAction* a : t->mnu_Sonuc->actions()) popup.append(a->text());
        QCOMPARE(popup,
                 (QStringList{u"Konu Başlığına Göre Sırala"_s, u"Kitap Adına Göre Sırala"_s}));
    }

    // Every option caption whole, each box inside the options frame and the
    // frame inside the search panel, above the result tree: at the browser
    // window's width at start-up, beside the content window of an 800 pixel
    // wide main window, maximised, and narrowed by the reader to little more
    // than the longest caption.
    void optionCaptionsShownWhole_data() {
        QTest::addColumn<QString>("state");
        QTest::newRow("start-up") << u"start-up"_s;
        QTest::newRow("main 800 wide") << u"restored"_s;
        QTest::newRow("maximised") << u"maximised"_s;
        QTest::newRow("narrow") << u"narrow"_s;
    }
    void optionCaptionsShownWhole() {
        QFETCH(QString, state);
        KitaplarMDI& m = *w_->mdi;
        QMdiSubWindow* frame = m.browserFrame();
        if (state == u"restored") {
            m.showNormal();
            QTRY_VERIFY(m.FirstRestoreDone);
            m.resize(800, 600);  // the narrowest main window the toolbar is made for
        } else if (state == u"maximised") {
            frame->showMaximized();
        } else if (state == u"narrow") {
            frame->resize(260, frame->height());
        }
        QTRY_VERIFY(frame->width() > 0);
        SearchTab* t = w_->tab();
        QWidget* panel = w_->arama()->pnl_Arama;
        const auto misplaced = [&] {
            QStringList out;
            if (!panel->rect().contains(t->Frame1->geometry())) out << u"Frame1"_s;
            if (t->Frame1->mapTo(w_->arama(), QPoint(0, t->Frame1->height())).y() >
                results()->mapTo(w_->arama(), QPoint()).y())
                out << u"Frame1 over the results"_s;
            for (QCheckBox* box :
                 {t->chk_BKD, t->chk_TMK, t->chk_HPI, t->chk_FindWith, t->chk_ClearResult})
                if (box->width() < box->sizeHint().width() ||
                    box->height() < box->sizeHint().height() ||
                    !t->Frame1->contentsRect().contains(box->geometry()) || !box->isVisible())
                    out << u"%1 %2 of %3"_s.arg(box->objectName())
                               .arg(box->width())
                               .arg(box->sizeHint().width());
            return out.join(u", "_s);
        };
        QTRY_COMPARE(misplaced(), QString());
        QVERIFY(w_->arama()->grab().save(shotFolder() + u"/options-"_s + state + u".png"_s));
    }

    // The phrase option and "every word" exclude each other; clearing one
    // leaves the other.
    void optionRules() {
        SearchTab* t = w_->tab();
        t->chk_HPI->click();
        t->chk_FindWith->click();
        QVERIFY(t->chk_FindWith->isChecked() && !t->chk_HPI->isChecked());
        t->chk_HPI->click();
        QVERIFY(t->chk_HPI->isChecked() && !t->chk_FindWith->isChecked());
        t->chk_HPI->click();
        QVERIFY(!t->chk_HPI->isChecked() && !t->chk_FindWith->isChecked());
    }

    // Find "nur" with Enter: the branch with its keys, texts, images and
    // tags; book 35 and the author without hits stay out of the counts.
    void findListsTheBranch() {
        w_->arama()->txt_Bul->setText(u"  nur "_s);
        QTest::keyClick(w_->arama()->txt_Bul, Qt::Key_Return);
        QVERIFY(w_->messages.isEmpty());
        verifyIdle();

        QCOMPARE(results()->topLevelItemCount(), 1);
        QTreeWidgetItem* top = results()->topLevelItem(0);
        QCOMPARE(TreeItems::key(top), u"bul1"_s);
        QCOMPARE(top->text(0), u"Aranan :\"nur\""_s);
        QCOMPARE(TreeItems::image(top), u"Bul"_s);
        QCOMPARE(TreeItems::tag(top), u"1"_s);
        QVERIFY(top->font(0).bold());
        QCOMPARE(top->background(0).color(), QColor(0, 255, 0));
        QVERIFY(top->isExpanded());
        QCOMPARE(top->childCount(), 2);

        QTreeWidgetItem* author = top->child(0);
        QCOMPARE(author->text(0), u"Nurdemli (2 adet)"_s);
        QCOMPARE(TreeItems::image(author), u"nd"_s);
        QVERIFY(author->isExpanded());
        QCOMPARE(author->childCount(), 2);
        QTreeWidgetItem* ozet = author->child(0);
        QCOMPARE(ozet->text(0), u"Özet"_s);
        QCOMPARE(TreeItems::image(ozet), u"Acik"_s);
        QCOMPARE(TreeItems::tag(ozet), u"OZET0"_s);
        QTreeWidgetItem* book = author->child(1);
        QCOMPARE(book->text(0), library::ConvertBaslik(u"NUR KİTABI"_s) + u" (2 adet)"_s);
        QVERIFY(book->text(0).endsWith(u"  (2 adet)"_s));
        QCOMPARE(TreeItems::image(book), u"Lumoraap"_s);
        QCOMPARE(book->childCount(), 2);
        const QStringList tags = {u"21"_s, u"22"_s};
        for (int i = 0; i < 2; ++i) {
            QTreeWidgetItem* topic = book->child(i);
            QVERIFY(topic->text(0).endsWith(u"  (1 adet)"_s));
            QCOMPARE(TreeItems::image(topic), u"Acik"_s);
            QCOMPARE(TreeItems::tag(topic), tags[i]);
            QCOMPARE(TreeItems::key(topic), u"konu1_"_s + tags[i]);
        }
        QTreeWidgetItem* other = top->child(1);
        QCOMPARE(other->text(0), u"Başka Yazar"_s);
        QCOMPARE(TreeItems::image(other), u"Lumoraap"_s);
        QCOMPARE(other->childCount(), 0);

        QCOMPARE(status()->panelText(2), u"Arama Sonucu: 2 başlık bulundu."_s);
        QVERIFY(status()->isPanelVisible(2) && !status()->isPanelVisible(3));
        QVERIFY(w_->arama()->searchSession()->state().resultList);
        QCOMPARE(w_->arama()->searchSession()->state().hitTotal, 2);
        QCOMPARE(w_->tab()->session()->state().lastSearchText, u"nur"_s);
    }

    // An empty box, a search without result, and clearing earlier results.
    void emptyBoxAndNothingFound() {
        w_->find(QString());
        QCOMPARE(w_->messages.size(), 1);
        QCOMPARE(w_->messages[0].title, u"Arama Hatası"_s);
        QCOMPARE(w_->messages[0].text, u"Aranacak kelime girmediniz!"_s);
        QCOMPARE(w_->messages[0].icon, QMessageBox::Critical);
        verifyIdle();

        w_->find(u"nur"_s);
        w_->find(u"bulunmayankelime"_s);
        QCOMPARE(w_->messages.size(), 2);
        QCOMPARE(w_->messages[1].title, u"Aranan Kelime Bulunamadı"_s);
        QCOMPARE(w_->messages[1].text, u"Gösterilecek başlık bulunamadı."_s);
        QCOMPARE(w_->messages[1].icon, QMessageBox::Information);
        QCOMPARE(results()->topLevelItemCount(), 1);  // the earlier branch only
        QCOMPARE(status()->panelText(3), u"Gösterilecek başlık bulunamadı."_s);
        QVERIFY(status()->isPanelVisible(3) && !status()->isPanelVisible(2));
        QVERIFY(!w_->arama()->searchSession()->state().resultList);
        verifyIdle();

        // Only characters that cleaning removes: no run, no message.
        w_->find(u"?!"_s);
        QCOMPARE(w_->messages.size(), 2);
        verifyIdle();

        w_->tab()->chk_ClearResult->click();
        w_->find(u"nur"_s);
        QCOMPARE(results()->topLevelItemCount(), 1);
        // "?!" used no run number.
        QCOMPARE(TreeItems::key(results()->topLevelItem(0)), u"bul3"_s);
    }

    // Re-ordering by title from the tree's popup and by book from the main
    // window's hidden menu: new branches of the same search text.
    void reordering() {
        w_->find(u"nur"_s);
        w_->arama()->txt_Bul->setText(u"başka"_s);  // the box is not what is searched
        w_->tab()->mnu_Sonuc->actions().at(0)->trigger();
        QCOMPARE(results()->topLevelItemCount(), 2);
        QTreeWidgetItem* byTitle = results()->topLevelItem(1);
        QCOMPARE(byTitle->text(0), u"Aranan :\"başka\""_s);
        QTreeWidgetItem* author = byTitle->child(0);
        QCOMPARE(author->text(0), u"Nurdemli (2 adet)"_s);
        QCOMPARE(author->childCount(), 3);  // Özet and two topics, no book nodes
        QCOMPARE(author->child(0)->text(0), u"Özet"_s);
        QVERIFY(author->child(1)->text(0).startsWith(u"Birinci Söz"_s));
        QVERIFY(author->child(2)->text(0).startsWith(u"İkinci Söz"_s));
        QCOMPARE(w_->tab()->session()->state().listingOrder, search::SearchOrder::Konu);

        testing::parts(w_->mdi).mnu_Kitap->trigger();
        QCOMPARE(results()->topLevelItemCount(), 3);
        QCOMPARE(TreeItems::key(results()->topLevelItem(2)->child(0)->child(1)), u"kitap3_1"_s);
        QCOMPARE(w_->tab()->session()->state().listingOrder, search::SearchOrder::Kitap);
        testing::parts(w_->mdi).mnu_Oran->trigger();  // no such order
        QCOMPARE(results()->topLevelItemCount(), 3);
        verifyIdle();
    }

    // The one-letter question: OK searches the letter as a whole word and
    // leaves chk_TMK checked; Cancel stops the search and removes the letter.
    void oneLetterQuestion() {
        SearchTab* t = w_->tab();
        w_->answer = QMessageBox::Cancel;
        w_->find(u"a nur"_s);
        QCOMPARE(w_->messages.size(), 1);
        QCOMPARE(w_->messages[0].title, u"Tek Harf Arama"_s);
        QCOMPARE(results()->topLevelItemCount(), 0);
        QCOMPARE(w_->arama()->txt_Bul->text(), u"nur"_s);
        QVERIFY(!t->chk_TMK->isChecked());
        verifyIdle();

        w_->answer = QMessageBox::Ok;
        w_->find(u"a nur"_s);
        QCOMPARE(w_->messages.size(), 2);
        QVERIFY(t->chk_TMK->isChecked());
        QCOMPARE(results()->topLevelItemCount(), 1);
        verifyIdle();
    }

    // Enter and the keypad's Enter on a result open it as a click does.
    void enterOnAResultShowsItsPage_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void enterOnAResultShowsItsPage() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        w_->find(u"nur"_s);
        QTreeWidgetItem* topic = nullptr;
        for (QTreeWidgetItem* item : TreeItems::all(results()))
            if (TreeItems::key(item) == u"konu1_22") topic = item;
        QVERIFY(topic);
        results()->setCurrentItem(topic);
        QTest::keyClick(results(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(TreeItems::image(topic), u"Incele"_s);
        frm_Icerik* c = w_->mdi->contentWindow();
        QVERIFY(c && c->topicViewShown());
        QCOMPARE(c->windowTitle(), u"İçerik Penceresi - Birinci Söz"_s);
        QCOMPARE(status()->panelText(3), u"Seçili başlıkta bulunan kelime sayısı: 1"_s);
        QVERIFY(c->wb_Icerik->documentHtml().contains(u"ggggittt0"_s));
    }

    // A click on a topic of the branch shows its hit page; the node turns
    // "Incele" and the hit count shows in panel 3. Picture of the tab.
    void resultClickShowsHitPage() {
        w_->mdi->resize(1200, 760);
        w_->mdi->show();
        w_->find(u"nur ışık söz"_s);
        QTreeWidgetItem* topic = nullptr;
        for (QTreeWidgetItem* item : TreeItems::all(results()))
            if (TreeItems::key(item) == u"konu1_21") topic = item;
        QVERIFY(topic);
        QVERIFY(topic->text(0).endsWith(u" (4 adet)"_s));

        results()->setCurrentItem(topic);
        emit results()->itemClicked(topic, 0);
        QVERIFY(w_->arama()->searchSession()->state().hitCountShown);
        QCOMPARE(TreeItems::image(topic), u"Incele"_s);
        frm_Icerik* c = w_->mdi->contentWindow();
        QVERIFY(c && c->topicViewShown());
        QCOMPARE(c->windowTitle(), u"İçerik Penceresi - İkinci Söz"_s);
        QCOMPARE(status()->panelText(3), u"Seçili başlıkta bulunan kelime sayısı: 4"_s);
        QVERIFY(status()->isPanelVisible(3));
        const QString html = c->wb_Icerik->documentHtml();
        QVERIFY(html.contains(u"ggggittt3"_s) && !html.contains(u"ggggittt4"_s));

        // Leaving and coming back to the tab keeps panel 3.
        w_->arama()->showTab(0);
        QVERIFY(!status()->isPanelVisible(3));
        w_->arama()->showTab(1);
        QVERIFY(status()->isPanelVisible(3) && status()->isPanelVisible(2));

        QTest::qWait(400);
        QVERIFY(w_->mdi->grab().save(shotFolder() + u"/searchtab.png"_s));
    }
};

int main(int argc, char** argv) {
    WebView::registerScheme();
    QApplication app(argc, argv);
    TestSearchTab test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_searchtab.moc"
