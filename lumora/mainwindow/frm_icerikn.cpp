/*
 * Builds an extra reading window and fills it with a copy of the page in the content window's
 * topic view. The main window calls makeFrom, which loads the page, lays out the views and goes to
 * the first hit; later resizes make nav_ measure the hits again. Work that waits on the page
 * raises busy_ and closing sets closed_, so that workEnded deletes the window only when no such
 * work is left. Text size and hit position belong to this window, while command states, notes and
 * the slot list go through the main window.
 */
#include "mainwindow/frm_icerikn.h"

#include "mainwindow/maintoolbar.h"

#include "mainwindow/frm_icerik.h"
#include "mainwindow/kitaplarmdi.h"
#include "mainwindow/newwindowlayout.h"
#include "mainwindow/toolbarbuttons.h"
#include "pages/pagepaths.h"
#include "pages/pagerestyle.h"
#include "pageview/pagefontsize.h"
#include "ui/icons.h"
#include "ui/twips.h"
#include "webview/webview.h"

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

// nav_ starts without a view and is bound in the body, because it needs the Up and Down actions
// from buildToolbar as well as the topic view. mdi_ is a plain reference; mdiAlive_ turns null
// when the main window is destroyed.
frm_IcerikN::frm_IcerikN(KitaplarMDI& mdi)
    : NewWindow(nullptr), mdi_(mdi), mdiAlive_(&mdi), nav_(nullptr, nullptr, nullptr) {
    setObjectName(u"frm_IcerikN"_s);
    setWindowIcon(Icons::icon(u"tlbtn_Icerik"));
    buildToolbar();
    wb_Icerik2 = new WebView(mdi.programFolder(), this);
    wb_Icerik2->setObjectName(u"wb_Icerik2"_s);
    wb_Icerik = new WebView(mdi.programFolder(), this);
    wb_Icerik->setObjectName(u"wb_Icerik"_s);
    wb_Icerik->raise();
    nav_.bind(wb_Icerik, toolAction(u"Up"), toolAction(u"Down"));
    wb_Icerik->setFailureNotice([this](const QString& title, const QString& text) {
        if (mdiAlive_) mdiAlive_->messenger().show(this, QMessageBox::Warning, title, text);
    });
    connect(wb_Icerik, &WebView::focusReceived, this,
            [this] { mdi_.setCommandStates(ui::CommandEvent::ExtraViewFocus); });
    resize(toPixels(ui::kNewWindowDesignWidth), toPixels(ui::kNewWindowDesignHeight));
}

void frm_IcerikN::buildToolbar() {
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(u"Toolbar1"_s);
    Toolbar1->setIconSize(QSize(24, 24));
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const auto& entry : ui::extraToolbarButtons()) {
        QAction* a = addToolbarEntry(*Toolbar1, entry, bosluk_);
        if (!entry.key.isEmpty()) byKey_.insert(entry.key.toString(), a);
    }
    if (bosluk_) {
        boslukFit_ = new PlaceholderFit(*Toolbar1, *bosluk_);
        boslukFit_->setDesignWidth(toPixels(ui::kExtraBoslukDesignWidth));
    }
    // One connection serves the whole bar: the key is read from the action's data, and an entry
    // without one does nothing.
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
    // Without a browser frame the place is worked out from this default rectangle.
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

// Static and handed a QPointer, so it can be asked when the window object itself is gone; the null
// test comes first for that reason. An unloaded main window counts as ended even while its object
// still exists.
bool frm_IcerikN::ended(const QPointer<frm_IcerikN>& self) {
    return !self || self->closed_ || !self->mdiAlive_ || self->mdiAlive_->isUnloaded();
}

// Called after busy_ has been lowered, and by closeEvent. A window closed while idle is marked for
// deletion at once; one closed with busy_ at 1 waits until that work returns.
void frm_IcerikN::workEnded() {
    if (closed_ && busy_ == 0) deleteLater();
}

// Every wait on a page lets other events run: the reader may close this
// window or the program meanwhile. While it is at work the window is not
// deleted (a close only marks it); after each wait it stops when closed.
void frm_IcerikN::makeFrom(int slot) {
    const QPointer<frm_IcerikN> self(this);
    ++busy_;
    make(slot);
    // busy_ is a member, so it may be touched only while the object still exists.
    if (!self) return;
    --busy_;
    workEnded();
}

void frm_IcerikN::make(int slot) {
    const QPointer<frm_IcerikN> self(this);
    frm_Icerik* content = mdi_.contentWindow();
    if (!content) return;
    WebView* source = content->wb_Icerik;
    QString caption = content->windowTitle();
    caption.remove(u"İçerik Penceresi - "_s);
    const QString address = source->address();
    const QString markup = source->documentHtml();
    if (ended(self)) return;

    // The address is loaded first and the markup put in afterwards, so the copy replaces a
    // document that came from the same address.
    wb_Icerik->navigate(address);
    load();
    const QString copy = pages::pageForNewWindow(markup, mdi_.programFolder());
    wb_Icerik->waitForLoad(WebView::loadWaitMs);
    if (ended(self)) return;
    // Without an answer the page file stays on view as loaded.
    if (!markup.isEmpty()) wb_Icerik->replaceDocument(copy);
    if (ended(self)) return;
    setWindowTitle(caption);
    // From here on a resize reaches layoutViews: resizeEvent passes the slot to ResizeNewForm only
    // when tag_ holds a number above 0.
    tag_ = QString::number(slot);
    if (!isMinimized() && !isMaximized()) {
        const QRect main = mdi_.frameGeometry();
        setGeometry(x(), main.y() + toPixels(10), width(),
                    std::max(1, main.height() - toPixels(100)));
    }
    show();
    if (!isMinimized()) layoutViews();
    wb_Icerik->setFocus();
    const bool hasHits = wb_Icerik->elementOffsetTop(kFirstHit).has_value();
    if (ended(self)) return;
    if (hasHits) {
        wb_Icerik->focusElement(kFirstHit);
        for (int i = 0; i < 4 && !ended(self); ++i) wb_Icerik->scrollLineDown();
        if (ended(self)) return;
    }
    FontSizeN_ = mdi_.fontSize();
    made_ = true;
    // changeEvent passes over an activation while made_ is false, so one that came during the
    // making is caught up here.
    if (isActiveWindow()) activated();
}

// The toolbar is placed by hand across the top at the height of its size hint, and both views get
// the same rectangle. Sizes go to twips for the layout rules and back to pixels for Qt.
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
    // Narrowed to the bar's room, so the buttons after it stay on the toolbar.
    if (boslukFit_) boslukFit_->setDesignWidth(toPixels(ui::newWindowBosluk(w)));
}

void frm_IcerikN::ChangePageFontSizeN(int delta) {
    // A new text size moves the markers, so their positions are read again; the view is not
    // scrolled here.
    if (pages::ChangePageFontSize(*wb_Icerik, FontSizeN_, delta, false)) nav_.ReOrderPos();
}

void frm_IcerikN::toolbarClicked(const QString& key) {
    if (key == u"copy") {
        wb_Icerik->setFocus();
        wb_Icerik->copySelection();
    } else if (key == u"paste") {
        mdi_.pasteCommand();
    } else if (key == u"not") {
        mdi_.toolbarClicked(u"not"_s);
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
    if (closed_) return;
    if (tag_.toInt() > 0) mdi_.ResizeNewForm(tag_.toInt());
    if (!made_) return;
    // Measured after the resize, never inside it: measuring waits on the
    // page, and resizes arriving meanwhile only ask for one more.
    remeasure_ = true;
    // Several resizes before the queued call runs lead to one measureHits. One that arrives during
    // a measurement only sets remeasure_, and the loop there goes round once more.
    if (measuring_ || measureQueued_) return;
    measureQueued_ = true;
    QMetaObject::invokeMethod(this, &frm_IcerikN::measureHits, Qt::QueuedConnection);
}

void frm_IcerikN::measureHits() {
    measureQueued_ = false;
    const QPointer<frm_IcerikN> self(this);
    measuring_ = true;
    ++busy_;
    while (remeasure_ && !ended(self)) {
        // Cleared before measuring, not after, so a resize that comes in during the wait is not
        // lost.
        remeasure_ = false;
        nav_.reorderAndScroll();
        if (!self) return;
    }
    measuring_ = false;
    --busy_;
    workEnded();
}

void frm_IcerikN::changeEvent(QEvent* event) {
    NewWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && made_ && !closed_)
        activated();
}

void frm_IcerikN::activated() {
    mdi_.setCommandStates(ui::CommandEvent::ExtraActivated);
    // The command states are set at each activation, the hits only at the first. activated_ is set
    // before the wait, so an activation arriving meanwhile does not start a second run.
    if (activated_) return;
    activated_ = true;
    const QPointer<frm_IcerikN> self(this);
    ++busy_;
    nav_.firstActivation();
    if (!self) return;
    --busy_;
    workEnded();
}

void frm_IcerikN::closeEvent(QCloseEvent* event) {
    event->accept();
    if (closed_) return;
    // Set first, so that work waiting on the page sees it at its next test. Releasing the slot
    // then keeps the main window from laying out a closed window.
    closed_ = true;
    if (tag_.toInt() > 0 && mdiAlive_) mdi_.ReleaseNewWindow(tag_.toInt());
    workEnded();
}

void frm_IcerikN::contextMenuEvent(QContextMenuEvent* event) {
    mdi_.popupTextSizeMenu(event->globalPos());
}

}  // namespace lumora
