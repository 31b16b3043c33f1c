#pragma once

#include <QHash>
#include <QList>
#include <QToolBar>

class QComboBox;
class QLabel;
class QProgressBar;

namespace lumora {

namespace ui {
struct ToolButtonEntry;
}

// Adds one entry of a toolbar table: a separator, the placeholder (made and
// handed back through `placeholder`) or a button with its picture and tip.
// The action carries the key as object name and data, and the table's
// shown and enabled states.
QAction* addToolbarEntry(QToolBar& bar, const ui::ToolButtonEntry& entry, QWidget*& placeholder);

// Keeps a toolbar's placeholder at its designed width, narrowed to the room
// the bar really has left (its margins, handle, item spacing and the other
// shown buttons), so that every shown button after it stays on the bar and
// none goes into the "»" menu. It follows every resize of the bar and every
// change of its buttons.
class PlaceholderFit : public QObject {
  public:
    PlaceholderFit(QToolBar& bar, QWidget& placeholder);

    // The width wanted, in pixels.
    void setDesignWidth(int px);
    // Sets the placeholder's width from the bar as it is now.
    void apply();
    // The pixels left for the placeholder on the bar as it is now.
    int room() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QToolBar& bar_;
    QWidget& placeholder_;
    int designPx_ = 0;
    bool applying_ = false;
};

// Toolbar1 of the main window: nineteen positions addressed by key (or by
// position), the placeholder "bosluk", and the controls laid on the toolbar
// outside its row of buttons: the book chooser with its label and the search
// progress pair. Clicks come out as buttonClicked(key).
class MainToolbar : public QToolBar {
    Q_OBJECT
  public:
    explicit MainToolbar(QWidget* parent = nullptr);

    // The button, separator or placeholder with this key; nullptr for none.
    QAction* action(QStringView key) const;
    // Position 1 to 19; nullptr outside.
    QAction* actionAt(int pos) const;
    int count() const { return int(positions_.size()); }

    // The placeholder's designed width in twips; the pixels it takes are
    // capped so the buttons after it stay on the toolbar (PlaceholderFit).
    void setBoslukWidth(int twips);
    int boslukWidth() const { return boslukTwips_; }

    // Shows or hides the progress pair, placed at the right end: the bar's
    // right edge 150 twips from the main window's right edge.
    void showProgress(bool visible, int mainWidthTwips);

    QLabel* lbl_toolkitap = nullptr;
    QComboBox* cmb_Kitaplar = nullptr;
    QLabel* lbl_tool = nullptr;
    QProgressBar* prg_gosterge = nullptr;

  Q_SIGNALS:
    void buttonClicked(const QString& key);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void placeOverlays();
    int twipsToPx(int twips) const;

    QList<QAction*> positions_;
    QHash<QString, QAction*> byKey_;
    QWidget* bosluk_ = nullptr;
    PlaceholderFit* boslukFit_ = nullptr;
    int boslukTwips_ = 0;
    int mainWidthTwips_ = 0;
    bool placing_ = false;
};

}  // namespace lumora
