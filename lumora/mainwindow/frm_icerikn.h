#pragma once

#include "mainwindow/hitviewnavigator.h"
#include "mainwindow/newwindow.h"

#include <QHash>
#include <QPointer>

class QToolBar;

namespace lumora {

class KitaplarMDI;
class PlaceholderFit;
class WebView;

// An extra content window of the main reader: a top-level window with its
// own copy of the page the content window showed when it was made, its own
// toolbar, text size and hit navigation. The main window keeps it in its
// list (NewWindows) by slot, its tag.
class frm_IcerikN : public NewWindow {
    Q_OBJECT
  public:
    explicit frm_IcerikN(KitaplarMDI& mdi);

    // Made from the content window's topic view into this slot.
    void makeFrom(int slot) override;
    void layoutViews() override;

    // Its slot as decimal text; empty until made.
    const QString& tag() const { return tag_; }
    void setFontSizeN(int size) { FontSizeN_ = size; }
    int fontSizeN() const { return FontSizeN_; }
    void ChangePageFontSizeN(int delta);

    // Hit navigation of its own page.
    const QList<int>& PosList() const { return nav_.state().PosList(); }
    int PosIndex() const { return nav_.state().PosIndex(); }
    void ReOrderPos() { nav_.ReOrderPos(); }
    void SetPosZero() { nav_.SetPosZero(); }
    void UpperPos() { nav_.UpperPos(); }
    void DownerPos() { nav_.DownerPos(); }

    // A toolbar button by key ("copy", "Up", "bosluk", ...), nullptr for none.
    QAction* toolAction(QStringView key) const { return byKey_.value(key.toString()); }
    void toolbarClicked(const QString& key);

    QToolBar* Toolbar1;
    WebView* wb_Icerik;   // the copied page
    WebView* wb_Icerik2;  // the home page, covered

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void buildToolbar();
    void load();
    void make(int slot);
    void activated();
    void measureHits();
    // Its own work that waits on the page has ended: a window closed
    // meanwhile goes now.
    void workEnded();
    // After a wait: the window, or the program, was closed meanwhile.
    static bool ended(const QPointer<frm_IcerikN>& self);
    int toPixels(int twips) const;
    int toTwips(int pixels) const;

    KitaplarMDI& mdi_;
    QPointer<KitaplarMDI> mdiAlive_;
    QHash<QString, QAction*> byKey_;
    QWidget* bosluk_ = nullptr;
    PlaceholderFit* boslukFit_ = nullptr;
    HitViewNavigator nav_;
    QString tag_;
    int FontSizeN_ = 16;
    bool made_ = false;       // the page is in place
    bool activated_ = false;  // its first activation has run
    bool closed_ = false;     // closed: its work stops, then it goes
    int busy_ = 0;            // its own work waiting on the page; no deletion meanwhile
    bool measuring_ = false;  // the hits are being measured
    bool remeasure_ = false;  // a resize asked for another measurement
    bool measureQueued_ = false;
};

}  // namespace lumora
