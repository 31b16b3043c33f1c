#pragma once

#include "db/connection.h"
#include "mainwindow/browserwindow.h"
#include "mainwindow/commandstates.h"
#include "mainwindow/frm_icerik.h"
#include "mainwindow/hitviewnavigator.h"
#include "mainwindow/mainlayout.h"
#include "mainwindow/mainmenus.h"
#include "mainwindow/newwindow.h"
#include "ui/messenger.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QMdiArea;
class QTimer;

namespace lumora {

namespace reg {
class reg_api;
}

class MainToolbar;
class StatusPanels;
class frmGiris;
class WebView;

// The main window: a multi-document window holding the browser window (books
// tree and search) and the content window (the topic being read), with the
// menu bar, Toolbar1 and StatusBar1. Its controls are its own: other windows
// go through the functions and signals below.
class KitaplarMDI : public QMainWindow {
    Q_OBJECT
  public:
    using BrowserFactory = std::function<BrowserWindow*(KitaplarMDI&)>;
    using NewWindowFactory = std::function<NewWindow*(KitaplarMDI&)>;

    // programFolder holds kitaplar.nd and OKU/. The factory makes the
    // browser window whenever it is (re)loaded.
    KitaplarMDI(const QString& programFolder, BrowserFactory browserFactory,
                QWidget* parent = nullptr);
    ~KitaplarMDI() override;

    // "Nurdemli`nin Lumora": caption and first status text.
    static QString mainTitle();

    // Start-up. False when the library could not be opened: the message has
    // been shown and the window unloaded, so the program ends.
    bool load();
    bool isUnloaded() const { return unloaded_; }
    const QString& programFolder() const { return folder_; }

    // The registry the splash records the install folder in; the user's own
    // when none is set. Set before load().
    void setRegistry(reg::reg_api* registry) { registry_ = registry; }
    reg::reg_api& registry();
    Messenger& messenger() { return messenger_; }

    // The library connection, open from load to unload; null otherwise.
    db::Connection* connection() const { return con_.get(); }

    // --- public state ---
    int FntSize = 10;  // counter of the text-size popup menu
    void setFontSize(int size) { FontSize_ = size; }
    int fontSize() const { return FontSize_; }
    int BookListCount = 0;  // index of the last chooser entry
    bool FirstRestoreDone = false;
    bool yardim = false;  // set by the help window while it is open

    // --- hit navigation of the content window's topic view ---
    const QList<int>& PosList() const { return nav_.state().PosList(); }
    int PosIndex() const { return nav_.state().PosIndex(); }
    void ReOrderPos() { nav_.ReOrderPos(); }
    void SetPosZero() { nav_.SetPosZero(); }
    void UpperPos() { nav_.UpperPos(); }
    void DownerPos() { nav_.DownerPos(); }
    // A new page is loading: steps change nothing until SetPosZero measures it.
    void forgetHitPositions() { nav_.forget(); }

    // --- extra content windows; slot 0 stays empty ---
    QList<QPointer<NewWindow>> NewWindows{nullptr};
    int NewWindowCount = 0;
    // Makes the extra windows; frm_IcerikN unless set otherwise.
    void setNewWindowFactory(NewWindowFactory factory) { newWindowFactory_ = std::move(factory); }
    void OpenNewWindow();
    void ResizeNewForm(int nNewID);
    void ReleaseNewWindow(int nNewID);

    // Asked before the main window unloads; false keeps it open (the notebook
    // with unsaved work the reader keeps). Unset: it always unloads.
    void setUnloadGuard(std::function<bool()> guard) { unloadGuard_ = std::move(guard); }
    // Drives the update checks after load (first after 7.5 s).
    QTimer* versionTimer() const { return tmrVersion_; }

    // --- the toolbar and the status bar ---
    // A toolbar button by key ("Up", "New", "bosluk", ...); unknown keys do nothing.
    void setToolVisible(QStringView key, bool visible);
    void setToolEnabled(QStringView key, bool enabled);
    // The placeholder's designed width in twips.
    void setBoslukWidth(int twips);
    // The book chooser and its label.
    void setChooserVisible(bool visible);
    // The chooser entry's value: 0 for every book, else the book's number.
    int chooserValue() const;
    void setPanelText(int panel, const QString& text);
    void setPanelVisible(int panel, bool visible);
    // The "Arama Penceresi" and "İçerik Penceresi" items' check marks.
    void setBrowserChecked(bool checked);
    bool contentChecked() const;
    // The text-size popup of the content windows.
    void popupTextSizeMenu(const QPoint& globalPos);

    // --- progress: the label and bar on the toolbar's right end ---
    // Shows or hides the pair.
    void showProgress(bool visible);
    void setProgressLabel(const QString& text);
    QString progressLabel() const;
    // The bar at `value` of 0..max(maximum, value), drawn at once.
    void setProgress(int value, int maximum);
    // One step on: the bar's value + 1, at most its maximum; drawn at once
    // when `draw`, else with the next paint.
    void stepProgress(bool draw);
    int progressValue() const;
    int progressMaximum() const;
    // A long page build: hourglass on, the label, the pair shown, the bar at 1.
    void beginBusy(const QString& label);
    // Pair hidden, label back to "Araştırılıyor...", bar at 1, default pointer.
    void endBusy();

    // --- windows ---
    // The splash while it is up, else nullptr.
    frmGiris* splash() const;
    void closeSplash();
    // Null while not loaded; load…() loads on first use (again after a close).
    BrowserWindow* browserWindow() const { return browser_; }
    BrowserWindow* loadBrowserWindow();
    QMdiSubWindow* browserFrame() const { return browserFrame_; }
    frm_Icerik* contentWindow() const { return content_; }
    // Loads the content window when needed and shows it.
    frm_Icerik* loadContentWindow();
    QMdiSubWindow* contentFrame() const { return contentFrame_; }
    void unloadContentWindow();

    // --- measures in twips ---
    int mainWidthTwips() const;
    // The height the child windows are measured from: a child window of
    // main height − 1530 fills the area below the toolbar.
    int mainHeightTwips() const;
    int toPixels(int twips) const;
    int toTwips(int pixels) const;
    QRect toPixels(const ui::TwipRect& r) const;
    ui::TwipRect toTwips(const QRect& r) const;

    // --- commands ---
    // The page buttons as for the home page / as for a topic on view.
    void hidePageCommands();
    void showPageCommands();
    void setCommandStates(ui::CommandEvent event);
    void toolbarClicked(const QString& key);
    void copyCommand();
    void pasteCommand();
    void ChangePageFontSize(int delta);
    // Night reading in the content window and every extra window, now and
    // for those opened later; "Gece Modu" keeps it in the registry store.
    void setNightMode(bool on);
    bool nightMode() const { return nightMode_; }
    // Prints the content window's page / saves it as PDF, the page as shown.
    void printPage();
    void savePageAsPdf();

    // --- what the next start goes back to ---
    // The books-tree topic the content window shows, told by the browser
    // window when it opens one; any other page clears it.
    void setOpenTopic(const QString& bookLabel, const QString& nodeTag);
    void clearOpenTopic();
    // "Kaldığım Yerden Devam Et" as checked in the menu.
    bool resumeOn() const;

  Q_SIGNALS:
    void unloadedSignal();
    // Windows built in other folders: the notebook shown, the clipboard's
    // rich text put at its caret, the modal help and about windows.
    void notebookRequested();
    void notebookPasteRequested();
    void helpRequested();
    void aboutRequested();
    // The hidden ordering menu: "Konu", "Kitap" or "Oran".
    void orderRequested(const QString& order);
    // "Yer İmi Ekle": the browser window marks the topic on view.
    void bookmarkRequested();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAction* toolAction(QStringView key) const;
    void connectMenus();
    void fillBookChooser();
    void paintNow();
    void mainResized();
    void contentResized();
    void layoutContentViews();
    void subWindowActivated(QMdiSubWindow* window);
    void toggleArama();
    void toggleIcerik();
    void textSizeItem(int change);
    void applyNightMode(QWidget* window) const;
    void versionTick();
    void unload();
    WebView* pageOnView() const;
    void restorePlaces();
    void restoreTopic();
    void saveState();

    QMdiArea* mdiArea_;
    MainToolbar* Toolbar1_;
    StatusPanels* StatusBar1_;
    QTimer* tmrVersion_;
    MainMenus menus_;

    QString folder_;
    db::ConnectionPtr con_;
    BrowserFactory browserFactory_;
    NewWindowFactory newWindowFactory_;
    std::function<bool()> unloadGuard_;
    Messenger messenger_;
    reg::reg_api* registry_ = nullptr;
    std::unique_ptr<reg::reg_api> ownRegistry_;
    int FontSize_ = 12;
    QString openBook_;
    QString openTag_;
    HitViewNavigator nav_{nullptr, nullptr, nullptr};
    QPointer<frmGiris> splash_;
    QPointer<BrowserWindow> browser_;
    QPointer<QMdiSubWindow> browserFrame_;
    QPointer<frm_Icerik> content_;
    QPointer<QMdiSubWindow> contentFrame_;
    bool unloaded_ = false;
    bool nightMode_ = false;
};

}  // namespace lumora
