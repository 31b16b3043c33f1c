/*
 * Runs an extra reader window from its making to its removal. makeFrom copies the page out of the
 * content window, waits for a load of its own, puts the copied markup in place, then shows the
 * window and marks it made. tag_, made_, activated_ and closed_ record how far this has come, and
 * the resize, activation and close handlers test them because such events can arrive while the
 * page is still loading. Toolbar clicks are dispatched by key to the page, the hit navigator or
 * the main window.
 */
#include "frm_icerikn.h"

#include "maintoolbar.h"

#include "frm_icerik.h"
#include "icons.h"
#include "kitaplarmdi.h"
#include "newwindowlayout.h"
#include "pagefontsize.h"
#include "pagepaths.h"
#include "pagerestyle.h"
#include "toolbarbuttons.h"
#include "twips.h"
#include "webview.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace lumora {

namespace {
const QString kFirstHit = u"ggggittt0"_s;
const QString kSecondHit = u"ggggittt1"_s;
}  // namespace

frm_IcerikN::frm_IcerikN(KitaplarMDI& mdi)
    : NewWindow(nullptr), mdi_(mdi), nav_(nullptr, nullptr, nullptr) {
    setObjectName(u"frm_IcerikN"_s);
    setWindowIcon(Icons::icon(u"tlbtn_Icerik"));
    buildToolbar();
    wb_Icerik2 = new WebView(mdi.programFolder(), this);
    wb_Icerik2->setObjectName(u"wb_Icerik2"_s);
    wb_Icerik = new WebView(mdi.programFolder(), this);
    wb_Icerik->setObjectName(u"wb_Icerik"_s);
    wb_Icerik->raise();
    // nav_ is constructed with null pointers and bound only here, because the view and the Up and
    // Down actions do not exist before this point.
    nav_.bind(wb_Icerik, toolAction(u"Up"), toolAction(u"Down"));
    connect(wb_Icerik, &WebView::focusReceived, this,
            [this] { mdi_.setCommandStates(ui::CommandEvent::ExtraViewFocus); });
    resize(toPixels(ui::kNewWindowDesignWidth), toPixels(ui::kNewWindowDesignHeight));
}

void frm_IcerikN::buildToolbar() {
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(u"Toolbar1"_s);
    Toolbar1->setIconSize(QSize(24, 24));
    // PreventContextMenu also keeps a right click on the toolbar from being passed to this window,
    // whose contextMenuEvent would open the popup.
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const auto& entry : ui::extraToolbarButtons()) {
        QAction* a = addToolbarEntry(*Toolbar1, entry, bosluk_);
        if (!entry.key.isEmpty()) byKey_.insert(entry.key.toString(), a);
    }
    if (bosluk_) bosluk_->setFixedWidth(toPixels(ui::kExtraBoslukDesignWidth));
    connect(Toolbar1, &QToolBar::actionTriggered, this, [this](QAction* a) {
        const QString key = a->data().toString();
        if (!key.isEmpty()) toolbarClicked(key);
    });
}

int frm_IcerikN::toPixels(int twips) const {
    return ui::twipsToPixels(twips, logicalDpiX());
}

int frm_IcerikN::toTwips(int pixels) const {
    return ui::pixelsToTwips(pixels, logicalDpiX());
}

// Beside the browser window, measured from the main window's corner; the
// home view on the home page.
void frm_IcerikN::load() {
    // Without a browser frame the placement is computed from a default rectangle that counts as
    // not minimized.
    ui::TwipRect browser;
    bool browserMinimized = false;
    if (QMdiSubWindow* frame = mdi_.browserFrame()) {
        browser = mdi_.toTwips(frame->geometry());
        browserMinimized = frame->isMinimized();
    }
    const ui::TwipRect r = ui::newWindowAtLoad(mdi_.mainWidthTwips(), mdi_.mainHeightTwips(),
                                               browser, browserMinimized);
    const QPoint corner = mdi_.geometry().topLeft();
    setGeometry(corner.x() + toPixels(r.left), corner.y() + toPixels(r.top),
                std::max(1, toPixels(r.width)), std::max(1, toPixels(r.height)));
    wb_Icerik2->navigate(pages::homePagePath(mdi_.programFolder()));
}

void frm_IcerikN::makeFrom(int slot) {
    frm_Icerik* content = mdi_.contentWindow();
    if (!content) return;
    WebView* source = content->wb_Icerik;
    // Markup, address and caption are taken before the wait below, during which the content window
    // may move on to another topic.
    const QString markup = source->documentHtml();
    QString caption = content->windowTitle();
    caption.remove(u"İçerik Penceresi - "_s);

    wb_Icerik->navigate(source->address());
    load();
    const QString copy = pages::pageForNewWindow(markup, mdi_.programFolder());

    // The reader may act meanwhile, also close this window or the program.
    QPointer<frm_IcerikN> self(this);
    wb_Icerik->waitForLoad(WebView::loadWaitMs);
    if (!self) return;
    // closeEvent leaves the object alive while the page loads, so its removal falls to this
    // branch.
    if (closed_) {
        deleteLater();
        return;
    }
    // Without an answer the page file stays on view as loaded.
    if (!markup.isEmpty()) wb_Icerik->replaceDocument(copy);
    setWindowTitle(caption);
    // From here on a resize, including the one caused by setGeometry below, is reported to the
    // main window under this slot.
    tag_ = QString::number(slot);
    // A normal window keeps its x and width and takes its top and height from the main window. A
    // minimized or maximized one keeps its geometry.
    if (!isMinimized() && !isMaximized()) {
        const QRect main = mdi_.frameGeometry();
        setGeometry(x(), main.y() + toPixels(10), width(),
                    std::max(1, main.height() - toPixels(100)));
    }
    show();
    // This comes after show() because frameGeometry() has no window frame to include until then.
    if (!isMinimized()) layoutViews();
    wb_Icerik->setFocus();
    if (wb_Icerik->elementOffsetTop(kFirstHit)) {
        wb_Icerik->focusElement(kFirstHit);
        for (int i = 0; i < 4; ++i) wb_Icerik->scrollLineDown();
    }
    FontSizeN_ = mdi_.fontSize();
    // Set last, so resize and activation events raised by show() did not start hit navigation too
    // early. An activation ignored for that reason is made up for by the next line.
    made_ = true;
    if (isActiveWindow()) activated();
}

void frm_IcerikN::layoutViews() {
    // The offsets were made for the outer size; the views stay inside the window.
    const int w = toTwips(frameGeometry().width());
    const int h = toTwips(frameGeometry().height());
    const int toolbarPx = Toolbar1->sizeHint().height();
    Toolbar1->setGeometry(0, 0, width(), toolbarPx);
    const ui::TwipRect r = ui::newWindowViews(w, h, toTwips(toolbarPx));
    QRect px(toPixels(r.left), toPixels(r.top), std::max(0, toPixels(r.width)),
             std::max(0, toPixels(r.height)));
    px.setWidth(std::min(px.width(), width() - px.left()));
    px.setHeight(std::min(px.height(), height() - px.top()));
    wb_Icerik->setGeometry(px);
    wb_Icerik2->setGeometry(px);

    // The placeholder never pushes the buttons after it off the toolbar.
    int others = 0;
    for (QAction* a : Toolbar1->actions()) {
        QWidget* button = Toolbar1->widgetForAction(a);
        if (a->isVisible() && button && button != bosluk_) others += button->sizeHint().width();
    }
    // Example: a window 800 pixels wide whose other buttons take 500 leaves 284 for the
    // placeholder. The lower limit of 0 also keeps the bounds of std::clamp in order.
    const int room = std::max(0, width() - others - 16);
    bosluk_->setFixedWidth(std::clamp(toPixels(ui::newWindowBosluk(w)), 0, room));
}

void frm_IcerikN::ChangePageFontSizeN(int delta) {
    // A new text size moves the hit markers, so their positions are measured again when the change
    // reports success.
    if (pages::ChangePageFontSize(*wb_Icerik, FontSizeN_, delta, false)) nav_.ReOrderPos();
}

void frm_IcerikN::toolbarClicked(const QString& key) {
    if (key == u"copy") {
        wb_Icerik->setFocus();
        wb_Icerik->copySelection();
    } else if (key == u"paste") {
        mdi_.pasteCommand();
    } else if (key == u"not") {
        // showNotebook is a callback that may be unset; the button then does nothing.
        if (mdi_.showNotebook) mdi_.showNotebook();
    } else if (key == u"buyult") {
        ChangePageFontSizeN(+1);
    } else if (key == u"kucult") {
        ChangePageFontSizeN(-1);
    } else if (key == u"Up") {
        UpperPos();
    } else if (key == u"Down") {
        DownerPos();
    }
}

void frm_IcerikN::resizeEvent(QResizeEvent* event) {
    NewWindow::resizeEvent(event);
    // An empty tag converts to 0, so the main window hears nothing until a slot is assigned. Slots
    // therefore have to start at 1.
    if (tag_.toInt() > 0) mdi_.ResizeNewForm(tag_.toInt());
    if (made_) nav_.reorderAndScroll();
}

void frm_IcerikN::changeEvent(QEvent* event) {
    NewWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && made_) activated();
}

// The command states are set at each activation, the navigator's first step only once.
void frm_IcerikN::activated() {
    mdi_.setCommandStates(ui::CommandEvent::ExtraActivated);
    if (activated_) return;
    activated_ = true;
    nav_.firstActivation();
}

void frm_IcerikN::closeEvent(QCloseEvent* event) {
    event->accept();
    // During the making, makeFrom is still on the stack and will use this object again, so the
    // close is only noted. Afterwards the slot is released before the object is deleted.
    if (!made_) {
        // Still waiting for its page: the making ends and removes the window.
        closed_ = true;
        return;
    }
    if (tag_.toInt() > 0) mdi_.ReleaseNewWindow(tag_.toInt());
    deleteLater();
}

void frm_IcerikN::contextMenuEvent(QContextMenuEvent* event) {
    mdi_.mnu_yazi->popup(event->globalPos());
}

}  // namespace lumora
