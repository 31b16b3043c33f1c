// The page menu of the shipped script block, in the browser view the
// programs use: a right click opens it instead of the view's own menu, and
// its home entry leads to the home page.

#include "webview/webview.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "db/connection.h"
#include "text/windows1254.h"

using namespace Qt::StringLiterals;

namespace {

bool copyFile(const QString& from, const QString& to) {
    QDir().mkpath(QFileInfo(to).absolutePath());
    // QFile::copy() does not overwrite, so an existing target is removed first. It also makes no
    // folders, hence mkpath() above.
    QFile::remove(to);
    return QFile::copy(from, to);
}

// The first paragraphs of a topic page as the page builder makes it: script
// block, then text, in the code page the view is served.
QByteArray topicPage(const QString& script) {
    QString page =
        u"<html><title>Deneme</title><body bgcolor=#C0C0C0><table><tr><td>"
        "<font face=Arial>"_s +
        script;
    // arg() runs on the paragraph literal alone, so a percent sign in the script block stays as it
    // is.
    for (int i = 0; i < 40; ++i) page += u"<P>Kaşağı ile tımar, paragraf %1.</P>\r\n"_s.arg(i);
    page += u"</font></td></tr></table></html>\r\n"_s;
    return lumora::text::toWindows1254(page);
}

}  // namespace

// The page folder is built once in dir_ by initTestCase(). init() then opens the page in a new
// view before each test and cleanup() deletes it, so a menu left open or a followed link does not
// reach the next test.
class TestPageMenu : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The copied home page. The same string goes into the script block and into the expected menu
    // entry, so the two agree character for character.
    QString home_;
    lumora::WebView* view_ = nullptr;

    std::optional<QVariant> js(const QString& script) { return view_->evaluate(script); }

    // Gives the middle of the first match in page coordinates: left 290 and width 160 give x 370.
    // The selector is pasted between single quotes and must not contain one. A null point means
    // there was no usable answer.
    QPoint centreOf(const QString& selector) {
        const auto v =
            js(u"(function(){var r=document.querySelector('%1')"
               ".getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];})()"_s.arg(
                   selector));
        if (!v) return {};
        const QVariantList xy = v->toList();
        return xy.size() == 2 ? QPoint(xy.at(0).toInt(), xy.at(1).toInt()) : QPoint();
    }

  private Q_SLOTS:
    void initTestCase() {
        const QString program = QStringLiteral(LUMORA_PROGRAM_DIR);
        QDirIterator it(program + u"/OKU"_s, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // Paths are taken relative to the program folder, not to OKU, so each file keeps its
            // OKU/ prefix below dir_.
            QVERIFY(copyFile(file, dir_.filePath(QDir(program).relativeFilePath(file))));
        }
        home_ = dir_.filePath(u"OKU/ND.htm"_s);

        auto con = lumora::db::Connection::open(program + u"/kitaplar.nd"_s);
        QVERIFY(con);
        auto script = (*con)->query(u"select * from tbl_scripts"_s);
        QVERIFY(script && !script->eof());
        // The placeholder becomes the path of the copy, so the menu leads into the temporary
        // folder and not into the shipped one.
        const QString block = script->text(1).replace(u"homehomehomehome"_s, home_);
        // The file closes when this function returns, which is before init() loads the page for
        // the first test.
        QFile page(dir_.filePath(u"OKU/oku.html"_s));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write(topicPage(block));
    }

    void init() {
        view_ = new lumora::WebView(dir_.path());
        view_->resize(800, 500);
        view_->show();
        // The window must be on screen before the tests send mouse events to it.
        QVERIFY(QTest::qWaitForWindowExposed(view_));
        view_->navigate(dir_.filePath(u"OKU/oku.html"_s));
        QVERIFY(view_->waitForLoad());
    }

    void cleanup() {
        delete view_;
        view_ = nullptr;
    }

    // Extra windows find the entry in the view's markup and remove it.
    void homeEntryReadsAsTheExtraWindowsFindIt() {
        const QString entry =
            u"<DIV class=menuitems url=\""_s + home_ + u"\">Giriş Sayfası</DIV>\r\n<HR>"_s;
        QVERIFY2(view_->documentHtml().contains(entry),
                 qPrintable(view_->documentHtml().left(2000)));
    }

    void rightClickOpensThePageMenuAndHomeLeadsHome() {
        QWidget* surface = view_->focusProxy();
        QVERIFY(surface);
        QTest::mouseClick(surface, Qt::RightButton, {}, QPoint(300, 150));
        // The page handles the click in its own time, so the style is polled until it changes
        // instead of being read once.
        QTRY_COMPARE(js(u"getComputedStyle(document.getElementById('ndMenu')).display"_s)
                         .value_or(QVariant())
                         .toString(),
                     u"block"_s);
        // A menu of the view could appear a little later than the page's; without the pause, the
        // check that none is open might pass too early.
        QTest::qWait(200);
        QVERIFY2(!QApplication::activePopupWidget(), "the view's own menu stays closed");

        const QPoint entry = centreOf(u"#ndMenu [url]"_s);
        // An element that is not displayed has an all-zero rectangle, which gives a null point.
        // The menu must therefore be showing before its entry is measured.
        QVERIFY(!entry.isNull());
        QTest::mouseClick(surface, Qt::LeftButton, {}, entry);
        QTRY_VERIFY(view_->address().endsWith(u"/OKU/ND.htm"_s, Qt::CaseInsensitive));
        QVERIFY(view_->waitForLoad());
        // The letter "ş" is stored as the single byte FE, so this also shows that the view read
        // the page in its own code page.
        QTRY_VERIFY(js(u"document.body.innerText"_s)
                        .value_or(QVariant())
                        .toString()
                        .contains(u"Hoş Geldiniz"_s));
    }

    void clickElsewhereClosesTheMenu() {
        QWidget* surface = view_->focusProxy();
        QTest::mouseClick(surface, Qt::RightButton, {}, QPoint(300, 150));
        // This reads the inline style, not the computed one, so the later "none" must have been
        // set on the element itself and cannot come from a style sheet.
        QTRY_COMPARE(js(u"document.getElementById('ndMenu').style.display"_s)
                         .value_or(QVariant())
                         .toString(),
                     u"block"_s);
        // The point is inside the 800 by 500 view but well away from where the menu was opened.
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(700, 450));
        QTRY_COMPARE(js(u"document.getElementById('ndMenu').style.display"_s)
                         .value_or(QVariant())
                         .toString(),
                     u"none"_s);
        // The click that closes the menu must not follow a link either.
        QVERIFY(view_->address().endsWith(u"oku.html"_s, Qt::CaseInsensitive));
    }
};

int main(int argc, char** argv) {
    // Qt WebEngine expects custom URL schemes to be registered before the application object
    // exists, so this call stays ahead of QApplication.
    lumora::WebView::registerScheme();
    QApplication app(argc, argv);
    TestPageMenu test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagemenu.moc"
