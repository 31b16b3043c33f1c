#pragma once

#include "mainwindow/browserwindow.h"

class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace lumora {

namespace search {
class SearchSession;
}

class BookmarksTab;
class KitaplarMDI;
class SearchTab;

// The browser window: tab 0 "&Kitaplar" holds the books tree, tab 1 "A&rama"
// the search, tab 2 "Yer İ&mleri" the reader's bookmarks. The search tab's
// controls other than the search box and its label are added by the search:
// its panel pnl_Arama has no layout manager and lies above the result tree.
class frm_Arama : public BrowserWindow {
    Q_OBJECT
  public:
    explicit frm_Arama(KitaplarMDI& mdi, QWidget* parent = nullptr);

    void load() override;
    void showTab(int tab) override;
    int currentTab() const override;
    void reopenSelectedNode() override;
    bool openTopic(const QString& bookLabel, const QString& nodeTag) override;

    // A click on a node of the books tree: the home page for an author or a
    // book, the topic's page for a topic. Other windows call it with the
    // tree's selected node.
    void tvw_Kitaplar_NodeClick(QTreeWidgetItem* Node);

    // The frame of this window in the main window's area.
    QMdiSubWindow* frame() const;

    // The height in pixels the search panel's controls need at its present
    // width; the panel grows to it and the result tree moves below it.
    void setSearchPanelNeed(int px);

    KitaplarMDI& mdi;
    QTabWidget* tb_Arama;
    QTreeWidget* tvw_Kitaplar;      // books tree, tab 0
    QTreeWidget* tvw_Kitaplar_Bul;  // result tree, tab 1
    QWidget* pnl_Arama;             // room for the search controls, tab 1
    QLabel* Label1;                 // "Aranacak Kelime(ler):"
    QLineEdit* txt_Bul;
    SearchTab* searchTab = nullptr;        // the search tab's other controls and commands
    BookmarksTab* bookmarksTab = nullptr;  // tab 2

    // The search tab is locked for a run, from the run's first word to its
    // last message: the window refuses to close.
    bool searchRunning = false;
    // The search, whose state says what the search tab shows (a result
    // listed: panel 2; a hit page shown: panel 3); null without a search or
    // before the library opens.
    search::SearchSession* searchSession() const;

  Q_SIGNALS:
    // After the tab switching of a change to `tab` has run.
    void tabSwitched(int tab);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildTree();
    void tabChanged(int tab);
    void layoutControls();
    void layoutPage(QWidget* page);
    void frameResized();

    bool resizing_ = false;
    int searchPanelNeed_ = 0;  // pixels
};

}  // namespace lumora
