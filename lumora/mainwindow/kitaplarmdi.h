#pragma once

#include "browserwindow.h"
#include "commandstates.h"
#include "connection.h"
#include "frm_icerik.h"
#include "hitviewnavigator.h"
#include "mainlayout.h"
#include "messenger.h"
#include "newwindow.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QProgressBar;
class QTimer;

namespace lumora {

namespace reg {
class reg_api;
}

class MainToolbar;
class StatusPanels;
class frmGiris;

// The main window: a multi-document window holding the browser window (books
// tree and search) and the content window (the topic being read), with the
// menu bar, Toolbar1 and StatusBar1. Other windows reach its public members.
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

    // --- public state ---
    db::ConnectionPtr con;  // the library connection, load to unload
    int FntSize = 10;       // counter of the text-size popup menu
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
    NewWindowFactory newWindowFactory;
    void OpenNewWindow();
    void ResizeNewForm(int nNewID);
    void ReleaseNewWindow(int nNewID);

    // --- hooks for windows built elsewhere; unset ones do nothing ---
    std::function<void()> showNotebook;       // shows the notebook
    std::function<void()> pasteIntoNotebook;  // the clipboard's rich text at its caret
    std::function<void()> showHelp;           // modal help window
    std::function<void()> showAbout;          // modal about window
    // Asked before the main window unloads; false keeps it open (the notebook
    // with unsaved work the reader keeps).
    std::function<bool()> beforeUnload;
    // One update check; true when the version document was obtained.
    std::function<bool()> GetXMLCheckVers;

    // --- controls ---
    QMdiArea* mdiArea;
    MainToolbar* Toolbar1;
    StatusPanels* StatusBar1;
    QLabel* lbl_toolkitap;
    QComboBox* cmb_Kitaplar;
    QLabel* lbl_tool;
    QProgressBar* prg_gosterge;
    QTimer* tmrVersion;

    QMenu* mnu_AnaMenu;
    QAction* mnu_Arama;
    QAction* mnu_Icerik;
    QAction* sep1;
    QAction* mnu_NewWindow;
    QAction* mnu_not;
    QAction* sep2;
    QAction* mnu_yazdir;
    QAction* sep3;
    QAction* mnu_cik;
    QMenu* mnu_Duzen;
    QAction* mnu_kes;
    QAction* mnu_Kopyala;
    QAction* mnu_Yapistir;
    QMenu* mnu_listele;
    QAction* mnu_Konu;
    QAction* mnu_Kitap;
    QAction* mnu_Oran;
    QMenu* mnu_yazi;
    QAction* mnu_yBuyult;
    QAction* mnu_yNormal;
    QAction* mnu_YKucult;
    QMenu* mnu_Yardim;
    QAction* mnu_Yardimm;
    QAction* sep4;
    QAction* mnu_Hakkinda;

    // A toolbar button by key ("Up", "New", "bosluk", ...), nullptr for none.
    QAction* toolAction(QStringView key) const;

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
    // The search progress pair on the toolbar.
    void showProgress(bool visible);

  Q_SIGNALS:
    void unloadedSignal();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus();
    void fillBookChooser();
    void paintNow();
    void mainResized();
    void contentResized();
    void layoutContentViews();
    void subWindowActivated(QMdiSubWindow* window);
    void toggleArama();
    void toggleIcerik();
    void textSizeItem(int change);
    void versionTick();
    void unload();

    QString folder_;
    BrowserFactory browserFactory_;
    Messenger messenger_;
    reg::reg_api* registry_ = nullptr;
    std::unique_ptr<reg::reg_api> ownRegistry_;
    int FontSize_ = 12;
    hitpages::HitViewNavigator nav_{nullptr, nullptr, nullptr};
    QPointer<frmGiris> splash_;
    QPointer<BrowserWindow> browser_;
    QPointer<QMdiSubWindow> browserFrame_;
    QPointer<frm_Icerik> content_;
    QPointer<QMdiSubWindow> contentFrame_;
    bool unloaded_ = false;
};

}  // namespace lumora
