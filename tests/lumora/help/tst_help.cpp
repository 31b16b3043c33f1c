#include "help/frm_yardim.h"
#include "help/frmhakkinda.h"
#include "help/helpplacement.h"
#include "help/helptexts.h"
#include "ui/lumoralogo.h"
#include "ui/twips.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace lumora;

namespace {

// Stands in for the main window with the browser window's search box. Its
// tab switching takes the focus into the search box unless help is open,
// the way the browser window does.
struct MainStandIn {
    // Declared before `search`, whose initialiser passes it as parent; the window then owns the
    // line edit and deletes it.
    QWidget window;
    QLineEdit* search = new QLineEdit(&window);
    bool yardim = false;
    QList<int> tabs;              // tabs selected through the help window
    QList<bool> flagAtSelection;  // `yardim` as the tab switching saw it

    MainStandIn() {
        window.setGeometry(100, 80, 1000, 700);
        window.show();
    }
    frm_yardim::TabSelector selector() {
        return [this](int tab) {
            tabs << tab;
            flagAtSelection << yardim;
            if (!yardim) {
                window.activateWindow();
                search->setFocus();
            }
        };
    }
};

// Includes the prompt label `lblIcerik`, which belongs to no topic, so a loop over this list also
// proves that the prompt is gone once a topic is chosen.
QList<QLabel*> textLabels(const frm_yardim& help) {
    return {help.lblIcerik, help.lblKitaplar, help.lblArama, help.lblNotlar};
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a topic is added. NotDefteri breaks out to the final return, which gives every path a
// value.
QPushButton* button(frm_yardim& help, HelpTopic topic) {
    switch (topic) {
        case HelpTopic::Kitaplar:
            return help.cmdKitap;
        case HelpTopic::Arama:
            return help.cmdArama;
        case HelpTopic::NotDefteri:
            break;
    }
    return help.cmdNot;
}

// Must pair each topic with the text that the button from `button()` brings up; the visibility
// check in `buttons()` compares against this pointer.
QLabel* label(frm_yardim& help, HelpTopic topic) {
    switch (topic) {
        case HelpTopic::Kitaplar:
            return help.lblKitaplar;
        case HelpTopic::Arama:
            return help.lblArama;
        case HelpTopic::NotDefteri:
            break;
    }
    return help.lblNotlar;
}

}  // namespace

class HelpWindowsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test runs the slots in the order declared here, and a slot with the `_data` suffix
    // supplies the rows for the slot of the same name.
    void texts_data();
    void texts();
    void placement_data();
    void placement();
    void helpInitialState();
    void buttons_data();
    void buttons();
    void showHelpFlagAndPlace();
    void about();
    void logo();
    void screenshots();
};

void HelpWindowsTest::texts_data() {
    QTest::addColumn<HelpTopic>("topic");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("begins");
    QTest::newRow("kitaplar")
        << HelpTopic::Kitaplar << u"Kitaplar"_s
        << u"      Kitaplar bölümünde bir kitabı okumak için kitap adının yanında bulunan"_s;
    QTest::newRow("arama") << HelpTopic::Arama << u"Arama"_s << u"       Arama kısmında"_s;
    QTest::newRow("notlar")
        << HelpTopic::NotDefteri << u"Not Defteri"_s
        << u"      Not defterinizde bulunan tüm notlar programı yüklediğiniz klasör içinde"_s;
}

void HelpWindowsTest::texts() {
    QFETCH(HelpTopic, topic);
    QFETCH(QString, heading);
    QFETCH(QString, begins);
    QCOMPARE(HelpTexts::prompt(), u"      Yukarıdaki konulardan birini seçin."_s);
    QCOMPARE(HelpTexts::heading(topic), heading);
    const QString text = HelpTexts::text(topic);
    QVERIFY2(text.startsWith(begins), qPrintable(text.left(100)));
    // A trailing newline would make the split below yield an empty last paragraph, which fails the
    // indent check; so would a blank line between paragraphs.
    QVERIFY(!text.endsWith(u'\n'));
    // Every paragraph starts indented, as the first one does.
    for (const QString& paragraph : text.split(u'\n'))
        QVERIFY2(paragraph.startsWith(u"      "_s), qPrintable(paragraph.left(60)));
}

// Expected x is the frame's left plus its width, less the help window's width and 120 twips;
// expected y is the frame's top plus 20 twips. For the first row that is 0 + 1920 - 305 - 8 = 1607
// and 0 + 1 = 1.
void HelpWindowsTest::placement_data() {
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<int>("ownWidth");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QPoint>("expected");
    // 120 twips = 8 px and 20 twips = 1 px at 96 DPI; 12 px and 2 px at 144.
    QTest::newRow("maximised") << QRect(0, 0, 1920, 1080) << 305 << 96.0 << QPoint(1607, 1);
    QTest::newRow("restored") << QRect(384, 100, 1280, 720) << 305 << 96.0 << QPoint(1351, 101);
    // A main window narrower than the help window gives a negative x, 200 - 305 - 8 = -113: the
    // result is not clamped to the screen.
    QTest::newRow("narrow") << QRect(0, 0, 200, 300) << 305 << 96.0 << QPoint(-113, 1);
    // Both the margin and the offset grow with the DPI: 10 + 2880 - 458 - 12 = 2420 and 20 + 2 =
    // 22.
    QTest::newRow("144 dpi") << QRect(10, 20, 2880, 1620) << 458 << 144.0 << QPoint(2420, 22);
}

void HelpWindowsTest::placement() {
    QFETCH(QRect, mainFrame);
    QFETCH(int, ownWidth);
    QFETCH(double, dpi);
    QFETCH(QPoint, expected);
    QCOMPARE(HelpPlacement::topLeft(mainFrame, ownWidth, dpi), expected);
}

void HelpWindowsTest::helpInitialState() {
    bool flag = false;
    {
        // The inner block ends the window's life before the last check, so closing and destruction
        // are tested apart. No tab selector is passed, as no button is pressed here.
        frm_yardim help(nullptr, &flag);
        QCOMPARE(help.windowTitle(), u"Yardım"_s);
        QVERIFY(help.yardim);
        QVERIFY(flag);
        QCOMPARE(help.lblBaslik->text(), u"Yardım Konuları"_s);
        QVERIFY(help.lblBaslik->font().bold());
        QCOMPARE(help.lblBaslik->font().pointSize(), 18);
        QCOMPARE(help.Label1->text(), u"Kitaplar"_s);
        QCOMPARE(help.Label2->text(), u"Arama"_s);
        QCOMPARE(help.Label3->text(), u"Not Defteri"_s);
        QCOMPARE(help.Label1->font().pointSize(), 12);
        for (QPushButton* b : {help.cmdKitap, help.cmdArama, help.cmdNot})
            QVERIFY(!b->icon().isNull());
        // Taken from the tooltip palette at run time rather than written as a fixed colour,
        // because it depends on the platform and style.
        const QColor tipYellow = QToolTip::palette().color(QPalette::ToolTipBase);
        QCOMPARE(help.palette().color(QPalette::Window), tipYellow);
        QCOMPARE(help.lblIcerik->palette().color(QPalette::Window), tipYellow);
        QVERIFY(help.autoFillBackground());
        const double dpi = help.logicalDpiX();
        // At 96 DPI a pixel is 15 twips, so 4575 by 7470 twips is 305 by 498 pixels.
        QCOMPARE(help.size(), QSize(ui::twipsToPixels(4575, dpi), ui::twipsToPixels(7470, dpi)));

        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QVERIFY(help.lblIcerik->isVisible());
        QCOMPARE(help.lblIcerik->text(), HelpTexts::prompt());
        QVERIFY(!help.lblKBaslik->isVisible());
        for (QLabel* l : {help.lblKitaplar, help.lblArama, help.lblNotlar})
            QVERIFY(!l->isVisible());
        help.close();
        // Closing alone resets the window's own member and the caller's flag, while the object
        // still exists.
        QVERIFY(!help.yardim);
        QVERIFY(!flag);
        flag = true;  // the unload clears it even when set from outside
    }
    QVERIFY(!flag);
}

void HelpWindowsTest::buttons_data() {
    QTest::addColumn<HelpTopic>("topic");
    QTest::addColumn<QList<int>>("tabs");
    QTest::newRow("Kitaplar") << HelpTopic::Kitaplar << QList<int>{0};
    QTest::newRow("Arama") << HelpTopic::Arama << QList<int>{1};
    // An empty list means that this topic must not switch tabs at all.
    QTest::newRow("Not Defteri") << HelpTopic::NotDefteri << QList<int>{};
}

void HelpWindowsTest::buttons() {
    QFETCH(HelpTopic, topic);
    QFETCH(QList<int>, tabs);
    // Declared before the help window, which is its child: locals are destroyed in reverse, so the
    // help window leaves its parent first. The other way round, the parent would delete an object
    // on the stack.
    MainStandIn main;
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    frm_yardim help(&main.window, &main.yardim, main.selector());
    help.show();
    help.activateWindow();
    // Activation arrives through the event loop, so the check is retried until the window system
    // has handled it.
    QTRY_COMPARE(QApplication::activeWindow(), &help);

    // Press the other buttons first, so the chosen one must also hide their texts.
    for (HelpTopic other : {HelpTopic::Kitaplar, HelpTopic::Arama, HelpTopic::NotDefteri})
        if (other != topic) QTest::mouseClick(button(help, other), Qt::LeftButton);
    // Drops what the preparatory clicks recorded, so that the comparison below sees the chosen
    // button's click alone.
    main.tabs.clear();
    main.flagAtSelection.clear();
    QTest::mouseClick(button(help, topic), Qt::LeftButton);

    QCOMPARE(main.tabs, tabs);
    QVERIFY(!main.flagAtSelection.contains(false));
    QVERIFY(help.lblKBaslik->isVisible());
    QCOMPARE(help.lblKBaslik->text(), HelpTexts::heading(topic));
    // Exactly one text may be visible, the chosen topic's; the others and the prompt must be
    // hidden.
    for (QLabel* l : textLabels(help)) QCOMPARE(l->isVisible(), l == label(help, topic));
    // The focus stays in the help window.
    QCOMPARE(QApplication::activeWindow(), &help);
    QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == &help);
    QVERIFY(!main.search->hasFocus());
}

void HelpWindowsTest::showHelpFlagAndPlace() {
    MainStandIn main;
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    QList<bool> flagInside;
    QList<bool> promptShown;
    QPoint topRightGap;
    // Two showings: each starts with the prompt, though the first one chose a topic.
    for (int run = 0; run < 2; ++run) {
        // `showHelp` returns only after the window is closed, so the checks are queued beforehand
        // and run inside its event loop. The captures by reference hold because the lambda runs
        // before the call returns.
        QTimer::singleShot(0, [&] {
            auto* help = qobject_cast<frm_yardim*>(QApplication::activeModalWidget());
            QVERIFY(help);
            flagInside << main.yardim;
            // Read before the click below, which replaces the prompt with the search topic.
            promptShown << help->lblIcerik->isVisible();
            const QRect frame = main.window.frameGeometry();
            // Both right edges come from `QRect::right()`, which lies one pixel inside the true
            // edge; the difference cancels that out and leaves the plain gap.
            topRightGap = QPoint(frame.right() - help->frameGeometry().right(),
                                 help->frameGeometry().top() - frame.top());
            QTest::mouseClick(help->cmdArama, Qt::LeftButton);
            // Ends the modal loop and lets `showHelp` return to the test.
            help->close();
        });
        frm_yardim::showHelp(&main.window, &main.yardim, main.selector());
        QVERIFY(!main.yardim);
    }
    QCOMPARE(flagInside, (QList<bool>{true, true}));
    QCOMPARE(promptShown, (QList<bool>{true, true}));
    // One entry for each showing, from the click on `cmdArama`.
    QCOMPARE(main.tabs, (QList<int>{1, 1}));
    const double dpi = main.window.logicalDpiX();
    QCOMPARE(topRightGap, QPoint(ui::twipsToPixels(120, dpi), ui::twipsToPixels(20, dpi)));
}

void HelpWindowsTest::about() {
    frmHakkinda about;
    QCOMPARE(about.windowTitle(), u"Hakkında"_s);
    QVERIFY(!(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    const struct {
        QLabel* label;
        QString text;
        int points;
    } rows[] = {
        {about.lblYazar, u"Nurdemli`nin"_s, 20},
        {about.lblUrun, u"Lumora"_s, 20},
        {about.lblVersiyon, u"  Versiyon: 5.1"_s, 9},
    };
    for (const auto& r : rows) {
        QCOMPARE(r.label->text(), r.text);
        QCOMPARE(r.label->font().family(), u"Arial"_s);
        QCOMPARE(r.label->font().pointSize(), r.points);
        QVERIFY(r.label->font().bold());
    }
    QVERIFY(!about.imgLogo->pixmap().isNull());
    const double dpi = about.logicalDpiX();
    // 382 by 186 pixels at 96 DPI.
    QCOMPARE(about.size(), QSize(ui::twipsToPixels(5730, dpi), ui::twipsToPixels(2790, dpi)));

    // Closed with its close box (Escape does the same).
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(!about.isVisible());
}

void HelpWindowsTest::logo() {
    const QImage logo = LumoraLogo::logo(64).toImage();
    QCOMPARE(logo.size(), QSize(64, 64));
    // Drawn: the tile is opaque in the middle and the corners stay clear.
    QCOMPARE(qAlpha(logo.pixel(32, 32)), 255);
    QCOMPARE(qAlpha(logo.pixel(0, 0)), 0);
    const QIcon icon = LumoraLogo::icon();
    // The smallest and largest sizes asked for must be present in the icon itself, not merely
    // obtainable by scaling.
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
    QVERIFY(icon.availableSizes().contains(QSize(256, 256)));
}

// Pictures of the windows for looking at: only when a folder is named.
void HelpWindowsTest::screenshots() {
    const QString dir = qEnvironmentVariable("LUMORA_SCREENSHOT_DIR");
    if (dir.isEmpty()) QSKIP("LUMORA_SCREENSHOT_DIR not set");
    QDir().mkpath(dir);
    // Without a flag or selector the window stands alone, and its buttons just change the text.
    frm_yardim help(nullptr);
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QVERIFY(help.grab().save(dir + u"/help-prompt.png"_s));
    const struct {
        QPushButton* button;
        QString file;
    } shots[] = {{help.cmdKitap, u"help-kitaplar.png"_s},
                 {help.cmdArama, u"help-arama.png"_s},
                 {help.cmdNot, u"help-notlar.png"_s}};
    for (const auto& s : shots) {
        QTest::mouseClick(s.button, Qt::LeftButton);
        QCoreApplication::processEvents();  // the texts' layout, as the event loop would
        QVERIFY(help.grab().save(dir + u'/' + s.file));
        // The end of a text that scrolls.
        QScrollBar* bar = help.findChild<QScrollArea*>()->verticalScrollBar();
        // The scroll range follows the laid-out text, so this relies on the events processed
        // above. A text that fits has a maximum of zero, and its second picture shows the same
        // view.
        bar->setValue(bar->maximum());
        // The copy is needed because `replace` edits the string in place and the row is const;
        // help-arama.png becomes help-arama-son.png.
        QVERIFY(help.grab().save(dir + u'/' + QString(s.file).replace(u".png"_s, u"-son.png"_s)));
    }
    frmHakkinda about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QVERIFY(about.grab().save(dir + u"/about.png"_s));
}

// Supplies `main` with a QApplication, which the widgets need. The moc file is included after it
// because the `Q_OBJECT` class is defined in this source file, and the generated code must see
// that definition.
QTEST_MAIN(HelpWindowsTest)
#include "tst_help.moc"
