/*
 * Builds the main toolbar from its button table, fits the gap in the row to the space left, and
 * lays four controls over the bar by hand. A click goes from actionTriggered through the key in
 * the action's data to buttonClicked. Widths come in as twips and are turned into pixels with the
 * bar's own DPI. Events on the bar drive both the gap, through an event filter, and the overlays,
 * through the overrides; each side has its own flag against re-entry.
 */
#include "mainwindow/maintoolbar.h"

#include "mainwindow/mainlayout.h"
#include "mainwindow/toolbarbuttons.h"
#include "ui/icons.h"
#include "ui/twips.h"

#include <QActionEvent>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace lumora {

namespace {
constexpr int kProgressWidthTwips = 2400;
}

// Writes `placeholder` only for a Placeholder entry, so a caller looping over a table can pass the
// same pointer each time, set to nullptr before the first call.
QAction* addToolbarEntry(QToolBar& bar, const ui::ToolButtonEntry& entry, QWidget*& placeholder) {
    using Kind = ui::ToolButtonEntry::Kind;
    QAction* a = nullptr;
    switch (entry.kind) {
        case Kind::Separator:
            a = bar.addSeparator();
            break;
        case Kind::Placeholder:
            placeholder = new QWidget(&bar);
            placeholder->setObjectName(entry.key.toString());
            a = bar.addWidget(placeholder);
            break;
        case Kind::Button:
            a = bar.addAction(Icons::icon(entry.key), entry.tip.toString());
            a->setToolTip(entry.tip.toString());
            break;
    }
    const QString key = entry.key.toString();
    a->setObjectName(key);
    a->setData(key);
    a->setVisible(entry.shown);
    a->setEnabled(entry.enabled);
    return a;
}

// As a child of the bar, the filter is deleted with it.
PlaceholderFit::PlaceholderFit(QToolBar& bar, QWidget& placeholder)
    : QObject(&bar), bar_(bar), placeholder_(placeholder) {
    bar.installEventFilter(this);
}

void PlaceholderFit::setDesignWidth(int px) {
    designPx_ = std::max(0, px);
    apply();
}

// For a bar 800 px wide with margins of 4 and 4, no handle, spacing 2, two shown buttons of 24 and
// then the placeholder: 792 − 24 − 2 − 24 − 2 = 740. The placeholder's spacing counts, its own
// width does not.
int PlaceholderFit::room() const {
    QLayout* layout = bar_.layout();
    if (!layout) return 0;
    // What the toolbar's layout fits its items into: the bar less its margins
    // and, on a movable bar of a main window, the handle.
    const QMargins m = layout->contentsMargins();
    int space = bar_.width() - m.left() - m.right();
    if (bar_.isMovable() && qobject_cast<QMainWindow*>(bar_.parentWidget())) {
        QStyleOptionToolBar opt;
        opt.initFrom(&bar_);
        space -= bar_.style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, &opt, &bar_);
    }
    // Every shown item but the placeholder, with the spacing between items.
    int items = 0;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // Items of hidden actions are empty and take neither width nor spacing.
        if (!item || item->isEmpty()) continue;
        if (items > 0) space -= layout->spacing();
        ++items;
        if (item->widget() == &placeholder_) continue;
        space -= std::max(item->minimumSize().width(), item->sizeHint().width());
    }
    return std::max(0, space);
}

void PlaceholderFit::apply() {
    // Setting the width and activating the layout below can send the bar new events, which come
    // back here through eventFilter.
    if (applying_) return;
    applying_ = true;
    // The wanted width is kept apart from the applied one: a wish of 400 with room for 250 gives
    // 250, and returns to 400 once the bar has grown.
    const int px = std::min(designPx_, room());
    // Doing nothing when the width already fits also ends the chain of layout requests that arrive
    // after applying_ has been cleared.
    if (placeholder_.minimumWidth() != px || placeholder_.maximumWidth() != px) {
        placeholder_.setFixedWidth(px);
        // Laid out again now, not after the bar has shown an overflow.
        if (QLayout* layout = bar_.layout()) {
            layout->invalidate();
            layout->activate();
        }
    }
    applying_ = false;
}

bool PlaceholderFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &bar_) {
        switch (event->type()) {
            case QEvent::Resize:
            case QEvent::LayoutRequest:
            case QEvent::ActionAdded:
            case QEvent::ActionChanged:
            case QEvent::ActionRemoved:
            case QEvent::StyleChange:
            case QEvent::FontChange:
                apply();
                break;
            default:
                break;
        }
    }
    // The filter runs before the bar handles the event and passes it on, so the bar's own resizing
    // and layout still take place.
    return QObject::eventFilter(watched, event);
}

MainToolbar::MainToolbar(QWidget* parent) : QToolBar(parent) {
    setObjectName(u"Toolbar1"_s);
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(24, 24));
    setContextMenuPolicy(Qt::PreventContextMenu);
    for (const auto& entry : ui::mainToolbarButtons()) {
        QAction* a = addToolbarEntry(*this, entry, bosluk_);
        positions_.append(a);
        // The unnamed separator stays out of the hash and is reached only by position, through
        // actionAt(4).
        if (!entry.key.isEmpty()) byKey_.insert(entry.key.toString(), a);
    }
    if (bosluk_) boslukFit_ = new PlaceholderFit(*this, *bosluk_);
    setBoslukWidth(ui::kBoslukDesignWidth);
    connect(this, &QToolBar::actionTriggered, this, [this](QAction* a) {
        const QString key = a->data().toString();
        if (!key.isEmpty()) emit buttonClicked(key);
    });

    lbl_toolkitap = new QLabel(u"Kitap Seçimi:"_s, this);
    lbl_toolkitap->setObjectName(u"lbl_toolkitap"_s);
    cmb_Kitaplar = new QComboBox(this);
    cmb_Kitaplar->setObjectName(u"cmb_Kitaplar"_s);
    cmb_Kitaplar->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmb_Kitaplar->setMinimumContentsLength(24);
    cmb_Kitaplar->setMaxVisibleItems(25);
    lbl_tool = new QLabel(u"Araştırılıyor..."_s, this);
    lbl_tool->setObjectName(u"lbl_tool"_s);
    prg_gosterge = new QProgressBar(this);
    prg_gosterge->setObjectName(u"prg_gosterge"_s);
    prg_gosterge->setTextVisible(false);
    // These are children of the bar but not items of its layout, so room() does not count them.
    // The explicit hide keeps them hidden when the toolbar itself is shown.
    for (QWidget* w : {static_cast<QWidget*>(lbl_toolkitap), static_cast<QWidget*>(cmb_Kitaplar),
                       static_cast<QWidget*>(lbl_tool), static_cast<QWidget*>(prg_gosterge)}) {
        w->hide();
        w->adjustSize();
    }
}

QAction* MainToolbar::action(QStringView key) const {
    return byKey_.value(key.toString());
}

QAction* MainToolbar::actionAt(int pos) const {
    return pos >= 1 && pos <= positions_.size() ? positions_.at(pos - 1) : nullptr;
}

int MainToolbar::twipsToPx(int twips) const {
    return ui::twipsToPixels(twips, logicalDpiX());
}

void MainToolbar::setBoslukWidth(int twips) {
    boslukTwips_ = twips;
    if (boslukFit_) boslukFit_->setDesignWidth(twipsToPx(twips));
}

void MainToolbar::showProgress(bool visible, int mainWidthTwips) {
    // Kept for the placements that later events cause; at 0 or below, placeOverlays uses the bar's
    // own width instead.
    mainWidthTwips_ = mainWidthTwips;
    lbl_tool->setVisible(visible);
    prg_gosterge->setVisible(visible);
    placeOverlays();
}

void MainToolbar::placeOverlays() {
    // Action events reach this while the constructor is still adding buttons. prg_gosterge is the
    // last of the four controls to be made, so once it is set the others exist too.
    if (placing_ || !prg_gosterge) return;
    placing_ = true;
    const int h = height();
    // The chooser after the notebook button.
    int x = 8;
    // isVisible() is false until the toolbar is on screen, so earlier placements start at 8. A
    // button whose right edge is at 180 puts the label at 192.
    if (QWidget* w = widgetForAction(action(u"not")); w && w->isVisible())
        x = w->geometry().right() + 12;
    lbl_toolkitap->adjustSize();
    lbl_toolkitap->move(x, (h - lbl_toolkitap->height()) / 2);
    cmb_Kitaplar->resize(cmb_Kitaplar->sizeHint());
    cmb_Kitaplar->move(lbl_toolkitap->geometry().right() + 6, (h - cmb_Kitaplar->height()) / 2);
    // The progress pair at the right end.
    const int mainTwips =
        mainWidthTwips_ > 0 ? mainWidthTwips_ : ui::pixelsToTwips(width(), logicalDpiX());
    const int barW = twipsToPx(kProgressWidthTwips);
    // A main width of 15000 twips gives 15000 − 2400 − 150 = 12450 for the left edge.
    const int barLeft = twipsToPx(ui::progressLeft(mainTwips, kProgressWidthTwips));
    prg_gosterge->setGeometry(barLeft, (h - 18) / 2, barW, 18);
    lbl_tool->adjustSize();
    lbl_tool->move(barLeft - lbl_tool->width() - 4, (h - lbl_tool->height()) / 2);
    for (QWidget* w : {static_cast<QWidget*>(lbl_toolkitap), static_cast<QWidget*>(cmb_Kitaplar),
                       static_cast<QWidget*>(lbl_tool), static_cast<QWidget*>(prg_gosterge)})
        w->raise();
    placing_ = false;
}

void MainToolbar::resizeEvent(QResizeEvent* event) {
    // The base class goes first so that the buttons have their new geometry before the chooser is
    // placed after one of them.
    QToolBar::resizeEvent(event);
    placeOverlays();
}

void MainToolbar::actionEvent(QActionEvent* event) {
    QToolBar::actionEvent(event);
    if (event->type() == QEvent::ActionChanged && !positions_.isEmpty()) placeOverlays();
}

bool MainToolbar::event(QEvent* event) {
    const bool r = QToolBar::event(event);
    if (event->type() == QEvent::LayoutRequest) placeOverlays();
    return r;
}

}  // namespace lumora
