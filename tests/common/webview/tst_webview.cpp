#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <csignal>
#include <memory>

#include "webview/documentscripts.h"
#include "webview/pagefiles.h"
#include "webview/webview.h"

using namespace Qt::StringLiterals;
using lumora::PageFiles;
using lumora::WebView;

namespace {

// Turkish letters that exist in windows-1254, so a page that goes through the wrong encoding
// anywhere shows a different title.
const QString title = u"Başlık ğüşıöçİ"_s;

// A 1 x 1 GIF picture.
QByteArray gifBytes() {
    return QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");
}

}  // namespace

class TestWebView : public QObject {
    Q_OBJECT

  private:
    // Holds the program folder and also the files beside it, which pages must not reach. Removed
    // with its content when the test object goes.
    QTemporaryDir base_;
    QString prog_;  // the program folder, with a space and Turkish letters in its name
    // Created once the files exist and dropped in cleanupTestCase, while the application is still
    // alive, as a widget requires.
    std::unique_ptr<WebView> view_;

    // Only builds the path; the file need not exist, and some tests rely on that.
    QString page(const QString& name) const { return prog_ + u"/OKU/"_s + name; }

    // Makes missing folders on the way. Leaving the function closes the file, so the bytes are on
    // disk before a page is loaded. A failed check returns from this helper only, not from the
    // test.
    void writeFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Pages are stored in the Turkish code page, as the page writer stores them.
    void writePage(const QString& path, const QString& html) {
        // This encoding isn't one of Qt's built-in ones and can be missing from a build, so it is
        // checked before use.
        QStringEncoder encoder("windows-1254");
        QVERIFY(encoder.isValid());
        writeFile(path, encoder(html));
    }

    // Percent-encodes a path for use in an address but keeps the slashes: "Program Dosyası"
    // becomes Program%20Dosyas%C4%B1.
    static QString encodedPath(const QString& path) {
        return QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
    }

    // Returns after the load has ended and demands that it succeeded. Tests that expect a failing
    // load call navigate themselves.
    void show(const QString& path) {
        view_->navigate(path);
        QVERIFY(view_->waitForLoad());
    }

    // Loosely written markup on purpose: no head element, unquoted values, mixed case, a space
    // before an equals sign and no closing body tag. The serialising test holds the exact form
    // expected for this text, so the two have to change together.
    QString topicPage() const {
        return u"<html><title>"_s + title + u"</title>"_s +
               u"<body topmargin=0 leftmargin=0 bgcolor=#C0C0C0>"
               u"<table bgColor=#FFFFFF border=5 width=100%><tbody><tr>"
               u"<td width=90% valign=top align=center><big><strong>"_s +
               title +
               u"</strong></big></td>"
               u"<td align=right width=10% valign=top><a href=javascript:window.print();>"
               u"<img border=0 src=print.gif width=67 height=17></a></td></tr>"
               u"<tr><td width=75% valign=top ><font face=Arial>"
               u"<DIV class=menuitems url=\""_s +
               prog_ +
               u"/OKU/ND.htm\">Giriş Sayfası</DIV>\r\n<HR>"
               u"<script>var a = 1 < 2 && 3 > 2;</script>"
               u"<font face=Verdana size =2>a &amp; b &lt; c&nbsp;d\r\nsatır</font><br><!-- not -->"
               u"<input type='submit' name='ggggittt0' style='width:0px; height:0px;'>"
               u"</font></td></tr></table></html>\r\n"_s;
    }

    // Runs a script in the page's own world, where the page's scripts run;
    // nothing when no answer came in time.
    std::optional<QVariant> inPage(const QString& script) {
        auto answer = std::make_shared<std::optional<QVariant>>();
        view_->page()->runJavaScript(script, QWebEngineScript::MainWorld,
                                     [answer](const QVariant& v) { *answer = v; });
        if (!QTest::qWaitFor([&] { return answer->has_value(); }, WebView::waitMs))
            return std::nullopt;
        return *answer;
    }

    // P and B in a test address: the program folder and the folder above it.
    QString outsideUrl(QString url) const {
        return url.replace(u"/P/"_s, encodedPath(prog_) + u'/')
            .replace(u"/B/"_s, encodedPath(base_.path()) + u'/');
    }

    // Gives 0 for a picture that didn't load and -1 when the script had no result, so a value
    // above 0 means the picture is really there.
    int naturalWidth(const QString& id) {
        const auto width =
            view_->evaluate(u"document.getElementById('"_s + id + u"').naturalWidth"_s);
        return width ? width->toInt() : -1;
    }

    // A leading "P/" (or "P\\"), "P2/" and "B/" stand for the program folder,
    // a sibling whose name begins with its name, and the folder around them;
    // only at the start, as the temporary folder's own name may hold the letters.
    QString expanded(const QString& path) const {
        if (path.startsWith(u"P2/"_s)) return prog_ + u"2/"_s + path.mid(3);
        if (path.startsWith(u"P/"_s)) return prog_ + u'/' + path.mid(2);
        if (path.startsWith(u"P\\"_s)) return prog_ + u'\\' + path.mid(2);
        if (path.startsWith(u"B/"_s)) return base_.path() + u'/' + path.mid(2);
        return path;
    }

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(base_.isValid());
        prog_ = base_.path() + u"/Program Dosyası"_s;
        writePage(page(u"oku.html"_s), topicPage());
        writePage(
            page(u"ND.htm"_s),
            u"<html><title>Ana Sayfa</title><body>Hoş geldiniz. Şiir, ığdır, çöğüş</body></html>"_s);
        writeFile(page(u"print.gif"_s), gifBytes());
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(QDir().mkpath(page(u"duaimages"_s)));
        QVERIFY(picture.save(page(u"duaimages/dua.jpg"_s), "JPG"));
        writeFile(page(u"setup.exe"_s), QByteArray("MZ installer bytes\0\1\2", 21));
        writeFile(base_.path() + u"/outside.gif"_s, gifBytes());
        QVERIFY(QFile::link(base_.path() + u"/outside.gif"_s, page(u"link.gif"_s)));
        // Pages that tell their text to the frame that holds them.
        const QString speaks =
            u"<script>onload = function () { parent.postMessage(document.body.innerText, "
            u"'*'); };</script>"_s;
        writePage(base_.path() + u"/outside.htm"_s,
                  u"<html>"_s + speaks + u"<body>DIŞARIDAKİ SIR</body></html>"_s);
        QVERIFY(QFile::link(base_.path() + u"/outside.htm"_s, page(u"link.htm"_s)));
        writePage(page(u"icerik.htm"_s),
                  u"<html>"_s + speaks + u"<body>İÇERİDEKİ SAYFA</body></html>"_s);

        view_ = std::make_unique<WebView>(prog_);
        view_->resize(640, 400);
        view_->show();
        QCOMPARE(view_->readyState(), WebView::Uninitialized);
    }

    void cleanupTestCase() { view_.reset(); }

    void resolvesFilesInsideTheProgramFolder_data() {
        QTest::addColumn<QString>("requested");
        // Lookups ignore case but answer with the spelling on disk: asking for oku/nd.HTM finds
        // OKU/ND.htm.
        QTest::addColumn<QString>("found");  // relative to the program folder; empty: refused
        QTest::newRow("exact") << "P/OKU/oku.html"
                               << "OKU/oku.html";
        QTest::newRow("other case") << "P/OKU/OKU.html"
                                    << "OKU/oku.html";
        QTest::newRow("folder case") << "P/oku/nd.HTM"
                                     << "OKU/ND.htm";
        QTest::newRow("picture folder") << "P/OKU/DuaImages/DUA.JPG"
                                        << "OKU/duaimages/dua.jpg";
        QTest::newRow("missing") << "P/OKU/yok.htm"
                                 << "";
        QTest::newRow("folder") << "P/OKU"
                                << "";
        QTest::newRow("dot dot") << "P/OKU/../../outside.gif"
                                 << "";
        QTest::newRow("outside") << "B/outside.gif"
                                 << "";
        QTest::newRow("prefix only") << "P2/OKU/oku.html"
                                     << "";
        // Refused although the path itself is inside the folder, because the link's target is what
        // counts.
        QTest::newRow("link out") << "P/OKU/link.gif"
                                  << "";
    }

    void resolvesFilesInsideTheProgramFolder() {
        QFETCH(QString, requested);
        QFETCH(QString, found);
        const auto path = PageFiles(prog_).resolve(expanded(requested));
        if (found.isEmpty()) {
            QVERIFY2(!path, qPrintable(*path));
        } else {
            QVERIFY(path);
            QCOMPARE(*path, prog_ + u'/' + found);
        }
    }

    void labelsContentTypes() {
        // The charset has to name the encoding writePage uses, or the Turkish letters would be
        // decoded wrongly. The extension counts in either case.
        QCOMPARE(PageFiles::contentType(u"ND.HTM"_s), "text/html;charset=windows-1254");
        QCOMPARE(PageFiles::contentType(u"oku.html"_s), "text/html;charset=windows-1254");
        QCOMPARE(PageFiles::contentType(u"print.gif"_s), "image/gif");
        QCOMPARE(PageFiles::contentType(u"a.JPG"_s), "image/jpeg");
        QVERIFY(!PageFiles::contentType(u"setup.exe"_s).startsWith("text/"));
    }

    void navigatesLocalPathsInEveryForm_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("pageTitle");
        QTest::newRow("path") << "P/OKU/oku.html" << title;
        QTest::newRow("other case") << "P/OKU/OKU.html" << title;
        // A file prefix with backslashes as separators and with another case than the file on
        // disk, so three forms are put to the test at once.
        QTest::newRow("file backslash") << "file:\\P\\OKU\\ND.HTM"
                                        << "Ana Sayfa";
        QTest::newRow("file url") << "file://P/OKU/ND.htm"
                                  << "Ana Sayfa";
    }

    void navigatesLocalPathsInEveryForm() {
        QFETCH(QString, target);
        QFETCH(QString, pageTitle);
        // Replaces the bare letter, not the letter with a slash, since one row has a backslash
        // after it. The row texts therefore can't hold another capital P.
        target.replace(u"P"_s, prog_);
        show(target);
        QCOMPARE(view_->readyState(), WebView::Complete);
        QCOMPARE(view_->documentReadyState(), u"complete"_s);
        QCOMPARE(view_->evaluate(u"document.title"_s)->toString(), pageTitle);
        // The address is the path, and navigating to it shows the same page again.
        const QString address = view_->address();
        // The address comes back as a plain path without a scheme, even when a file address was
        // given, so callers can use it as a path.
        QVERIFY(address.startsWith(prog_ + u"/OKU/"_s));
        show(address);
        QCOMPARE(view_->address(), address);
    }

    void missingFileEndsTheLoad() {
        view_->navigate(page(u"yok.html"_s));
        // The result is left unchecked, since what matters is that the wait ends. The view must
        // then be Complete and still name the page that was asked for, not stay in a loading
        // state.
        view_->waitForLoad();
        QCOMPARE(view_->readyState(), WebView::Complete);
        QCOMPARE(view_->address(), page(u"yok.html"_s));
    }

    void serialisesTheDocumentInTheFixedForm() {
        show(page(u"oku.html"_s));
        // In this text, values made only of letters and digits stand bare and others are quoted:
        // width=67 but width="100%". Tag names are upper case, the missing head is supplied, and
        // script text stays unescaped while ordinary text keeps its entities. HTML parsing reduces
        // CRLF to a single line feed, so the serialiser has to restore it. The line end after the
        // closing html tag lands inside the body.
        const QString expected =
            u"<HEAD><TITLE>"_s + title + u"</TITLE></HEAD>"_s +
            u"<BODY topmargin=0 leftmargin=0 bgcolor=\"#C0C0C0\">"
            u"<TABLE bgcolor=\"#FFFFFF\" border=5 width=\"100%\"><TBODY><TR>"
            u"<TD width=\"90%\" valign=top align=center><BIG><STRONG>"_s +
            title +
            u"</STRONG></BIG></TD>"
            u"<TD align=right width=\"10%\" valign=top><A href=\"javascript:window.print();\">"
            u"<IMG border=0 src=\"print.gif\" width=67 height=17></A></TD></TR>"
            u"<TR><TD width=\"75%\" valign=top><FONT face=Arial>"
            u"<DIV class=menuitems url=\""_s +
            prog_ +
            u"/OKU/ND.htm\">Giriş Sayfası</DIV>\r\n<HR>"
            u"<SCRIPT>var a = 1 < 2 && 3 > 2;</SCRIPT>"
            u"<FONT face=Verdana size=2>a &amp; b &lt; c&nbsp;d\r\nsatır</FONT><BR><!-- not -->"
            u"<INPUT type=submit name=ggggittt0 style=\"width:0px; height:0px;\">"
            u"</FONT></TD></TR></TBODY></TABLE>\r\n</BODY>"_s;
        QCOMPARE(view_->documentHtml(), expected);
    }

    // The text-size restyle: rewrite the markup and write it back into the same view.
    void replacedDocumentKeepsItsForm() {
        show(page(u"oku.html"_s));
        // Created after the page has loaded, so that load isn't counted. It must still be empty at
        // the end: replacing the document isn't a navigation.
        QSignalSpy loads(view_.get(), &QWebEngineView::loadFinished);
        // The form a style element has when read back, with its tag in upper case, as opposed to
        // the lower case it is written in below.
        const auto style = [](int size) -> QString {
            return u"<STYLE>td {font-size: "_s + QString::number(size) +
                   u"px;font-family: Arial;}</STYLE>"_s;
        };
        QString html = view_->documentHtml();
        const QString before = html;
        // Turns the relative picture source into an absolute path, to show that such paths also
        // work in replaced markup.
        html.replace(u"src=\"print.gif\""_s, u"src=\""_s + prog_ + u"/OKU/print.gif\""_s);
        html.replace(u"</TITLE></HEAD>"_s,
                     u"</TITLE><style>td {font-size: 17px;font-family: Arial;}</style></HEAD>"_s);
        html.replace(u"<FONT face=Verdana size=2>"_s, u"<FONT face=Verdana size=3>"_s);
        // Guards the first replacement above: had its search text not matched, the source would
        // still be relative and the count 0.
        QCOMPARE(html.count(u"OKU/print.gif"_s), 1);
        QVERIFY(view_->replaceDocument(html));

        const QString restyled = view_->documentHtml();
        // The style went in lower case directly between two tags. It reads back in upper case on a
        // line of its own, so later searches have to use this form.
        QVERIFY(restyled.contains(u"</TITLE>\r\n"_s + style(17) + u"\r\n</HEAD>"_s));
        QVERIFY(restyled.contains(u"<FONT face=Verdana size=3>"_s));
        // Reading the computed size shows that the style takes effect and isn't just present in
        // the markup.
        QCOMPARE(view_->evaluate(u"getComputedStyle(document.querySelector('td')).fontSize"_s)
                     ->toString(),
                 u"17px"_s);
        // The replaced document keeps the page's address.
        QCOMPARE(view_->address(), page(u"oku.html"_s));
        QCOMPARE(view_->readyState(), WebView::Complete);
        // Pictures of the new document load after replaceDocument has returned, so the width is
        // polled.
        QTRY_VERIFY(view_->evaluate(u"document.images[0].naturalWidth"_s)->toInt() > 0);

        // A later restyle finds its style element again; the rest reads back unchanged.
        QString again = restyled;
        // Searches for the exact text read back before, line ends included, and swaps 17px for
        // 18px the way a second restyle would.
        again.replace(u"</TITLE>\r\n"_s + style(17) + u"\r\n</HEAD>"_s,
                      u"</TITLE><style>td {font-size: 18px;font-family: Arial;}</style></HEAD>"_s);
        // Fails if the search text wasn't found, in which case the second replacement would prove
        // nothing.
        QVERIFY(again != restyled);
        QVERIFY(view_->replaceDocument(again));
        QString expected = restyled;
        // Apart from the size, the second round trip may change nothing: no extra line ends and no
        // second style element.
        expected.replace(style(17), style(18));
        QCOMPARE(view_->documentHtml(), expected);
        QCOMPARE(loads.count(), 0);
        QVERIFY(before != restyled);
    }

    void showsPicturesByRelativeAndAbsolutePaths_data() {
        // What the page's markup holds, with the folder markers filled in by the test.
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("shown");
        QTest::newRow("relative") << "print.gif" << true;
        QTest::newRow("relative other case") << "PRINT.GIF" << true;
        QTest::newRow("picture folder") << "duaimages/dua.jpg" << true;
        QTest::newRow("absolute") << "P/OKU/print.gif" << true;
        QTest::newRow("absolute picture folder") << "P/OKU/duaimages/dua.jpg" << true;
        QTest::newRow("absolute backslashes") << "P\\OKU\\print.gif" << true;
        QTest::newRow("relative outside") << "../../outside.gif" << false;
        QTest::newRow("absolute outside") << "B/outside.gif" << false;
    }

    void showsPicturesByRelativeAndAbsolutePaths() {
        QFETCH(QString, src);
        QFETCH(bool, shown);
        src = expanded(src);
        writePage(page(u"resim.htm"_s), u"<html><title>Resim</title><body><img id=p src=\""_s +
                                            src + u"\"></body></html>"_s);
        show(page(u"resim.htm"_s));
        QCOMPARE(naturalWidth(u"p"_s) > 0, shown);
    }

    void measuresAndScrollsALongPage() {
        QString html = u"<html><title>Uzun</title><body>"_s;
        // Zero-sized submit buttons serve as invisible position marks that are found by name.
        const auto marker = [](int n) -> QString {
            return u"<input type='submit' name='ggggittt"_s + QString::number(n) +
                   u"' style='width:0px; height:0px;'>"_s;
        };
        for (int line = 0; line < 300; ++line) {
            html += u"<p>satır "_s + QString::number(line);
            if (line == 200) html += marker(0);
            if (line == 50) html += marker(1);
            if (line == 120) html += marker(2);
            html += u"</p>"_s;
        }
        writePage(page(u"uzun.htm"_s), html + u"</body></html>"_s);
        show(page(u"uzun.htm"_s));

        const auto first = view_->elementOffsetTop(u"ggggittt1"_s);
        const auto middle = view_->elementOffsetTop(u"ggggittt2"_s);
        const auto last = view_->elementOffsetTop(u"ggggittt0"_s);
        // Checks that the offsets exist before they are dereferenced.
        QVERIFY(first && middle && last);
        QVERIFY(*first > 0 && *first < *middle && *middle < *last);
        // A missing marker gives no value instead of 0, which would be a valid position at the top
        // of the page.
        QCOMPARE(view_->elementOffsetTop(u"ggggittt3"_s), std::nullopt);

        // A freshly loaded page starts at the top, wherever earlier pages were scrolled to.
        QCOMPARE(view_->scrollTop(), 0);
        // Works because 300 paragraphs are far taller than the 400 pixel view; near the end of a
        // page the position would be cut off at the last possible one.
        QVERIFY(view_->setScrollTop(*middle));
        QCOMPARE(view_->scrollTop(), *middle);
        QCOMPARE(view_->elementOffsetTop(u"ggggittt2"_s), middle);  // offsets ignore scrolling
        QVERIFY(view_->scrollLineDown());
        // One line step is 40 pixels.
        QCOMPARE(view_->scrollTop(), *middle + 40);

        QVERIFY(view_->focusElement(u"ggggittt0"_s));
        QVERIFY(*view_->scrollTop() > *middle + 40);  // focusing scrolls the marker into view
        // A missing marker is reported as false, so the caller can tell that nothing was focused.
        QVERIFY(!view_->focusElement(u"ggggittt3"_s));

        // Markers draw no frame, also after the document is replaced, and the
        // style that hides it never reaches the markup.
        const QString frame =
            u"getComputedStyle(document.getElementsByName('ggggittt0')[0]).borderTopWidth"_s;
        // A submit button normally has a visible border, so 0px means that the hiding style
        // applies.
        QCOMPARE(view_->evaluate(frame)->toString(), u"0px"_s);
        const QString markup = view_->documentHtml();
        // The search is case-sensitive on purpose: serialised style elements are in upper case,
        // while the markers' own style attributes are in lower case and may stay.
        QVERIFY(!markup.contains(u"STYLE"_s));
        // Replacing the document removes the old one's styles, so the hiding style has to be
        // applied to the new one too.
        QVERIFY(view_->replaceDocument(markup));
        QCOMPARE(view_->evaluate(frame)->toString(), u"0px"_s);
    }

    // When the engine's process that draws the page ends, the view says so in
    // Turkish instead of staying blank, and the next page is shown as usual.
    void saysSoWhenThePagesProcessEnds() {
        show(page(u"oku.html"_s));
        const qint64 pid = view_->page()->renderProcessPid();
        QVERIFY(pid > 0);
        ::kill(pid_t(pid), SIGKILL);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return view_->readyState() == WebView::Complete &&
                       view_->documentHtml().contains(u"Sayfa gösterilemedi."_s);
            },
            30000));
        QVERIFY(view_->waitUntilShown());
        // The pages after it have the view's own scripts again.
        show(page(u"ND.htm"_s));
        QVERIFY(view_->documentHtml().contains(u"Hoş geldiniz"_s));
        QVERIFY(view_->waitUntilShown());
        QCOMPARE(view_->evaluate(u"history.scrollRestoration"_s)->toString(), u"manual"_s);
    }

    // A marker as the hit pages write it is left out of the layout and stands
    // where its hit begins, also after the document is replaced; a marker in
    // any other form is laid out as written.
    void hitMarkersStandAtTheirHits() {
        QString html = u"<html><title>İşaret</title><body>"_s;
        for (int line = 0; line < 200; ++line) html += u"<p>satır "_s + QString::number(line);
        html +=
            u"<p>önce <input type='submit' name='ggggittt0' style='width:0px; height:0px;'>"
            u"<font color='#000080'><span id=hit style='background-color:#00FF00'>nur"
            u"</font></span> sonra</p>"
            u"<INPUT name=ggggittt1 style=\"position:absolute;top:900px\"></body></html>"_s;
        writePage(page(u"isaret.htm"_s), html);
        show(page(u"isaret.htm"_s));

        const QString laidOut =
            u"document.getElementsByName('ggggittt%1')[0].getClientRects().length"_s;
        const QString hitTop =
            u"document.getElementById('hit').getBoundingClientRect().top + window.pageYOffset"_s;
        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(view_->evaluate(laidOut.arg(0))->toInt(), 0);
            QCOMPARE(view_->elementOffsetTop(u"ggggittt0"_s),
                     qRound(view_->evaluate(hitTop)->toDouble()));
            QCOMPARE(view_->elementOffsetTop(u"ggggittt1"_s), 900);
            QVERIFY(view_->replaceDocument(view_->documentHtml()));
        }
        QVERIFY(view_->documentHtml().contains(
            u"<INPUT type=submit name=ggggittt0 style=\"width:0px; height:0px;\">"_s));

        // Focusing it shows the hit, as focusing a button on the page would.
        QCOMPARE(view_->scrollTop(), 0);
        QVERIFY(view_->focusElement(u"ggggittt0"_s));
        const int top = qRound(view_->evaluate(hitTop)->toDouble()) - *view_->scrollTop();
        QVERIFY2(top >= 0 && top < view_->height(), qPrintable(QString::number(top)));
    }

    // Night reading colours the documents on view, the coloured hits dark on
    // their own backgrounds, and leaves the markup and the page file as they
    // are; switching it on and off needs no reload, and it holds for pages
    // loaded or replaced while it is on.
    void nightModeStylesTheViewNotThePage() {
        const QString html =
            u"<html><title>Gece</title><body bgcolor=#C0C0C0><table bgColor=#FFFFFF><tr>"
            u"<td id=text>Işık <a id=link href=ND.htm>bağ</a> "
            u"<input type='submit' name='ggggittt0' style='width:0px; height:0px;'>"
            u"<font color='#000080'><span id=hit style='background-color:#FFFF00'>nur"
            u"</font></span></td></tr></table></body></html>"_s;
        const QString path = page(u"gece.htm"_s);
        writePage(path, html);
        const QByteArray fileBytes = QStringEncoder("windows-1254")(html);
        show(path);
        const QString markup = view_->documentHtml();
        QSignalSpy loads(view_.get(), &QWebEngineView::loadFinished);
        QVERIFY(view_->evaluate(u"window.lumoraProbe = 1"_s));

        const auto colours = [this]() -> QStringList {
            QStringList out;
            for (const char16_t* script :
                 {u"getComputedStyle(document.body).backgroundColor",
                  u"getComputedStyle(document.querySelector('table')).backgroundColor",
                  u"getComputedStyle(document.getElementById('text')).color",
                  u"getComputedStyle(document.getElementById('link')).color",
                  u"getComputedStyle(document.getElementById('hit')).backgroundColor",
                  u"getComputedStyle(document.getElementById('hit')).color"}) {
                const auto value = view_->evaluate(QString::fromUtf16(script));
                out << (value ? value->toString() : u"?"_s);
            }
            return out;
        };
        const QStringList day = colours();
        QCOMPARE(day,
                 (QStringList{u"rgb(192, 192, 192)"_s, u"rgb(255, 255, 255)"_s, u"rgb(0, 0, 0)"_s,
                              u"rgb(0, 0, 238)"_s, u"rgb(255, 255, 0)"_s, u"rgb(0, 0, 128)"_s}));
        const QStringList night = {u"rgb(30, 30, 30)"_s,    u"rgba(0, 0, 0, 0)"_s,
                                   u"rgb(214, 214, 214)"_s, u"rgb(140, 184, 240)"_s,
                                   u"rgb(255, 255, 0)"_s,   u"rgb(16, 16, 16)"_s};

        view_->setNightMode(true);
        QVERIFY(view_->nightMode());
        QCOMPARE(colours(), night);
        QCOMPARE(view_->documentHtml(), markup);
        // The text-size restyle writes the markup back: the sheet is not in
        // it, and the replaced document is still shown at night.
        QVERIFY(view_->replaceDocument(view_->documentHtml()));
        QCOMPARE(colours(), night);
        QCOMPARE(view_->documentHtml(), markup);
        view_->setNightMode(true);  // again: one sheet, not two
        QCOMPARE(view_->evaluate(u"document.adoptedStyleSheets.filter(function (s) {"
                                 u" return s === window.lumoraNightSheet; }).length"_s),
                 QVariant(1));

        view_->setNightMode(false);
        QCOMPARE(colours(), day);
        QCOMPARE(view_->evaluate(u"window.lumoraProbe"_s), QVariant(1));
        QCOMPARE(loads.count(), 0);

        // A page loaded while it is on is made with the sheet; one loaded
        // after it is off, without.
        view_->setNightMode(true);
        show(path);
        QCOMPARE(colours(), night);
        QCOMPARE(view_->documentHtml(), markup);
        view_->setNightMode(false);
        show(path);
        QCOMPARE(colours(), day);
        QCOMPARE(readFile(path), fileBytes);
    }

    // The page file keeps its address while its content changes: a page newly
    // written there opens at its top, wherever the last one was scrolled. Replacing
    // the document (the text-size restyle) keeps the place.
    void newContentAtTheSameAddressOpensAtTheTop() {
        const auto longPage = [](const QString& word) -> QString {
            QString html = u"<html><title>"_s + word + u"</title><body>"_s;
            for (int line = 0; line < 300; ++line)
                html += u"<p>"_s + word + u' ' + QString::number(line) + u"</p>"_s;
            return html + u"</body></html>"_s;
        };
        const QString path = page(u"yeniden.html"_s);
        const QStringList words = {u"birinci"_s, u"ikinci"_s, u"üçüncü"_s};
        for (const QString& word : words) {
            writePage(path, longPage(word));
            show(path);
            QVERIFY(view_->documentHtml().contains(word + u" 299"_s));
            QCOMPARE(view_->scrollTop().value_or(-1), 0);
            QVERIFY(view_->setScrollTop(1500));
            QCOMPARE(view_->scrollTop().value_or(-1), 1500);
            QVERIFY(view_->replaceDocument(view_->documentHtml()));
            QCOMPARE(view_->scrollTop().value_or(-1), 1500);
        }
    }

    // A page shown visible part first gives the same measurements as one laid
    // out whole: whatever is asked of it is asked of the whole layout, and the
    // partial layout is gone once the first frame is on the screen.
    void visiblePartFirstMeasuresTheWholePage() {
        QString html = u"<html><title>Uzun</title><body>"_s;
        for (int i = 0; i < 400; ++i)
            html += u"<p>"_s + u"satır "_s.repeated(1 + i % 40) + u"<input name=ggggittt"_s +
                    QString::number(i) + u"></p>"_s;
        const QString path = page(u"ilkkare.html"_s);
        writePage(path, html + u"</body></html>"_s);
        const QString measure =
            u"[document.scrollingElement.scrollHeight,"
            u" document.getElementsByName('ggggittt399')[0].getBoundingClientRect().top +"
            u" window.pageYOffset].join(',')"_s;
        show(path);
        const auto whole = view_->evaluate(measure);
        QVERIFY(whole);
        for (int round = 0; round < 2; ++round) {
            view_->navigate(path, WebView::Layout::VisibleFirst);
            if (round == 0) {
                QVERIFY(view_->waitForLoad());
                QCOMPARE(view_->evaluate(measure)->toString(), whole->toString());
            } else {
                QVERIFY(view_->waitUntilShown());
                QTRY_COMPARE_WITH_TIMEOUT(
                    view_->evaluate(u"document.adoptedStyleSheets.length"_s)->toInt(), 1, 10000);
                QCOMPARE(view_->evaluate(measure)->toString(), whole->toString());
            }
        }
    }

    void printsThroughThePagesPrintLink() {
        show(page(u"oku.html"_s));
        const QString pdf = base_.path() + u"/baski.pdf"_s;
        // Takes the place of the print dialog: it sets up the printer and returns true to go
        // ahead, so the test runs without a user.
        view_->setPrintDialog([&pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setResolution(96);  // enough to see the page go out, and quick
            return true;
        });
        QSignalSpy finished(view_.get(), &QWebEngineView::printFinished);
        // The click runs the link's window.print() just as a reader's click would. The closing
        // true gives the script a result to check.
        QVERIFY(view_->evaluate(u"document.querySelector('a').click(); true"_s));
        // Printing goes on after the click has returned, so the test waits for the signal, for at
        // most 20 seconds.
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().first().toBool(), true);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file begins with these four characters, so the output was really written in that
        // format.
        QCOMPARE(file.read(4), "%PDF");
    }

    // Night reading is for the screen: a page printed meanwhile comes out in
    // its own dark text (light text would hardly show on paper).
    void printsInDayColoursAtNight() {
        const QString pdftoppm = QStandardPaths::findExecutable(u"pdftoppm"_s);
        if (pdftoppm.isEmpty()) QSKIP("pdftoppm is not installed");
        const QString path = page(u"baski.htm"_s);
        writePage(path, u"<html><body><p style='font-size:40px'>Gece okuması</p></body></html>"_s);
        show(path);
        view_->setNightMode(true);
        const QString pdf = base_.path() + u"/gece.pdf"_s;
        QSignalSpy done(view_->page(), &QWebEnginePage::pdfPrintingFinished);
        view_->page()->printToPdf(pdf);
        QVERIFY(done.wait(20000));
        view_->setNightMode(false);
        QVERIFY(done.first().at(1).toBool());
        const QString png = base_.path() + u"/gece"_s;
        QCOMPARE(
            QProcess::execute(pdftoppm, {u"-png"_s, u"-r"_s, u"30"_s, u"-singlefile"_s, pdf, png}),
            0);
        const QImage printed(png + u".png"_s);
        QVERIFY(!printed.isNull());
        // Mostly light paper, and the text on it dark.
        int darkest = 255;
        qint64 sum = 0;
        for (int y = 0; y < printed.height(); ++y)
            for (int x = 0; x < printed.width(); ++x) {
                const int gray = qGray(printed.pixel(x, y));
                darkest = std::min(darkest, gray);
                sum += gray;
            }
        const qint64 average = sum / (qint64(printed.width()) * printed.height());
        QVERIFY2(average > 200 && darkest < 100, qPrintable(u"%1 %2"_s.arg(average).arg(darkest)));
    }

    void offersDownloadsForSaving() {
        show(page(u"ND.htm"_s));
        const QString target = base_.path() + u"/indirilen.exe"_s;
        QString suggested;
        // Takes the place of the save dialog: it notes the path it was offered and answers with
        // another one, so the test can tell the suggestion from the choice.
        view_->setSaveDialog([&](const QString& path) {
            suggested = path;
            return target;
        });
        // Set up before navigating, so that a quick download can't finish unseen.
        QSignalSpy finished(view_.get(), &WebView::downloadFinished);
        view_->navigate(page(u"setup.exe"_s));
        QVERIFY(finished.wait(20000));
        // Only the file name is compared; the suggested folder is left open.
        QCOMPARE(QFileInfo(suggested).fileName(), u"setup.exe"_s);
        // The signal carries the chosen path first and then whether the download succeeded.
        QCOMPARE(finished.first().at(0).toString(), target);
        QCOMPARE(finished.first().at(1).toBool(), true);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The length is needed here too, so that the comparison covers the zero byte and the two
        // after it.
        QCOMPARE(file.readAll(), QByteArray("MZ installer bytes\0\1\2", 21));
        // Saved for the reader to look at, never made runnable.
        constexpr auto runnable =
            QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
        QVERIFY(!(file.permissions() & runnable));
    }

    // Markup from the library runs inside the view only: it reaches no file
    // outside the program folder, by no scheme and no trick of the path. Each
    // address names a picture (.gif) and a page (.htm) outside; the page says
    // its text to whatever frame holds it, as a page of the folder does.
    void pageMarkupStaysInsideTheProgramFolder_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("file scheme") << "file:///B/outside";
        QTest::newRow("own scheme, outside") << "lumora://local/B/outside";
        QTest::newRow("own scheme, dot dot") << "lumora://local/P/OKU/../../outside";
        QTest::newRow("own scheme, coded dot dot") << "lumora://local/P/OKU/%2E%2E/%2E%2E/outside";
        QTest::newRow("link inside") << "lumora://local/P/OKU/link";
    }

    void pageMarkupStaysInsideTheProgramFolder() {
        QFETCH(QString, url);
        url = outsideUrl(url);
        // Frame k holds a page of the folder: its message shows that frames
        // load and speak, so the silence of frame f means something.
        const QString inside = u"lumora://local"_s + encodedPath(page(u"icerik.htm"_s));
        writePage(page(u"disari.htm"_s),
                  u"<html><title>D</title><script>var seen = [], loaded = {};"
                  u"addEventListener('message', function (e) { seen.push(String(e.data)); });"
                  u"</script><body><img id=p src=\""_s +
                      url + u".gif\"><iframe id=f onload=\"loaded.f = 1\" src=\""_s + url +
                      u".htm\"></iframe><iframe id=k onload=\"loaded.k = 1\" src=\""_s + inside +
                      u"\"></iframe></body></html>"_s);
        show(page(u"disari.htm"_s));
        QTRY_VERIFY_WITH_TIMEOUT(inPage(u"loaded.f && loaded.k && seen.length > 0 && "
                                        u"document.getElementById('p').complete"_s)
                                     .value_or(false)
                                     .toBool(),
                                 WebView::loadWaitMs);
        QCOMPARE(naturalWidth(u"p"_s), 0);
        // Only the folder's page spoke; frame f shows nothing of the file.
        QCOMPARE(inPage(u"seen"_s).value_or(QVariant()).toStringList(),
                 QStringList{u"İÇERİDEKİ SAYFA"_s});
        const auto frame = inPage(
            u"(function () { var d = null; try { d = document.getElementById('f').contentDocument; "
            u"} catch (e) {} return d && d.body ? d.body.innerText : ''; })()"_s);
        QVERIFY(frame);
        QVERIFY2(!frame->toString().contains(u"DIŞARIDAKİ"_s), qPrintable(frame->toString()));
        // Reading it from the page's script fails too.
        const auto read =
            inPage(u"(function () { var x = new XMLHttpRequest(); try { x.open('GET', "_s +
                   lumora::documentscripts::literal(url + u".htm"_s) +
                   u", false); x.send(); return x.status === 200 ? 'read ' + x.responseText : "
                   u"'status ' + x.status; } catch (e) { return 'refused'; } })()"_s);
        QVERIFY(read);
        QVERIFY2(!read->toString().startsWith(u"read"_s), qPrintable(read->toString()));
    }

    // Nor can a page take the view there: the load it starts ends in an
    // error page, never the file.
    void pageCannotTakeTheViewOutside_data() { pageMarkupStaysInsideTheProgramFolder_data(); }

    void pageCannotTakeTheViewOutside() {
        QFETCH(QString, url);
        url = outsideUrl(url) + u".htm"_s;
        show(page(u"ND.htm"_s));
        QSignalSpy started(view_->page(), &QWebEnginePage::loadStarted);
        QSignalSpy finished(view_->page(), &QWebEnginePage::loadFinished);
        QVERIFY(inPage(u"location.href = "_s + lumora::documentscripts::literal(url) + u"; 1"_s));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, WebView::loadWaitMs);
        QCOMPARE(started.size(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
        const auto shown = view_->evaluate(u"document.URL + '\\n' + document.body.innerText"_s);
        QVERIFY(shown);
        QVERIFY2(shown->toString().startsWith(u"chrome-error:"_s), qPrintable(shown->toString()));
        QVERIFY2(!shown->toString().contains(u"DIŞARIDAKİ"_s), qPrintable(shown->toString()));
    }

    // What the program itself shows is not the page's doing: a local file
    // outside the folder opens as a file address.
    void programShowsLocalFilesOutsideTheFolder() {
        show(base_.path() + u"/outside.htm"_s);
        QVERIFY(view_->url().isLocalFile());
        QCOMPARE(view_->evaluate(u"document.body.innerText"_s).value_or(QVariant()).toString(),
                 u"DIŞARIDAKİ SIR"_s);
    }

    // The program's scripts (evaluate, the scripts the view installs) and the
    // page's scripts see one document but none of each other's globals.
    void programScriptsRunInAWorldOfTheirOwn() {
        writePage(page(u"dunya.htm"_s),
                  u"<html><title>W</title><script>var sayfaninDegiskeni = "
                  u"7;</script><body>dünya</body></html>"_s);
        show(page(u"dunya.htm"_s));
        QCOMPARE(inPage(u"typeof sayfaninDegiskeni"_s).value_or(QVariant()).toString(),
                 u"number"_s);
        QCOMPARE(view_->evaluate(u"typeof sayfaninDegiskeni"_s).value_or(QVariant()).toString(),
                 u"undefined"_s);
        QVERIFY(view_->evaluate(u"window.programinDegiskeni = 8; true"_s));
        QCOMPARE(view_->evaluate(u"typeof programinDegiskeni"_s).value_or(QVariant()).toString(),
                 u"number"_s);
        QCOMPARE(inPage(u"typeof programinDegiskeni"_s).value_or(QVariant()).toString(),
                 u"undefined"_s);
        QCOMPARE(view_->evaluate(u"document.body.innerText"_s).value_or(QVariant()).toString(),
                 u"dünya"_s);
    }

    // The counterpart of the refusals above: the same scheme with a path inside the folder works,
    // so those depend on the place and not on the scheme.
    void pageMarkupReadsInsideTheProgramFolder() {
        // The coded path begins with a slash, so it can follow the host name directly.
        const QString url = u"lumora://local"_s + encodedPath(page(u"print.gif"_s));
        writePage(page(u"icerde.htm"_s),
                  u"<html><title>I</title><body><img id=p src=\""_s + url + u"\"></body></html>"_s);
        show(page(u"icerde.htm"_s));
        QTRY_VERIFY(naturalWidth(u"p"_s) > 0);
    }

    void reportsFocusAndCopiesTheSelection() {
        // Needs a second widget to move the focus from, so this test builds its own window and
        // view instead of using the shared one.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new QLineEdit(&window);
        // Belongs to the window, which would delete it at the end; deleting it earlier, as below,
        // takes it out of the window first.
        auto* view = new WebView(prog_, &window);
        layout->addWidget(edit);
        layout->addWidget(view);
        window.resize(500, 400);
        window.show();
        window.activateWindow();
        // Widgets receive the keyboard focus only in an active window, so the focus checks have to
        // wait for it.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->navigate(page(u"ND.htm"_s));
        QVERIFY(view->waitForLoad());

        // The focus has to be elsewhere first, or giving it to the view would be no change and no
        // signal would follow.
        edit->setFocus();
        QSignalSpy focused(view, &WebView::focusReceived);
        view->setFocus();
        QTRY_COMPARE(focused.count(), 1);

        // Emptied so that text left over from before can't satisfy the check below.
        QApplication::clipboard()->clear();
        view->triggerPageAction(QWebEnginePage::SelectAll);
        view->copySelection();
        // Selecting and copying happen in the page's own process and finish later, so the
        // clipboard is polled.
        QTRY_VERIFY(QApplication::clipboard()->text().contains(u"Hoş geldiniz"_s));

        // A view that holds the focus goes away quietly.
        QVERIFY(window.focusWidget() && view->isAncestorOf(window.focusWidget()));
        delete view;
    }
};

int main(int argc, char** argv) {
    // The web engine needs to know custom schemes before it starts, so this comes before the
    // application object.
    WebView::registerScheme();
    QApplication app(argc, argv);
    // Declared after the application and therefore destroyed before it, as the widgets it owns
    // require.
    TestWebView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webview.moc"
