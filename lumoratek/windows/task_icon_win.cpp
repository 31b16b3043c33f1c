/*
 * Runs the tray reader from start to end: load() opens the library and the start-up setting, then
 * startTray() shows the icon, waits for a tray or falls back to withoutTray(). Both the icon and
 * the fallback reach the viewer through OKU(), which keeps at most one window alive. Night mode
 * can be switched in the menu or in the viewer, and each side stores the choice and updates the
 * other. Everything ends in unload(), which unloaded_ limits to one run.
 */
#include "lumoratek/windows/task_icon_win.h"

#include "library/librarydb.h"
#include "lumoratek/windows/frm_icerikn.h"
#include "lumoratek/windows/tekicons.h"
#include "registry/nightmodesetting.h"
#include "ui/messenger.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace lumora::tek {

QString task_icon_win::noTrayMessage() {
    return u"Masaüstünde bildirim alanı (sistem tepsisi) bulunamadı, bu yüzden LumoraTek "
           u"simgesi gösterilemiyor.\n\nKonu penceresi açılıyor; tepsi menüsünün komutları "
           u"pencerenin \"LumoraTek\" menüsündedir. Pencere kapatılınca LumoraTek de kapanır."_s;
}

task_icon_win::task_icon_win(reg::reg_api& api, Options options, QWidget* parent)
    : QWidget(parent),
      api_(api),
      options_(std::move(options)),
      setting_(api, options_.programPath) {
    setObjectName(u"task_icon_win"_s);
    setWindowTitle(u"task_menu"_s);
    setWindowIcon(tekIcon(u"lumoratek"_s));
    // Options left empty get working defaults here, so the rest of the class calls trayAvailable
    // and notify without testing them.
    if (!options_.trayAvailable) options_.trayAvailable = &QSystemTrayIcon::isSystemTrayAvailable;
    if (!options_.notify) {
        options_.notify = [](const QString& title, const QString& text, bool critical) {
            Messenger().show(nullptr, critical ? QMessageBox::Critical : QMessageBox::Information,
                             title, text);
        };
    }
    buildMenu();
}

task_icon_win::~task_icon_win() {
    // Covers an end that did not come through Kapat(); after Kapat() this call returns at once.
    unload();
}

void task_icon_win::buildMenu() {
    task_mn = new QMenu(u"task_menu"_s, this);
    task_mn->setObjectName(u"task_mn"_s);
    mn_menuclose = task_mn->addAction(u"Menü Kapat"_s);
    task_mn->addSeparator();
    mn_open = task_mn->addAction(u"OKU"_s);
    task_mn->addSeparator();
    mn_AcilisCalistir = task_mn->addAction(u"Açılışta Çalıştır"_s);
    mn_AcilisCalistir->setCheckable(true);
    mn_GeceModu = task_mn->addAction(u"Gece Modu"_s);
    mn_GeceModu->setCheckable(true);
    mn_GeceModu->setChecked(reg::readNightMode(api_));
    task_mn->addSeparator();
    mn_close = task_mn->addAction(u"Kapat"_s);
    mn_menuclose->setObjectName(u"mn_menuclose"_s);
    mn_open->setObjectName(u"mn_open"_s);
    mn_AcilisCalistir->setObjectName(u"mn_AcilisCalistir"_s);
    mn_GeceModu->setObjectName(u"mn_GeceModu"_s);
    mn_close->setObjectName(u"mn_close"_s);

    connect(mn_open, &QAction::triggered, this, &task_icon_win::OKU);
    connect(mn_close, &QAction::triggered, this, &task_icon_win::Kapat);
    // The action flips its own tick; the setting follows it.
    connect(mn_AcilisCalistir, &QAction::triggered, this, [this](bool checked) {
        // Toggling only on a difference keeps a tick that already agrees from reversing the
        // setting. The tick is then read back, so it shows what the setting holds even if the
        // toggle did not take effect.
        if (checked != setting_.ticked()) setting_.toggle();
        mn_AcilisCalistir->setChecked(setting_.ticked());
    });
    connect(mn_GeceModu, &QAction::triggered, this, [this](bool on) {
        reg::writeNightMode(api_, on);
        if (viewer_) viewer_->setNightMode(on);
    });
}

bool task_icon_win::load() {
    auto opened = library::openLibrary(options_.programFolder);
    if (!opened) {
        options_.notify(u"Okuma Hatası"_s, opened.error().message, true);
        return false;
    }
    // A set con also marks a successful load: OKU(), commitSetting() and unload() test it before
    // they touch the library or the setting.
    con = opened.value();
    mn_AcilisCalistir->setChecked(setting_.load());
    startTray();
    return true;
}

void task_icon_win::startTray() {
    if (options_.trayAvailable()) {
        trayIcon_ = new QSystemTrayIcon(tekIcon(u"lumoratek"_s), this);
        trayIcon_->setToolTip(u"TEK Konu Aç"_s);
        trayIcon_->setContextMenu(task_mn);
        // A left button down opens the viewer; double clicks, the middle
        // button and the rest are ignored.
        connect(trayIcon_, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::Trigger) OKU();
                });
        trayIcon_->show();
        trayShown_ = true;
        emit ready();
        return;
    }
    // A session may start its programs before its panel: look again for a while.
    if (!trayWait_ && options_.trayWaitMs > 0) {
        // The timer is created once and never cleared, so its existence means the wait has been
        // used up. If startTray() is called again and the tray has gone meanwhile, it goes
        // straight to withoutTray().
        trayWait_ = new QTimer(this);
        trayWait_->setInterval(250);
        trayWaitClock_.start();
        connect(trayWait_, &QTimer::timeout, this, [this] {
            const bool found = options_.trayAvailable();
            // With the default 3000 ms and a look every 250 ms, there are about twelve looks
            // before giving up.
            if (!found && trayWaitClock_.elapsed() < options_.trayWaitMs) return;
            trayWait_->stop();
            if (found)
                startTray();
            else
                withoutTray();
        });
        trayWait_->start();
        return;
    }
    withoutTray();
}

void task_icon_win::withoutTray() {
    // Must be set before OKU(), which reads it to decide whether the viewer gets the menu and ends
    // the program on closing.
    noTray_ = true;
    options_.notify(u"LumoraTek"_s, noTrayMessage(), false);
    OKU();
    emit ready();
}

void task_icon_win::OKU() {
    // Refuses to open a window before load() has succeeded or once unloading has begun.
    if (unloaded_ || !con) return;
    if (viewer_) {
        // Clears just the minimised bit, so a maximised window comes back maximised.
        viewer_->setWindowState(viewer_->windowState() & ~Qt::WindowMinimized);
        viewer_->show();
        viewer_->raise();
        viewer_->activateWindow();
        return;
    }
    // viewer_ is a QPointer: it turns null when the closed window deletes itself, and the next
    // OKU() then builds a new one.
    viewer_ = new frm_IcerikN(*con, options_.programFolder, options_.clock);
    viewer_->setNotify(
        [this](const QString& title, const QString& text) { options_.notify(title, text, false); });
    // Night reading as the reader last chose it, in either program.
    viewer_->setNightMode(reg::readNightMode(api_));
    // setChecked() does not emit triggered, so the menu's own handler does not run and the two
    // sides cannot call each other in a circle.
    connect(viewer_, &frm_IcerikN::nightModeChosen, this, [this](bool on) {
        reg::writeNightMode(api_, on);
        mn_GeceModu->setChecked(on);
    });
    if (noTray_) {
        // Without a tray the viewer is the program's only window: it carries
        // the tray menu, and closing it ends the program.
        QMenu* menu = viewer_->menuBar()->addMenu(u"LumoraTek"_s);
        // The menu bar shares the same QAction objects with the tray menu, so ticks and handlers
        // need no copying.
        menu->addActions(task_mn->actions());
        // The signal is emitted from inside the viewer's closeEvent. Queuing lets that event
        // finish before Kapat() runs and looks at the viewer again.
        connect(viewer_, &frm_IcerikN::unloaded, this, &task_icon_win::Kapat, Qt::QueuedConnection);
    }
    viewer_->show();
    viewer_->load();
    viewer_->raise();
    viewer_->activateWindow();
}

frm_IcerikN* task_icon_win::viewer() const {
    return viewer_.data();
}

void task_icon_win::Kapat() {
    unload();
    QCoreApplication::quit();
}

void task_icon_win::CreateRunAtOnce(bool bStartUp) {
    setting_.CreateRunAtOnce(bStartUp);
}

void task_icon_win::commitSetting() {
    // Leaves unloaded_ alone, so the program goes on working if the session does not end after
    // all, and unload() still brings the setting in line later.
    if (!unloaded_ && con) setting_.unload();
}

void task_icon_win::unload() {
    if (unloaded_) return;
    // Set first because closing the viewer emits unloaded, which can lead back here through
    // Kapat().
    unloaded_ = true;
    if (trayWait_) trayWait_->stop();
    if (trayIcon_) trayIcon_->hide();
    // The viewer deletes itself once closed; "Kapat" may come from its own menu.
    if (viewer_) viewer_->close();
    // Nothing was loaded when the library could not be opened.
    if (con) setting_.unload();
}

}  // namespace lumora::tek
