/*
 * Runs topic and summary pages through a live WebView and compares the markup and layout it
 * reports with what the pages functions expect. One fixture library, one program folder and one
 * view serve the whole run, and the page file is a single path that gets overwritten. Tests
 * therefore begin by writing their own page and loading it. From there the path is page file,
 * view, documentHtml, ChangePageFontSize, and back to documentHtml or a script that measures the
 * result.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "pages/pagefile.h"
#include "pages/pagepaths.h"
#include "pages/pagerestyle.h"
#include "pages/topicpagewriter.h"
#include "pageview/pagefontsize.h"
#include "support/fixturelibrary.h"
#include "webview/webview.h"

using namespace Qt::StringLiterals;
using lumora::WebView;
using lumora::testsupport::FixtureLibrary;
using lumora::testsupport::FixtureTopic;
namespace pages = lumora::pages;

// Topic pages in a real browser view: the markup the view hands back has the
// form the restyle matches, and a restyled page still shows all it showed.
class TestPageView : public QObject {
    Q_OBJECT

  private:
    // Everything the run writes under the program folder lives below this directory, which
    // QTemporaryDir removes when the test object goes.
    QTemporaryDir base_;
    QString prog_;  // with a space and Turkish letters in its name
    std::unique_ptr<FixtureLibrary> lib_;
    std::unique_ptr<WebView> view_;

    // The address the page's home entry must carry once the writer has filled it in.
    QString home() const { return prog_ + u"/OKU/ND.htm"_s; }

    // Takes the title from the library by topic number, has the page written from it and then
    // loads the file. A failed check leaves only this helper: the calling slot carries on with the
    // failure already recorded.
    void showTopic(qint64 konuId, qint64 kitapId, const QString& label) {
        const auto title =
            lib_->con().scalar(u"select KonuBaslik from tbl_KonuBaslik where KonuID=?"_s, {konuId});
        QVERIFY(title.ok());
        const auto written = pages::WriteTopicPage(lib_->con(), prog_,
                                                   {kitapId, 1, label, konuId, title->toString()});
        // Two separate conditions: the call went without an error, and it reports true for the
        // page written.
        QVERIFY(written.ok() && written.value());
        showFile();
    }

    // Loads whatever the page file holds now. Waiting here matters because navigation is
    // asynchronous and the callers read the document straight afterwards.
    void showFile() {
        view_->navigate(pages::pageFilePath(prog_));
        QVERIFY(view_->waitForLoad());
    }

    QByteArray readPageFile() {
        QFile f(pages::pageFilePath(prog_));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A script without a result becomes a visible text instead of an empty string, so a failed
    // comparison tells the two apart.
    QString js(const QString& script) {
        const auto v = view_->evaluate(script);
        return v ? v->toString() : u"<no answer>"_s;
    }

    // Gives -1 when the script has no result, which differs from the 0 a browser reports for a
    // picture that has not loaded.
    int naturalWidth(int index) {
        const auto v =
            view_->evaluate(u"document.images["_s + QString::number(index) + u"].naturalWidth"_s);
        return v ? v->toInt() : -1;
    }

    // Asks for the computed style of the first table cell, so it shows that the browser applied
    // the rule and not merely that the rule's text is in the head.
    QString cellFontSize() {
        return js(u"getComputedStyle(document.querySelector('td')).fontSize"_s);
    }

    // With LUMORA_FUZZ_SEEDS set, markup the view hands back is also kept in
    // that folder: real serialisations as seeds for fuzzing the restyle.
    static void keepSeed(const QString& name, const QString& markup) {
        // An unset variable and an empty one both read as empty here, and then nothing is written.
        const QString folder = qEnvironmentVariable("LUMORA_FUZZ_SEEDS");
        if (folder.isEmpty()) return;
        QFile f(QDir(folder).filePath(name));
        if (f.open(QIODevice::WriteOnly)) f.write(markup.toUtf8());
    }

    // The head as the view gives it back after a restyle.
    static QString styledHead(int size) {
        // Differs from the inserted text by the line breaks the view puts around STYLE: size 17
        // gives </TITLE>, a break, the rule with 17px, a break, </HEAD>.
        return u"</TITLE>\r\n<STYLE>td {font-size: "_s + QString::number(size) +
               u"px;font-family: Arial;}</STYLE>\r\n</HEAD>"_s;
    }

  private Q_SLOTS:
    // Qt Test calls this slot by its name, once, ahead of all the others. A failed check here
    // stops the run, since no slot could work without the folder, the library and the view.
    void initTestCase() {
        QVERIFY(base_.isValid());
        prog_ = base_.path() + u"/Program Dosyası"_s;
        lib_ = std::make_unique<FixtureLibrary>(prog_);
        FixtureLibrary::writePageAssets(prog_);
        lib_->author(1, u"Nurdemli"_s).book(12, 1, u"SÖZLER"_s);
        // The url is a placeholder: in the loaded page the same entry carries home() instead.
        lib_->scripts(u"<DIV class=menuitems url=\"homehomehomehome\">Giriş Sayfası</DIV>\n<HR>"_s);
        QString text = u"<P>Şükür ve iğne; ÇÖĞÜŞİ ıı.</P><P><img src=\"duaimages/dua.gif\"></P>"_s;
        // The forty paragraphs make the page much taller than the 500 pixel view. That leaves room
        // to scroll and puts the marker input after them far enough down for a font change to move
        // it.
        for (int i = 0; i < 40; ++i)
            text += u"<P>Paragraf "_s + QString::number(i) + u": uzun bir satır metin.</P>"_s;
        text += u"<input type='submit' name='ggggittt0' style='width:0px; height:0px;'>son"_s;
        lib_->topic(FixtureTopic(7, 12, u"<B>BİRİNCİ SÖZ</B>"_s, text));

        // Built after the library and its page assets, on the same program folder.
        view_ = std::make_unique<WebView>(prog_);
        view_->resize(800, 500);
        view_->show();
    }

    // Releases the view before the library, the reverse of how they were made.
    void cleanupTestCase() {
        view_.reset();
        lib_.reset();
    }

    void markupHasTheFormTheRewritesMatch() {
        // The label's trailing space is part of the test data, as it is in the other slots.
        showTopic(7, 12, u"Sözler "_s);
        const QString h = view_->documentHtml();
        keepSeed(u"topic.htm"_s, h);
        // the title element holds text: its tags come back escaped
        QVERIFY2(
            h.startsWith(u"<HEAD><TITLE>&lt;B&gt;BİRİNCİ SÖZ&lt;/B&gt;</TITLE></HEAD><BODY "_s),
            qPrintable(h.left(200)));
        QVERIFY(h.contains(u"<IMG border=0 src=\"print.gif\" width=67 height=17>"_s));
        QVERIFY(h.contains(u"<IMG src=\"duaimages/dua.gif\">"_s));
        QVERIFY(h.contains(u"<DIV class=menuitems url=\""_s + home() +
                           u"\">Giriş Sayfası</DIV>\r\n<HR>"_s));
        QVERIFY(h.contains(u"Şükür ve iğne; ÇÖĞÜŞİ ıı."_s));
        // the copy for an extra window finds the home entry
        QVERIFY(!pages::pageForNewWindow(h, prog_).contains(u"Giriş Sayfası"_s));
    }

    void sizeStepsRestyleTheTableCells() {
        showTopic(7, 12, u"Sözler "_s);
        const QByteArray file = readPageFile();
        const QString before = view_->documentHtml();
        // The marker sits below the long text, so a real offset is above 0 and the fallback of -1
        // fails the next check.
        const int offsetBefore = view_->elementOffsetTop(u"ggggittt0"_s).value_or(-1);
        QVERIFY(offsetBefore > 0);

        // The size is passed by reference and the call stores the new one in it. Here 16 goes to
        // 17, and the two steps down later end at 15.
        int size = 16;
        QVERIFY(pages::ChangePageFontSize(*view_, size, +1, true));
        QCOMPARE(size, 17);
        QString h = view_->documentHtml();
        keepSeed(u"topic-restyled.htm"_s, h);
        QVERIFY2(h.contains(u"SÖZ&lt;/B&gt;"_s + styledHead(17)), qPrintable(h.left(300)));
        QCOMPARE(cellFontSize(), u"17px"_s);

        // The view shows exactly the markup written into it.
        QString expected = pages::restylePage(before, 17, 16, prog_, true);
        // restylePage puts the rule directly between </TITLE> and </HEAD>, while the view reports
        // it with line breaks around it. Only that difference is evened out, so any other change
        // to the markup still fails the comparison.
        expected.replace(u"</TITLE>"_s + pages::styleRule(17) + u"</HEAD>"_s, styledHead(17));
        QCOMPARE(h, expected);

        QVERIFY(pages::ChangePageFontSize(*view_, size, -1, true));
        QVERIFY(pages::ChangePageFontSize(*view_, size, -1, true));
        QCOMPARE(size, 15);
        h = view_->documentHtml();
        QVERIFY(h.contains(styledHead(15)));
        // After three restyles there is still one STYLE element: a new rule takes the place of the
        // former one instead of being added to it.
        QCOMPARE(h.count(u"<STYLE>"_s), 1);
        QCOMPARE(cellFontSize(), u"15px"_s);

        // The style lives in the view only; the page file is as written.
        QCOMPARE(readPageFile(), file);
    }

    void picturesStillShowAfterARestyle() {
        showTopic(7, 12, u"Sözler "_s);
        // Pictures load after the document does, so the widths are polled. These are the widths of
        // the image files themselves, 67 for print.gif and 20 for dua.gif, and not the width
        // attribute.
        QTRY_COMPARE(naturalWidth(0), 67);
        QTRY_COMPARE(naturalWidth(1), 20);
        int size = 16;
        QVERIFY(pages::ChangePageFontSize(*view_, size, +1, true));
        // The page was written with relative picture paths; the restyle turns them into full paths
        // under the program folder's OKU.
        QVERIFY(view_->documentHtml().contains(u"src=\""_s + prog_ + u"/OKU/print.gif\""_s));
        QVERIFY(
            view_->documentHtml().contains(u"src=\""_s + prog_ + u"/OKU/duaimages/dua.gif\""_s));
        QTRY_COMPARE(naturalWidth(0), 67);
        QTRY_COMPARE(naturalWidth(1), 20);
        // and again, with paths already absolute
        QVERIFY(pages::ChangePageFontSize(*view_, size, +1, true));
        // A path that is already full must stay as it is: prefixing it a second time would yield
        // OKU/OKU/ and the pictures would vanish.
        QVERIFY(!view_->documentHtml().contains(u"OKU/OKU/"_s));
        QTRY_COMPARE(naturalWidth(0), 67);
        QTRY_COMPARE(naturalWidth(1), 20);
    }

    void offsetsAndScrollingFollowTheRestyle() {
        showTopic(7, 12, u"Sözler "_s);
        const int before = view_->elementOffsetTop(u"ggggittt0"_s).value_or(-1);
        // Three steps take 16 to 19, and the larger text must push the marker further down the
        // page.
        int size = 16;
        QVERIFY(pages::ChangePageFontSize(*view_, size, +1, true));
        QVERIFY(pages::ChangePageFontSize(*view_, size, +1, true));
        QVERIFY(pages::ChangePageFontSize(*view_, size, +1, true));
        const int after = view_->elementOffsetTop(u"ggggittt0"_s).value_or(-1);
        QVERIFY2(after > before, qPrintable(u"%1 -> %2"_s.arg(before).arg(after)));
        // The position is set and then polled until the view reports exactly 200.
        QVERIFY(view_->setScrollTop(200));
        QTRY_COMPARE(view_->scrollTop().value_or(-1), 200);
    }

    void summaryVerdanaSizeFollows() {
        // The sample keeps awkward markup on purpose: a space before the equals sign, a span
        // closed in the wrong order, one closing font tag too many and a row of closing tags that
        // were never opened.
        const QString block =
            u"<font face=Verdana size =2><font color='#000080'><b>>>>>>KİTAP >>>>>BAŞLIK"
            u"</b></font></font><br><font face=Verdana size =2>Bir <font color='#000080'>"
            u"<span style='background-color:#00FF00'>söz</font></span> burada."
            u"</font></font><br></u></p></b></i></strong><hr>"_s;
        // The block goes straight into the page file without the topic writer. The result of write
        // tests as false when it succeeded.
        QVERIFY(!pages::PageFile::write(pages::pageFilePath(prog_), block + block));
        showFile();
        QVERIFY(view_->documentHtml().contains(u"<FONT face=Verdana size=2>"_s));
        keepSeed(u"summary.htm"_s, view_->documentHtml());
        int size = 16;
        QVERIFY(pages::ChangePageFontSize(*view_, size, +1, true));
        QString h = view_->documentHtml();
        // One block has two Verdana font tags and it is written twice, hence 4. The size attribute
        // moves with the pixel size: 2 becomes 3 at 17 pixels, and two steps down make it 1.
        QCOMPARE(h.count(u"<FONT face=Verdana size=3>"_s), 4);
        QVERIFY(!h.contains(u"size=2"_s));
        QVERIFY(pages::ChangePageFontSize(*view_, size, -1, true));
        QVERIFY(pages::ChangePageFontSize(*view_, size, -1, true));
        h = view_->documentHtml();
        QCOMPARE(h.count(u"<FONT face=Verdana size=1>"_s), 4);
        QVERIFY(h.contains(u"söz"_s));
    }

    // A topic page saved as a picture for a person to look at: the fixture's,
    // or with LUMORA_SHOT_FOLDER the page file of that program folder (written
    // by "lumora-cli --folder DIR page KONUID").
    void screenshot() {
        const QString folder = qEnvironmentVariable("LUMORA_SHOT_FOLDER");
        std::unique_ptr<WebView> other;
        // Points at the shared view or at the one held by other, and owns neither. other is
        // declared at function level so that it outlives the branch that fills it.
        WebView* view = view_.get();
        if (folder.isEmpty()) {
            showTopic(7, 12, u"Sözler "_s);
        } else {
            other = std::make_unique<WebView>(folder);
            other->resize(800, 600);
            other->show();
            other->navigate(pages::pageFilePath(folder));
            QVERIFY(other->waitForLoad());
            view = other.get();
        }
        // Waits until the first picture has a width, since a grab taken earlier would show the
        // page without it.
        QTRY_VERIFY(view->evaluate(u"document.images[0].naturalWidth"_s).value_or(0).toInt() > 0);
        // A short pause lets the view paint what it has loaded before it is grabbed.
        QTest::qWait(200);
        QVERIFY(view->grab().save(QDir::current().filePath(u"pageview.png"_s)));
    }
};

// Written out because the scheme has to be registered before QApplication is constructed. The test
// object comes after the application, so its widgets cannot outlive it.
int main(int argc, char** argv) {
    WebView::registerScheme();
    QApplication app(argc, argv);
    TestPageView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pageview.moc"
