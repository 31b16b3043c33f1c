// What the main window leaves for the next start and takes back then, and
// its page menu's print and PDF entries.

#include "browser/treeitems.h"
#include "mainwindow/commandstates.h"
#include "mainwindow/frm_icerik.h"
#include "registry/readerstate.h"
#include "support/windowfixture.h"
#include "webview/webview.h"

#include <QAction>
#include <QApplication>
#include <QPrinter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace lumora;
using lumora::reg::ReaderState;
using lumora::testwindows::MainFixture;

namespace {

// 150 numbered paragraphs, 0 to 149, make the page tall enough to scroll well down, which the
// short topic could not offer.
QString longText() {
    QString t;
    for (int p = 0; p < 150; ++p)
        t += u"<P>"_s + QString::number(p) + u". paragraf: okunup bırakılan yer.</P>"_s;
    return t;
}

// Builds the library the tests need: one author, one book and topics 101 and 102. It has to run
// before load(), since the fixture is made with false and brings no library of its own.
void fill(const QString& folder) {
    testsupport::FixtureLibrary lib(folder);
    lib.author(1, u"Nurdemli"_s)
        .book(10, 1, u"İLK KİTAP"_s, 1)
        .topic(101, 10, u"Uzun Konu"_s, longText())
        .topic(102, 10, u"Kısa Konu"_s, u"<P>Kısa.</P>"_s)
        .scripts(u"<!-- betik -->"_s);
    testsupport::FixtureLibrary::writePageAssets(folder);
}

// A topic sits below a book, which sits below an author, so a node counts only if it has a parent
// and a grandparent. Titles are trimmed because the tree text may carry a trailing space. Null
// means no such topic.
QTreeWidgetItem* topicNode(MainFixture& f, const QString& title) {
    for (QTreeWidgetItemIterator it(f.arama()->tvw_Kitaplar); *it; ++it)
        if ((*it)->text(0).trimmed() == title && (*it)->parent() && (*it)->parent()->parent())
            return *it;
    return nullptr;
}

// Selects and clicks the topic, then waits until its page is on view, so callers may read the page
// right after a true result.
bool open(MainFixture& f, const QString& title) {
    QTreeWidgetItem* node = topicNode(f, title);
    if (!node) {
        return false;
    }
    f.arama()->tvw_Kitaplar->setCurrentItem(node);
    f.arama()->tvw_Kitaplar_NodeClick(node);
    return f.mdi->contentWindow()->wb_Icerik->waitUntilShown();
}

// The program closed and started again on the same folder and store.
bool restart(MainFixture& f) {
    // Closing comes first so that the old window can leave its state in the store. The new window
    // is constructed before the assignment destroys the old one, and pointers into the old window
    // are dead from then on.
    f.mdi->close();
    f.mdi =
        std::make_unique<KitaplarMDI>(f.folder, [](KitaplarMDI& m) { return new frm_Arama(m); });
    // The store must be attached before load(), which takes the saved state back from it.
    f.mdi->setRegistry(f.api.get());
    // The handler belongs to the new window's messenger, so it is set again to keep messages in
    // the same list. It may hold f by reference because f owns the window and outlives it.
    f.mdi->messenger().setHandler([&f](QWidget*, const Messenger::Message& m) {
        f.recorded.messages.append(m);
        return QMessageBox::Ok;
    });
    return f.mdi->load();
}

// Searches the current window by object name and gives null if there is none. The result must be
// fetched again after a restart.
QAction* menuItem(MainFixture& f, const QString& name) {
    return f.mdi->findChild<QAction*>(name);
}

}  // namespace

// The folder and the store belong to the fixture and survive the window, which is what lets a test
// replace the window and look at what it kept.
class TestResume : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The topic comes back at its text size and scroll position, the
    // windows where they were.
    void goesBackToWhereTheReaderLeft() {
        MainFixture f(false);
        fill(f.folder);
        QVERIFY(f.mdi->load());
        // Nothing has been stored yet, so this shows that going back is switched on by default.
        QVERIFY(menuItem(f, u"mnu_devam"_s)->isChecked());
        QCOMPARE(menuItem(f, u"mnu_devam"_s)->text(), u"Kaldığım Yerden &Devam Et"_s);
        QVERIFY(open(f, u"Uzun Konu"_s));
        f.mdi->toolbarClicked(u"buyult"_s);
        f.mdi->toolbarClicked(u"buyult"_s);
        // The size at start is 12, so 18 after the restart can only come from the store.
        QCOMPARE(f.mdi->fontSize(), 18);
        WebView* view = f.mdi->contentWindow()->wb_Icerik;
        // Taken after both size changes and compared again after the restart, so the rebuilt page
        // must match down to its styles.
        const QString restyled = view->documentHtml();
        QVERIFY(view->setScrollTop(700));

        const QRect area = f.mdi->screen()->availableGeometry();
        // Lies inside the screen and differs from what a first restore gives. An area of 1920 by
        // 1040 at 0,0 gives 1860 by 960 at 20,30, leaving 40 free on the right and 50 below.
        const QRect mainPlace(area.x() + 20, area.y() + 30, area.width() - 60, area.height() - 80);
        f.mdi->showNormal();
        // Without this wait the first restore could still apply its own size over the geometry set
        // next.
        QTRY_VERIFY(f.mdi->FirstRestoreDone);
        f.mdi->setGeometry(mainPlace);
        QTRY_COMPARE(f.mdi->geometry(), mainPlace);
        // Read after the main window has its place, because the browser frame follows the main
        // width. The shift of 15 pixels makes it differ from the automatic position.
        const QRect browserPlace = f.mdi->browserFrame()->geometry().translated(15, 0);
        f.mdi->browserFrame()->setGeometry(browserPlace);
        // Read last, once the page has its new width and stays put: the page
        // keeps its reading place as the windows change.
        const auto settled = [view]() -> QString {
            // The page is ready only when its own width equals the view's. Until then the result
            // is empty, which the loop below takes as no reading.
            const auto width = view->evaluate(u"window.innerWidth"_s);
            return width && width->toInt() == view->width()
                       ? QString::number(view->scrollTop().value_or(-1))
                       : QString();
        };
        QString place;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QString now = settled();
                // Two equal readings in a row, 50 ms apart, end the wait: the readings empty, 640,
                // 655, 655 stop at the fourth. An empty one replaces the kept value, so counting
                // starts over.
                if (!now.isEmpty() && now == place) return true;
                place = now;
                QTest::qWait(50);
                return false;
            },
            10000));
        // The position may have moved from 700 when the page took its new width, so the settled
        // value is the one to compare with.
        const int scrolled = view->scrollTop().value_or(0);
        // At 0 the later comparison would also pass for a page that was never scrolled back.
        QVERIFY(scrolled > 0);

        QVERIFY(restart(f));
        QCOMPARE(f.mdi->geometry(), mainPlace);
        QCOMPARE(f.mdi->browserFrame()->geometry(), browserPlace);
        frm_Icerik* c = f.mdi->contentWindow();
        QVERIFY(c->topicViewShown());
        QCOMPARE(c->windowTitle(), u"İçerik Penceresi - Uzun Konu "_s);
        // The node is looked up anew, because the restarted window has a new tree.
        QCOMPARE(f.arama()->tvw_Kitaplar->currentItem(), topicNode(f, u"Uzun Konu"_s));
        QCOMPARE(f.mdi->fontSize(), 18);
        QCOMPARE(c->wb_Icerik->documentHtml(), restyled);
        QCOMPARE(c->wb_Icerik->scrollTop().value_or(-1), scrolled);
        QVERIFY(f.recorded.messages.isEmpty());
    }

    // Nothing is opened when the reader switched it off, left the home page
    // on view, or the topic is no longer in the library.
    void startsOnTheHomePageOtherwise_data() {
        QTest::addColumn<QString>("leave");
        QTest::newRow("switched off") << u"off"_s;
        QTest::newRow("home page") << u"home"_s;
        QTest::newRow("topic gone") << u"gone"_s;
    }
    void startsOnTheHomePageOtherwise() {
        QFETCH(QString, leave);
        MainFixture f(false);
        fill(f.folder);
        QVERIFY(f.mdi->load());
        QVERIFY(open(f, u"Kısa Konu"_s));
        if (leave == u"off"_s) menuItem(f, u"mnu_devam"_s)->trigger();
        // Clicking the book node, the parent of the topic, puts the home page back on view before
        // the program closes.
        if (leave == u"home"_s)
            f.arama()->tvw_Kitaplar_NodeClick(topicNode(f, u"Kısa Konu"_s)->parent());
        if (leave == u"gone"_s) {
            // Closed before the entry is written, as closing stores the topic on view and would
            // otherwise replace it. Topic 999 is not among those fill() makes.
            f.mdi->close();
            ReaderState(*f.api).setOpenTopic({u"İlk Kitap "_s, u"999"_s, 40});
            f.mdi.reset();
            f.mdi = std::make_unique<KitaplarMDI>(f.folder,
                                                  [](KitaplarMDI& m) { return new frm_Arama(m); });
            f.mdi->setRegistry(f.api.get());
            QVERIFY(f.mdi->load());
        } else {
            QVERIFY(restart(f));
        }
        QVERIFY(!f.mdi->contentWindow()->topicViewShown());
        // Only the first row changes the setting. In the other two it stays on, so the home page
        // there comes from having no topic to open.
        QCOMPARE(menuItem(f, u"mnu_devam"_s)->isChecked(), leave != u"off"_s);
        QCOMPARE(ReaderState(*f.api).resume(), leave != u"off"_s);
        QVERIFY(f.recorded.messages.isEmpty());
    }

    // A main window kept on a screen that is gone comes back inside this one.
    void placeOffTheScreenComesInside() {
        MainFixture f(false);
        fill(f.folder);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Starts 500 pixels beyond the right edge: on an area 1920 wide at 0 that is x 2419 with a
        // width of 960, so no part of it is on the screen.
        ReaderState(*f.api).setWindowPlace(
            u"KitaplarMDI"_s,
            {QRect(area.right() + 500, area.y() + 10, area.width() / 2, area.height() / 2),
             u"gone-screen"_s, false});
        QVERIFY(f.mdi->load());
        QVERIFY(area.contains(f.mdi->geometry()));
        // Half the screen fits, so the window is only moved and keeps its stored size.
        QCOMPARE(f.mdi->size(), QSize(area.width() / 2, area.height() / 2));
    }

    // "Sayfayı Yazdır..." and "PDF olarak kaydet..." come with the content window and
    // work on the page it shows.
    void pageMenuPrintsAndSavesThePageShown() {
        MainFixture f(false);
        fill(f.folder);
        QVERIFY(f.mdi->load());
        QAction* print = menuItem(f, u"mnu_sayfaYazdir"_s);
        QAction* pdf = menuItem(f, u"mnu_pdf"_s);
        QCOMPARE(print->text(), u"Sayfayı Ya&zdır..."_s);
        QCOMPARE(pdf->text(), u"&PDF olarak kaydet..."_s);
        QVERIFY(!print->isVisible() && !pdf->isVisible());
        f.mdi->setCommandStates(ui::CommandEvent::ContentActivated);
        QVERIFY(print->isVisible() && pdf->isVisible());
        f.mdi->setCommandStates(ui::CommandEvent::BrowserActivated);
        QVERIFY(!print->isVisible() && !pdf->isVisible());

        frm_Icerik* c = f.mdi->contentWindow();
        QStringList asked;
        for (WebView* v : {c->wb_Icerik, c->wb_Icerik2}) {
            // Copied by value into both handlers, since v points to another view on the next
            // round.
            const QString name = v->objectName();
            // Both handlers note who was asked and then answer as a reader who cancels would, with
            // false here and an empty path below, so no printer or file is needed.
            v->setPrintDialog([&asked, name](QPrinter&) {
                asked << u"print "_s + name;
                return false;
            });
            v->setPdfDialog([&asked, name](const QString&) {
                asked << u"pdf "_s + name;
                return QString();
            });
        }
        // The home page is on view, so wb_Icerik2 is asked. After open() the same two actions must
        // ask wb_Icerik, which shows that the view is chosen at the moment of the click.
        print->trigger();
        pdf->trigger();
        QVERIFY(open(f, u"Kısa Konu"_s));
        print->trigger();
        pdf->trigger();
        QCOMPARE(asked, QStringList({u"print wb_Icerik2"_s, u"pdf wb_Icerik2"_s,
                                     u"print wb_Icerik"_s, u"pdf wb_Icerik"_s}));

        // A file that cannot be written is told through the main window.
        const QString bad = f.dir.path() + u"/yok/sayfa.pdf"_s;
        c->wb_Icerik->setPdfDialog([&bad](const QString&) { return bad; });
        // The spy is connected before the action runs, so a signal sent early is not lost. Saving
        // ends later, hence the wait of up to 30 seconds.
        QSignalSpy saved(c->wb_Icerik, &WebView::pdfSaved);
        pdf->trigger();
        QVERIFY(saved.wait(30000));
        QCOMPARE(f.recorded.messages.size(), 1);
        QCOMPARE(f.recorded.messages.first().title, u"Yazma Hatası"_s);
        // The path is shown with the separators of the platform, so the expected text converts it
        // in the same way.
        QCOMPARE(f.recorded.messages.first().text,
                 u"PDF dosyası yazılamadı:\n"_s + QDir::toNativeSeparators(bad));
    }
};

// Registers the scheme first, as Qt WebEngine wants custom schemes known before the application
// object exists. The exit code is 0 only if the tests pass.
int main(int argc, char** argv) {
    WebView::registerScheme();
    QApplication app(argc, argv);
    TestResume test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_resume.moc"
