#pragma once

#include "db/connection.h"
#include "lumoratek/core/startupsetting.h"
#include "lumoratek/core/topicrotation.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;

namespace lumora::tek {

class frm_IcerikN;

// The tray reader's hidden window: it owns the library connection, the tray
// icon with its menu and the start-at-logon setting, and opens the viewer.
// It is never shown. Where the desktop has no tray, it says so and opens the
// viewer with the tray menu in the viewer's menu bar.
class task_icon_win : public QWidget {
    Q_OBJECT
  public:
    struct Options {
        QString programFolder;  // where kitaplar.nd and OKU are
        QString programPath;    // the executable the Run value starts
        TopicRotation::Clock clock;
        // How long to wait for a tray that is not there yet (a session
        // starting programs before its panel).
        int trayWaitMs = 3000;
        // Whether the desktop has a tray; default: QSystemTrayIcon's answer.
        std::function<bool()> trayAvailable;
        // Tells the reader something (title, text, critical?); default: a message box.
        std::function<void(const QString&, const QString&, bool)> notify;
    };

    static QString noTrayMessage();

    task_icon_win(reg::reg_api& api, Options options, QWidget* parent = nullptr);
    ~task_icon_win() override;

    // Opens the library, reads the start-up setting and adds the icon. False
    // (after telling the reader) when the library cannot be opened.
    bool load();
    // Deletes the icon, closes the viewer and brings "StartUp" in line; runs once.
    void unload();
    // The session is ending: bring "StartUp" in line now, the icon stays.
    void commitSetting();

    // "OKU": loads the viewer when it is not loaded, else brings it forward.
    void OKU();
    // "Kapat": ends the program.
    void Kapat();
    // Start at logon on or off (the Run value).
    void CreateRunAtOnce(bool bStartUp);

    db::ConnectionPtr con;
    QMenu* task_mn = nullptr;
    QAction* mn_menuclose = nullptr;
    QAction* mn_open = nullptr;
    QAction* mn_AcilisCalistir = nullptr;
    QAction* mn_GeceModu = nullptr;  // night reading, shared with the main program
    QAction* mn_close = nullptr;

    QSystemTrayIcon* trayIcon() const { return trayIcon_; }
    frm_IcerikN* viewer() const;
    bool hasTray() const { return trayShown_; }
    const StartupSetting& setting() const { return setting_; }

  Q_SIGNALS:
    // The icon is in the tray, or the viewer was opened in its place.
    void ready();

  private:
    void buildMenu();
    void startTray();
    void withoutTray();

    reg::reg_api& api_;
    Options options_;
    StartupSetting setting_;
    QSystemTrayIcon* trayIcon_ = nullptr;
    QTimer* trayWait_ = nullptr;
    QElapsedTimer trayWaitClock_;
    QPointer<frm_IcerikN> viewer_;
    bool trayShown_ = false;
    bool noTray_ = false;
    bool unloaded_ = false;
};

}  // namespace lumora::tek
