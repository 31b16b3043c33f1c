/*
 * Shows one topic page in a browser view and lets the reader step between topics, resize the text
 * and switch night reading. Toolbar presses go through KonuGoster or YaziBoyutla to rotation_,
 * whose answer is a ViewUpdate; apply() alone turns that into a page, a caption, a message or the
 * empty-library label. The constructor builds the widgets, and a topic appears once load() is
 * called. closeEvent and the destructor share unloaded_, so the rotation is unloaded once
 * whichever way the window goes.
 */
#include "lumoratek/windows/frm_icerikn.h"

#include "lumoratek/windows/tekicons.h"
#include "pages/pagepaths.h"
#include "ui/messenger.h"
#include "ui/twips.h"
#include "webview/webview.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace lumora::tek {

// pageFile_ is declared before rotation_, so it is already set when the rotation's constructor
// receives it. Keep that order in the class, since members are initialised in declaration order.
frm_IcerikN::frm_IcerikN(db::Connection& con, const QString& programFolder,
                         TopicRotation::Clock clock, QWidget* parent)
    : QMainWindow(parent),
      pageFile_(pages::pageFilePath(programFolder)),
      rotation_(con, pageFile_, std::move(clock)) {
    setObjectName(u"frm_IcerikN"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"İçerik Penceresi"_s);
    setWindowIcon(tekIcon(u"lumoratek"_s));
    notify_ = [this](const QString& title, const QString& text) {
        Messenger().show(this, QMessageBox::Warning, title, text);
    };

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(u"Toolbar1"_s);
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Toolbar1);
    addButton(u"left"_s, u"Önceki Konu"_s, [this] { KonuGoster(u'P'); });
    Toolbar1->addSeparator();
    addButton(u"buyult"_s, u"Yazıyı Büyült"_s, [this] { YaziBoyutla(+1); });
    Toolbar1->addSeparator();
    addButton(u"kucult"_s, u"Yazıyı Küçült"_s, [this] { YaziBoyutla(-1); });
    Toolbar1->addSeparator();
    addButton(u"right"_s, u"Sonraki Konu"_s, [this] { KonuGoster(u'N'); });

    // The view fills the window below the toolbar; the empty-library message
    // takes its place when there is nothing to read.
    wb_Icerik = new WebView(programFolder, this);
    wb_Icerik->setObjectName(u"wb_Icerik"_s);
    lbl_Bos_ = new QLabel(TopicRotation::emptyMessage(), this);
    lbl_Bos_->setAlignment(Qt::AlignCenter);
    lbl_Bos_->setWordWrap(true);
    stack_ = new QStackedWidget(this);
    stack_->addWidget(wb_Icerik);
    stack_->addWidget(lbl_Bos_);
    setCentralWidget(stack_);

    // The toolbar keeps its four buttons; night reading is a window command.
    mn_GeceModu = new QAction(u"Gece Modu"_s, this);
    mn_GeceModu->setObjectName(u"mn_GeceModu"_s);
    mn_GeceModu->setCheckable(true);
    mn_GeceModu->setShortcut(QKeySequence(u"Ctrl+G"_s));
    addAction(mn_GeceModu);
    // triggered comes from the reader's click or shortcut, not from setChecked(), so
    // nightModeChosen reports choices made here and not those passed in through setNightMode.
    connect(mn_GeceModu, &QAction::triggered, this, [this](bool on) {
        wb_Icerik->setNightMode(on);
        emit nightModeChosen(on);
    });

    // Position and size are in twips, 1440 to the inch. At 96 dpi the window stands at 324, 100
    // and measures 594 by 636 pixels.
    const QScreen* screen = this->screen();
    const qreal dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const qreal dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    move(ui::twipsToPixels(4860, dpiX), ui::twipsToPixels(1500, dpiY));
    resize(ui::twipsToPixels(8910, dpiX), ui::twipsToPixels(9540, dpiY));
}

frm_IcerikN::~frm_IcerikN() {
    // Covers a window destroyed without having been closed; after closeEvent the flag is set and
    // nothing is repeated.
    if (!unloaded_) rotation_.unload();
}

void frm_IcerikN::addButton(const QString& key, const QString& tip, std::function<void()> action) {
    QAction* button = Toolbar1->addAction(tekIcon(key), tip);
    button->setObjectName(key);
    button->setToolTip(tip);
    connect(button, &QAction::triggered, this, std::move(action));
}

QAction* frm_IcerikN::button(const QString& key) const {
    // The toolbar is the parent of the actions it creates and addButton names each by its key, so
    // the lookup works by object name. An unknown key gives null.
    return Toolbar1->findChild<QAction*>(key, Qt::FindDirectChildrenOnly);
}

bool frm_IcerikN::showsEmptyMessage() const {
    return stack_->currentWidget() == lbl_Bos_;
}

void frm_IcerikN::setNightMode(bool on) {
    // setChecked() moves the tick without emitting triggered, so the view has to be switched
    // separately on the next line.
    mn_GeceModu->setChecked(on);
    wb_Icerik->setNightMode(on);
}

void frm_IcerikN::load() {
    apply(rotation_.load());
}

void frm_IcerikN::KonuGoster(QChar direction) {
    if (busy_) return;
    apply(rotation_.KonuGoster(direction));
}

void frm_IcerikN::YaziBoyutla(int step) {
    if (busy_ || rotation_.isEmpty()) return;
    // Reading the page waits on the event loop; a second press meanwhile is dropped.
    busy_ = true;
    if (wb_Icerik->readyState() != WebView::Complete) wb_Icerik->waitForLoad();
    // The new size is worked out from the markup as the view holds it now, which is why the page
    // has to be complete first.
    const QString markup = wb_Icerik->documentHtml();
    busy_ = false;
    apply(rotation_.YaziBoyutla(step, markup));
}

void frm_IcerikN::apply(const ViewUpdate& update) {
    switch (update.kind) {
        case ViewUpdate::Kind::Stay:
            return;
        case ViewUpdate::Kind::Navigate:
            stack_->setCurrentWidget(wb_Icerik);
            setWindowTitle(update.caption);
            // The path is the same for every topic; what changes is the page behind it, so
            // navigate() is needed even though pageFile_ stays equal.
            wb_Icerik->navigate(pageFile_, WebView::Layout::VisibleFirst);
            if (!update.message.isEmpty()) notify_(u"LumoraTek"_s, update.message);
            return;
        case ViewUpdate::Kind::Empty:
            stack_->setCurrentWidget(lbl_Bos_);
            // These keys must match the ones given to addButton, because button() returns null for
            // any other and the result is used unchecked.
            for (const QString& key : {u"left"_s, u"buyult"_s, u"kucult"_s, u"right"_s})
                button(key)->setEnabled(false);
            return;
        case ViewUpdate::Kind::Failed:
            notify_(u"LumoraTek"_s, update.message);
            return;
    }
}

void frm_IcerikN::closeEvent(QCloseEvent* event) {
    if (!unloaded_) {
        // Set before the signal goes out, so a slot or the later destructor finds the window
        // already unloaded.
        unloaded_ = true;
        rotation_.unload();
        emit unloaded();
    }
    event->accept();
}

}  // namespace lumora::tek
