/*
 * Drives the topic viewer and the tray window through their own actions and signals, with injected
 * functions for the clock, the tray's availability and the messages. The window's load() either
 * sets up a tray icon, whose click opens a viewer, or, with no tray, opens the viewer itself with
 * the menu inside it. Pages load asynchronously, so the tests wait for the web view after a page
 * change. Closed viewers go through deferred deletion, which the tests push through by hand while
 * no event loop is running.
 */
#include "lumoratek/core/startupsetting.h"
#include "lumoratek/windows/frm_icerikn.h"
#include "lumoratek/windows/signalquit.h"
#include "lumoratek/windows/task_icon_win.h"
#include "registry/nightmodesetting.h"
#include "tekenv.h"
#include "webview/webview.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <csignal>

using lumora::WebView;
using lumora::tek::frm_IcerikN;
using lumora::tek::task_icon_win;
using namespace Qt::StringLiterals;

namespace {

// Fixes the second that picks the starting row. The tests here use 0, so a library with no shows
// opens on topic 1.
lumora::tek::TopicRotation::Clock at(int second) {
    return [second] { return QTime(8, 0, second); };
}

// One message the window passed to its notify function; the fixture keeps them in order of
// arrival.
struct Told {
    QString title;
    QString text;
    bool critical = false;
};

class TekWindowsTest : public ::testing::Test {
  protected:
    // Builds the window's options around the tray answer the caller wants. The message recorder
    // captures the fixture, so a window must not outlive it; windows local to a test body meet
    // this.
    task_icon_win::Options options(bool tray) {
        task_icon_win::Options o;
        o.programFolder = env.folder();
        o.programPath = env.programPath();
        o.clock = at(0);
        // No waiting: when the tray answer is false, the fallback has already happened by the time
        // load() returns, which the test without a tray relies on.
        o.trayWaitMs = 0;
        o.trayAvailable = [tray] { return tray; };
        o.notify = [this](const QString& title, const QString& text, bool critical) {
            told.push_back({title, text, critical});
        };
        return o;
    }
    // Returns void because ASSERT_TRUE can be used only in such a function. A page that fails to
    // load ends this helper and marks the test as failed, but the test body goes on.
    static void waitForPage(frm_IcerikN& viewer) { ASSERT_TRUE(viewer.wb_Icerik->waitForLoad()); }
    // Turns a menu or toolbar into object names, with a dash for a separator, so that order and
    // grouping are compared in one go.
    static QStringList entries(const QList<QAction*>& actions) {
        QStringList out;
        for (const QAction* a : actions) out << (a->isSeparator() ? u"-"_s : a->objectName());
        return out;
    }

    TekEnv env;
    std::vector<Told> told;
};

TEST_F(TekWindowsTest, ViewerStepsAndResizesTextThroughTheView) {
    env.library({0, 0, 0});
    frm_IcerikN viewer(env.con(), env.folder(), at(0));
    viewer.show();
    viewer.load();
    waitForPage(viewer);
    EXPECT_EQ(viewer.windowTitle(), u"Konu 1"_s);
    EXPECT_EQ(
        entries(viewer.Toolbar1->actions()),
        (QStringList{u"left"_s, u"-"_s, u"buyult"_s, u"-"_s, u"kucult"_s, u"-"_s, u"right"_s}));

    // Two presses from 16 give 18. The wait between them lets the first restyled page arrive
    // before the second press builds on it.
    viewer.button(u"buyult"_s)->trigger();
    waitForPage(viewer);
    viewer.button(u"buyult"_s)->trigger();
    waitForPage(viewer);
    EXPECT_TRUE(viewer.wb_Icerik->documentHtml().contains(
        u"<STYLE>td {font-size: 18px;font-family: Arial;}</STYLE>"_s));
    EXPECT_TRUE(env.pageBytes().contains("font-size: 18px;"));

    viewer.button(u"right"_s)->trigger();
    waitForPage(viewer);
    EXPECT_EQ(viewer.windowTitle(), u"Konu 2"_s);
    // The view gives tag names in upper case, so the search does too. The new topic comes without
    // a rule while the size is remembered, hence 18 + 1 = 19 after the next press.
    EXPECT_FALSE(viewer.wb_Icerik->documentHtml().contains(u"STYLE"_s));
    viewer.button(u"buyult"_s)->trigger();
    waitForPage(viewer);
    EXPECT_TRUE(viewer.wb_Icerik->documentHtml().contains(u"font-size: 19px;"_s));
    EXPECT_EQ(env.totalShows(), 1);
}

TEST_F(TekWindowsTest, EmptyLibraryShowsAMessageAndButtonsRest) {
    env.library({});
    frm_IcerikN viewer(env.con(), env.folder(), at(0));
    viewer.load();
    EXPECT_TRUE(viewer.showsEmptyMessage());
    EXPECT_EQ(viewer.windowTitle(), u"İçerik Penceresi"_s);
    for (const QString& key : {u"left"_s, u"buyult"_s, u"kucult"_s, u"right"_s}) {
        EXPECT_FALSE(viewer.button(key)->isEnabled());
        // Triggered from code although disabled: the message has to survive that as well.
        viewer.button(key)->trigger();
    }
    EXPECT_TRUE(viewer.showsEmptyMessage());
}

TEST_F(TekWindowsTest, TrayIconMenuAndClicks) {
    env.library({0, 0, 0});
    task_icon_win win(*env.api, options(true));
    ASSERT_TRUE(win.load());
    ASSERT_TRUE(win.hasTray());
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(win.isHidden());
    QSystemTrayIcon* icon = win.trayIcon();
    EXPECT_EQ(icon->toolTip(), u"TEK Konu Aç"_s);
    EXPECT_FALSE(icon->icon().isNull());
    ASSERT_EQ(icon->contextMenu(), win.task_mn);
    EXPECT_EQ(entries(win.task_mn->actions()),
              (QStringList{u"mn_menuclose"_s, u"-"_s, u"mn_open"_s, u"-"_s, u"mn_AcilisCalistir"_s,
                           u"mn_GeceModu"_s, u"-"_s, u"mn_close"_s}));
    EXPECT_TRUE(win.mn_AcilisCalistir->isChecked());  // first run
    EXPECT_TRUE(QFile::exists(env.autostartFile()));

    // A left click opens the viewer; another one only brings it forward.
    emit icon->activated(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(win.viewer());
    frm_IcerikN* first = win.viewer();
    for (auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick,
                        QSystemTrayIcon::MiddleClick, QSystemTrayIcon::Context})
        emit icon->activated(reason);
    EXPECT_EQ(win.viewer(), first);
    // Five activations have arrived by now, but just the first made a viewer, so the count stands
    // at 1.
    EXPECT_EQ(env.totalShows(), 1);

    // Closed by the reader, the next click chooses and counts again.
    first->close();
    // The closed viewer is waiting for deferred deletion, and with no event loop running that has
    // to be pushed through here. Afterwards the pointer kept above is dead and viewer() gives
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(win.viewer());
    win.mn_open->trigger();
    ASSERT_TRUE(win.viewer());
    EXPECT_EQ(env.totalShows(), 2);

    // The close entry takes down the viewer and hides the icon. The window object itself lives to
    // the end of the test, so its icon can still be asked.
    win.mn_close->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(win.viewer());
    EXPECT_FALSE(icon->isVisible());
}

TEST_F(TekWindowsTest, WithoutTrayTheViewerCarriesTheMenu) {
    env.library({0, 0});
    task_icon_win win(*env.api, options(false));
    ASSERT_TRUE(win.load());
    EXPECT_FALSE(win.hasTray());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, task_icon_win::noTrayMessage());
    ASSERT_TRUE(win.viewer());
    EXPECT_TRUE(win.viewer()->isVisible());
    const QList<QAction*> menus = win.viewer()->menuBar()->actions();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(entries(menus[0]->menu()->actions()), entries(win.task_mn->actions()));

    // Start at logon off and on again from the viewer's menu.
    win.mn_AcilisCalistir->trigger();
    EXPECT_FALSE(win.mn_AcilisCalistir->isChecked());
    EXPECT_FALSE(QFile::exists(env.autostartFile()));
    win.mn_AcilisCalistir->trigger();
    EXPECT_TRUE(QFile::exists(env.autostartFile()));

    // "Kapat" from the viewer's own menu, then closing the only window, end
    // the program in order.
    menus[0]->menu()->actions().last()->trigger();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(win.viewer());
    // Start at logon was switched on again above, so the kept value is the string 1.
    EXPECT_EQ(env.api->AnahtarDegerOku(lumora::tek::StartupSetting::paramKey(), u"StartUp"_s),
              QVariant(u"1"_s));
}

TEST_F(TekWindowsTest, ViewerFollowsTheKeptNightModeAndKeepsTheReadersChoice) {
    env.library({0, 0});
    // Written before the window exists, so the mode has to be picked up from the registry and not
    // from a toggle.
    lumora::reg::writeNightMode(*env.api, true);
    task_icon_win win(*env.api, options(true));
    ASSERT_TRUE(win.load());
    win.mn_open->trigger();
    frm_IcerikN* viewer = win.viewer();
    ASSERT_TRUE(viewer);
    waitForPage(*viewer);
    // Asks the live page for its computed colour, so the check covers what is drawn and not merely
    // the menu's tick. If the script fails the result is an empty string, which does not match the
    // night colour.
    const auto background = [viewer] {
        return viewer->wb_Icerik->evaluate(u"getComputedStyle(document.body).backgroundColor"_s)
            .value_or(QVariant())
            .toString();
    };
    EXPECT_TRUE(viewer->mn_GeceModu->isChecked());
    EXPECT_EQ(viewer->mn_GeceModu->shortcut(), QKeySequence(u"Ctrl+G"_s));
    // 30 is 1E in hexadecimal, the same colour the next check looks for in the page file.
    EXPECT_EQ(background(), u"rgb(30, 30, 30)"_s);
    // The page file is written without it.
    EXPECT_FALSE(env.pageBytes().contains("1E1E1E"));

    EXPECT_TRUE(win.mn_GeceModu->isChecked());

    viewer->mn_GeceModu->trigger();
    // No page wait is needed: the toggle restyles the page already on show.
    EXPECT_NE(background(), u"rgb(30, 30, 30)"_s);
    EXPECT_FALSE(lumora::reg::readNightMode(*env.api));
    EXPECT_FALSE(win.mn_GeceModu->isChecked());  // the tray menu follows the viewer
    // A newly loaded page must follow the reader's choice, not the mode the window started with.
    viewer->button(u"right"_s)->trigger();
    waitForPage(*viewer);
    EXPECT_NE(background(), u"rgb(30, 30, 30)"_s);

    // And the viewer follows the tray menu.
    win.mn_GeceModu->trigger();
    EXPECT_TRUE(lumora::reg::readNightMode(*env.api));
    EXPECT_TRUE(viewer->mn_GeceModu->isChecked());
    EXPECT_EQ(background(), u"rgb(30, 30, 30)"_s);
}

TEST_F(TekWindowsTest, LateTrayIsWaitedFor) {
    env.library({0});
    auto o = options(false);
    int asked = 0;
    // Answers no twice and yes from the third call on, like a panel that starts late. The counter
    // is captured by reference and declared before the window, so it outlives it.
    o.trayAvailable = [&asked] { return ++asked > 2; };
    o.trayWaitMs = 5000;
    task_icon_win win(*env.api, o);
    QSignalSpy ready(&win, &task_icon_win::ready);
    ASSERT_TRUE(win.load());
    // The wait runs the event loop, so the window can go on asking, and allows 10 seconds, longer
    // than the 5 given to the tray.
    ASSERT_TRUE(ready.wait(10000));
    EXPECT_TRUE(win.hasTray());
    // The tray came in time, so neither part of the fallback, message or viewer, may have
    // happened.
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(win.viewer());
}

TEST_F(TekWindowsTest, MissingLibraryIsTold) {
    // The library is never built here, so load() finds no file and fails with one critical
    // message.
    task_icon_win win(*env.api, options(true));
    EXPECT_FALSE(win.load());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].critical);
    EXPECT_EQ(told[0].title, u"Okuma Hatası"_s);
    EXPECT_TRUE(told[0].text.startsWith(u"kitaplar.nd dosyası bulunamadı."_s));
    // Nothing was loaded, so nothing is written to the registry.
    win.unload();
    EXPECT_FALSE(
        env.api->AnahtarDegerOku(lumora::tek::StartupSetting::paramKey(), u"StartUp"_s).isValid());
}

// Last: it ends an event loop. A session that ends the program with a
// signal still gets the orderly end (aboutToQuit runs the unload).
TEST(SignalQuitTest, TermSignalEndsTheEventLoopInOrder) {
    ASSERT_TRUE(lumora::tek::SignalQuit::install(qApp));
    bool quitting = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&quitting] { quitting = true; });
    // Raised from inside the running loop; before exec() there would be no loop to end.
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    // Keeps a lost signal from hanging the run: after 20 seconds the loop ends with 2 and the
    // check for 0 fails.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(2); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(quitting);
}

}  // namespace

int main(int argc, char** argv) {
    // The order counts: the web view's scheme is registered before the application object is made,
    // and that object must exist before the first test creates a widget.
    WebView::registerScheme();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
