/*
 * Runs the search tab: makes its controls, starts, stops and re-orders searches, and hands clicks
 * on results to HitPageClick. A run takes place inside the session's find() or reorder() call; its
 * callbacks gather nodes and progress, and serveDuringRun() shows them and serves events, which is
 * how Stop reaches a running search. Because events are served then, commands test
 * arama_.searchRunning, set by lock() and cleared by unlock(), so that no second run starts inside
 * the first. A returned outcome goes to finishRun(), which shows the last nodes, reports the end
 * and releases the tab.
 */
#include "browser/searchtab.h"

#include "browser/bookmarkstab.h"
#include "browser/frm_arama.h"
#include "browser/hitpageclick.h"
#include "browser/ozetstopper.h"
#include "browser/treeitems.h"
#include "mainwindow/kitaplarmdi.h"
#include "marks/searchhistory.h"
#include "search/kelimekontbuilder.h"
#include "search/searchtext.h"
#include "search/wordlistcompletion.h"
#include "text/trimspaces.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace lumora {

using search::ResultNode;
using search::SearchOutcome;

namespace {
// The tooltip drops the mnemonic sign: "Ya&lnız Tüm Kelime" shows as "Yalnız Tüm Kelime".
QCheckBox* makeBox(QWidget* parent, const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    // The whole caption, for a window too narrow to show it.
    box->setToolTip(QString(caption).remove(u'&'));
    return box;
}
}  // namespace

// Needs the window's panel, label, search box and result tree to exist already, since controls,
// filters and connections are hung on them and the closing layout() measures them.
SearchTab::SearchTab(frm_Arama& arama) : QObject(&arama), arama_(arama), mdi_(arama.mdi) {
    setObjectName(u"SearchTab"_s);
    QWidget* panel = arama_.pnl_Arama;

    cmd_Bul = new QPushButton(u"B&ul"_s, panel);
    cmd_Bul->setObjectName(u"cmd_Bul"_s);
    cmdDur = new QPushButton(u"D&ur"_s, panel);
    cmdDur->setObjectName(u"cmdDur"_s);
    cmdDur->hide();

    Frame1 = new QGroupBox(u"Arama Seçenekleri"_s, panel);
    Frame1->setObjectName(u"Frame1"_s);
    chk_BKD = makeBox(Frame1, u"chk_BKD"_s, u"&Büyük / Küçük Harf Duyarlı"_s);
    chk_TMK = makeBox(Frame1, u"chk_TMK"_s, u"Ya&lnız Tüm Kelime"_s);
    chk_HPI = makeBox(Frame1, u"chk_HPI"_s, u"&Tüm Kelimeleri İçeren Konular"_s);
    chk_FindWith = makeBox(Frame1, u"chk_FindWith"_s, u"Tümünü Birlikte Ara"_s);
    chk_ClearResult = makeBox(Frame1, u"chk_ClearResult"_s, u"Sonuçları Temizle"_s);
    auto* grid = new QGridLayout(Frame1);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(4);
    // The longer captions share the first column; the second keeps its width.
    grid->setColumnStretch(0, 1);
    grid->addWidget(chk_BKD, 0, 0);
    grid->addWidget(chk_TMK, 0, 1);
    grid->addWidget(chk_HPI, 1, 0);
    grid->addWidget(chk_FindWith, 1, 1);
    grid->addWidget(chk_ClearResult, 2, 0);

    cmd_KelimeKontOlustur = new QPushButton(u"Özel Kelimeleri Belirle"_s, panel);
    cmd_KelimeKontOlustur->setObjectName(u"cmd_KelimeKontOlustur"_s);
    cmd_KelimeKontOlustur->hide();

    // Lies over the options when shown: layout() gives it the rectangle of Frame1 and raises it.
    fraStopper = new OzetStopper(panel);

    // The whole phrase and "every word" exclude each other.
    connect(chk_FindWith, &QCheckBox::toggled, this, [this](bool on) {
        // Switching the other box off sends toggled(false), which its handler ignores, so the two
        // cannot call each other in a loop. Both boxes may be off.
        if (on) chk_HPI->setChecked(false);
    });
    connect(chk_HPI, &QCheckBox::toggled, this, [this](bool on) {
        if (on) chk_FindWith->setChecked(false);
    });
    connect(cmd_Bul, &QPushButton::clicked, this, &SearchTab::cmd_Bul_Click);
    connect(arama_.txt_Bul, &QLineEdit::returnPressed, this, &SearchTab::cmd_Bul_Click);
    connect(cmdDur, &QPushButton::clicked, this, &SearchTab::cmdDur_Click);
    connect(cmd_KelimeKontOlustur, &QPushButton::clicked, this,
            &SearchTab::cmd_KelimeKontOlustur_Click);

    // The result tree: clicks, mouse presses, and its popup of the two orders.
    QTreeWidget* tree = arama_.tvw_Kitaplar_Bul;
    // Made before the session, whose callbacks add to it.
    feed_ = std::make_unique<ResultTreeFeed>(tree);
    connect(tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { tvw_Kitaplar_Bul_NodeClick(item); });
    // Mouse presses arrive at the tree's viewport but keys at the tree itself, so both get the
    // filter.
    tree->viewport()->installEventFilter(this);
    tree->installEventFilter(this);  // Enter opens the selected result
    // The panel's resize events drive layout().
    panel->installEventFilter(this);
    mnu_Sonuc = new QMenu(tree);
    mnu_Sonuc->setObjectName(u"mnu_Sonuc"_s);
    QAction* byTitle = mnu_Sonuc->addAction(u"Konu Başlığına Göre Sırala"_s);
    QAction* byBook = mnu_Sonuc->addAction(u"Kitap Adına Göre Sırala"_s);
    connect(byTitle, &QAction::triggered, this, [this] { mnu_Sirala_Click(u"Konu"_s); });
    connect(byBook, &QAction::triggered, this, [this] { mnu_Sirala_Click(u"Kitap"_s); });
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](const QPoint& pos) {
        if (arama_.searchRunning) return;
        // Without the text of an earlier search there is nothing to re-order, and both orders are
        // greyed.
        const bool any = session_ && !session_->state().lastSearchText.isEmpty();
        for (QAction* a : mnu_Sonuc->actions()) a->setEnabled(any);
        mnu_Sonuc->popup(tree->viewport()->mapToGlobal(pos));
    });

    // The search history: an arrow inside the box, on its right end.
    mnu_Gecmis = new QMenu(arama_.txt_Bul);
    mnu_Gecmis->setObjectName(u"mnu_Gecmis"_s);
    act_Gecmis = arama_.txt_Bul->addAction(
        arama_.txt_Bul->style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    act_Gecmis->setObjectName(u"act_Gecmis"_s);
    act_Gecmis->setToolTip(u"Arama Geçmişi"_s);
    connect(act_Gecmis, &QAction::triggered, this, &SearchTab::showHistory);
    arama_.txt_Bul->installEventFilter(this);  // Down opens the history
    fillHistoryMenu();

    // The main window's hidden ordering menu reaches this window's re-ordering.
    connect(&mdi_, &KitaplarMDI::orderRequested, this, &SearchTab::mnu_Sirala_Click);

    // Does nothing while the library has no connection; a search or a re-ordering tries again.
    ensureSession();

    SearchTabControls controls;
    // These functions read the state at the moment of a click, so a new session or listing order
    // needs no new controls.
    controls.searchRunning = [this] { return arama_.searchRunning; };
    controls.order = [this] {
        return session_ ? session_->state().listingOrder : search::SearchOrder::Kitap;
    };
    controls.chk_TMK = chk_TMK;
    controls.chk_HPI = chk_HPI;
    controls.chk_FindWith = chk_FindWith;
    controls.txt_Bul = arama_.txt_Bul;
    controls.fraStopper = fraStopper;
    // The session and the click handler share records_, so the run number of a clicked node is
    // looked up among the session's own runs.
    click_ = std::make_unique<HitPageClick>(mdi_, records_, std::move(controls));
    click_->forgetHitPositions = [this] { mdi_.forgetHitPositions(); };
    layout();
}

// Defaulted here, where the classes held by unique_ptr are complete, as deleting them requires.
SearchTab::~SearchTab() = default;

// Makes the session at most once, at the first call that finds a connection; false means there is
// still none.
bool SearchTab::ensureSession() {
    if (!session_ && mdi_.connection()) {
        session_ = std::make_unique<search::SearchSession>(*mdi_.connection(), records_);
        session_->setCallbacks(callbacks());
    }
    return session_ != nullptr;
}

// --- layout ---

void SearchTab::layout() {
    QWidget* panel = arama_.pnl_Arama;
    const int w = panel->width();
    const int labelH = arama_.Label1->sizeHint().height();
    // The two buttons share one place, so the wider one decides. Hints of 75 and 80 give 88
    // pixels; in a panel 300 wide the box then gets 206 and the button starts at 212.
    const int buttonW = std::max(cmd_Bul->sizeHint().width(), cmdDur->sizeHint().width()) + 8;
    const int rowH = std::max(arama_.txt_Bul->sizeHint().height(), cmd_Bul->sizeHint().height());
    const int rowTop = labelH + 2;
    arama_.Label1->move(0, 0);
    arama_.txt_Bul->setGeometry(0, rowTop, std::max(0, w - buttonW - 6), rowH);
    for (QPushButton* b : {cmd_Bul, cmdDur}) b->setGeometry(w - buttonW, rowTop, buttonW, rowH);
    const int frameTop = rowTop + rowH + 2;

    // The options in two columns when both get the width of their captions,
    // else in one; the panel is made as high as the options' rows need.
    if (auto* grid = qobject_cast<QGridLayout*>(Frame1->layout())) {
        // The order here decides the cells: with two columns chk_HPI, index 2, goes to row 1,
        // column 0, where the constructor put it; with one column it goes to row 2.
        const QList<QCheckBox*> boxes = {chk_BKD, chk_TMK, chk_HPI, chk_FindWith, chk_ClearResult};
        int firstColumn = 0, secondColumn = 0;
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            int& column = i % 2 ? secondColumn : firstColumn;
            column = std::max(column, boxes[i]->sizeHint().width());
        }
        const QMargins frameMargins = Frame1->contentsMargins();
        const QMargins gridMargins = grid->contentsMargins();
        // Margins of 20 in all, columns of 180 and 120 and a spacing of 4 need 324 pixels: a panel
        // 330 wide gets two columns, one 300 wide gets one.
        const int twoColumns = frameMargins.left() + frameMargins.right() + gridMargins.left() +
                               gridMargins.right() + firstColumn + grid->horizontalSpacing() +
                               secondColumn;
        const int columns = twoColumns <= w ? 2 : 1;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        // The second box tells the present arrangement: in column 1 there are two columns, in
        // column 0 one. The boxes are moved only when that number changes, not at each resize.
        grid->getItemPosition(grid->indexOf(chk_TMK), &row, &column, &rowSpan, &columnSpan);
        if (column + 1 != columns) {
            for (QCheckBox* box : boxes) grid->removeWidget(box);
            for (qsizetype i = 0; i < boxes.size(); ++i)
                grid->addWidget(boxes[i], int(i / columns), int(i % columns));
            grid->setColumnStretch(0, columns == 2 ? 1 : 0);
            grid->invalidate();
        }
        // A change of the panel's height comes back through eventFilter() into layout(). The need
        // depends on the width and not on the height, so the second pass asks for the same value
        // and the two settle.
        arama_.setSearchPanelNeed(frameTop + Frame1->sizeHint().height());
    }

    // The height stays at zero while the panel is shorter than the label and search row.
    const QRect frame(0, frameTop, w, std::max(0, panel->height() - frameTop));
    Frame1->setGeometry(frame);
    fraStopper->setGeometry(frame);
    fraStopper->raise();
    cmd_KelimeKontOlustur->adjustSize();
    cmd_KelimeKontOlustur->move(w - cmd_KelimeKontOlustur->width(),
                                panel->height() - cmd_KelimeKontOlustur->height());
}

// Returns true only for the keys handled here, so the widget does not act on them again; resizes
// and mouse presses go on to their widgets.
bool SearchTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == arama_.txt_Bul && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // With an empty history the arrow is hidden, and Down stays with the search box.
        if (key->key() == Qt::Key_Down && act_Gecmis->isVisible()) {
            showHistory();
            return true;
        }
    } else if (watched == arama_.pnl_Arama && event->type() == QEvent::Resize) {
        layout();
    } else if (watched == arama_.tvw_Kitaplar_Bul->viewport() &&
               event->type() == QEvent::MouseButtonPress) {
        // A press other than the right button hides the hit count panel.
        const auto* press = static_cast<QMouseEvent*>(event);
        if (!arama_.searchRunning && press->button() != Qt::RightButton)
            mdi_.setPanelVisible(3, false);
    } else if (watched == arama_.tvw_Kitaplar_Bul && event->type() == QEvent::KeyPress) {
        // Enter, also the keypad's, opens the selected result as a left click does.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QTreeWidgetItem* item = arama_.tvw_Kitaplar_Bul->currentItem();
            if (!arama_.searchRunning) mdi_.setPanelVisible(3, false);
            // The current item need not be selected; Enter then opens nothing but is still used
            // up.
            if (item && item->isSelected()) tvw_Kitaplar_Bul_NodeClick(item);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// --- commands ---

search::SearchOptions SearchTab::options() const {
    // Read afresh at each call, so a box changed since the last call counts.
    search::SearchOptions o;
    o.chk_BKD = chk_BKD->isChecked();
    o.chk_TMK = chk_TMK->isChecked();
    o.chk_HPI = chk_HPI->isChecked();
    o.chk_FindWith = chk_FindWith->isChecked();
    o.chk_ClearResult = chk_ClearResult->isChecked();
    return o;
}

// The two buttons lie on the same spot, so one is hidden whenever the other shows. With the focus
// on Stop, the keyboard can end a run at once.
void SearchTab::showStop(bool running) {
    cmdDur->setVisible(running);
    cmd_Bul->setVisible(!running);
    if (running) cmdDur->setFocus();
}

// Serves the button and Enter in the search box. find() returns only when the run is over; until
// then the window lives on the events served by the yield callback.
void SearchTab::cmd_Bul_Click() {
    if (arama_.searchRunning) return;
    mdi_.hidePageCommands();
    showStop(true);
    // Paints the swapped buttons now instead of at the run's first yield.
    arama_.repaint();
    const QString box = arama_.txt_Bul->text();
    if (box.isEmpty()) {
        mdi_.messenger().show(&arama_, QMessageBox::Critical, u"Arama Hatası"_s,
                              u"Aranacak kelime girmediniz!"_s);
        showStop(false);
        return;
    }
    if (!ensureSession()) {
        showStop(false);
        return;
    }
    mdi_.setPanelVisible(2, false);
    mdi_.setPanelVisible(3, false);
    // Left set from an earlier run, it would make nodeAdded discard the nodes of this one.
    cancelled_ = false;
    const auto answer = session_->find(box, options(), mdi_.chooserValue());
    if (!answer) return;
    if (const auto* error = std::get_if<search::SearchSession::Error>(&*answer)) {
        mdi_.messenger().show(&arama_, QMessageBox::Critical, error->title, error->message);
        showStop(false);
        return;
    }
    if (std::get<SearchOutcome>(*answer).end != SearchOutcome::End::NoWords) {
        // The text is the one read before the run, but the options are read again after it, so a
        // chk_TMK switched on by the one-letter question is stored with the search.
        marks::SearchHistory(mdi_.registry()).record(box, options());
        fillHistoryMenu();
    }
    finishRun(std::get<SearchOutcome>(*answer));
}

// Rebuilds the whole menu from the stored entries, so it is called after each change to the
// history. With no entries the arrow disappears, and with it the way to the menu.
void SearchTab::fillHistoryMenu() {
    mnu_Gecmis->clear();
    const QList<marks::PastSearch> entries = marks::SearchHistory(mdi_.registry()).entries();
    act_Gecmis->setVisible(!entries.isEmpty());
    for (const marks::PastSearch& e : entries) {
        QAction* a = mnu_Gecmis->addAction(marks::SearchHistory::label(e));
        // Chosen, the search comes back into the box with its options; Enter runs it.
        connect(a, &QAction::triggered, this, [this, e] {
            // The menu may have been opened before a run began, and the box must keep its text
            // during one.
            if (arama_.searchRunning) return;
            arama_.txt_Bul->setText(e.text);
            chk_BKD->setChecked(e.options.chk_BKD);
            chk_TMK->setChecked(e.options.chk_TMK);
            // Checking either of these two boxes unchecks the other through its handler. As both
            // are set, an entry with at most one of them on comes back as stored, whatever was
            // checked before.
            chk_HPI->setChecked(e.options.chk_HPI);
            chk_FindWith->setChecked(e.options.chk_FindWith);
            chk_ClearResult->setChecked(e.options.chk_ClearResult);
            arama_.txt_Bul->setFocus();
        });
    }
    mnu_Gecmis->addSeparator();
    QAction* clear = mnu_Gecmis->addAction(u"Geçmişi Temizle"_s);
    clear->setObjectName(u"act_GecmisiTemizle"_s);
    connect(clear, &QAction::triggered, this, [this] {
        marks::SearchHistory(mdi_.registry()).clear();
        fillHistoryMenu();
    });
}

// The menu opens just below the box and at least as wide.
void SearchTab::showHistory() {
    if (arama_.searchRunning || mnu_Gecmis->isVisible()) return;
    QLineEdit* box = arama_.txt_Bul;
    mnu_Gecmis->setMinimumWidth(box->width());
    mnu_Gecmis->popup(box->mapToGlobal(QPoint(0, box->height())));
}

// Only asks for the stop: the run ends later, inside find() or reorder(). Until finishRun()
// unlocks, searchRunning stays true, so a press on the Bul button that is back on view does
// nothing.
void SearchTab::cmdDur_Click() {
    if (session_) session_->requestStop();
    showStop(false);
}

// Reached from the popup and from the main window's signal, so a name siralamaTuru() does not
// accept is turned away here, before the Stop button appears.
void SearchTab::mnu_Sirala_Click(const QString& strSiralaTur) {
    if (arama_.searchRunning || !search::siralamaTuru(strSiralaTur) || !ensureSession()) return;
    showStop(true);
    arama_.repaint();
    cancelled_ = false;
    const auto out =
        session_->reorder(strSiralaTur, arama_.txt_Bul->text(), options(), mdi_.chooserValue());
    if (out) finishRun(*out);
    // Comes after finishRun(), so a status text set there in panel 3 does not stay on view after a
    // re-ordering.
    mdi_.setPanelVisible(3, false);
}

void SearchTab::cmd_KelimeKontOlustur_Click() {
    if (arama_.searchRunning || !mdi_.connection()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<int> rows = search::KelimeKontBuilder::rebuild(*mdi_.connection());
    // Put back before the message, which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!rows)
        mdi_.messenger().show(&arama_, QMessageBox::Critical, u"Özel Kelimeler"_s,
                              rows.error().message);
}

// --- a run ---

search::SearchRunCallbacks SearchTab::callbacks() {
    // The session calls these while find() or reorder() is running. They mostly gather; the tree
    // and the progress bar are touched in showGathered().
    search::SearchRunCallbacks cb;
    cb.clearResults = [this] { SonuclariTemizle(); };
    cb.locked = [this](int run) { lock(run); };
    // The tree, its counts and the progress bar are brought up to date
    // when the event loop is served, not after every topic.
    cb.nodeAdded = [this](const ResultNode& node) {
        // Once the reader has cancelled, the run may still deliver nodes until it sees the stop;
        // they are not kept.
        if (!cancelled_) feed_->add(node);
    };
    cb.nodeTextChanged = [this](const QString& key, const QString& text) {
        feed_->setText(key, text);
    };
    cb.nodeSelected = [this](const QString& key) { feed_->select(key); };
    // Only the latest pair is kept, so steps between two showings cost no drawing.
    cb.progress = [this](int value, int maximum) { progress_ = {value, maximum}; };
    // Stop and the other windows are served a few times a frame.
    cb.yield = [this] { serveDuringRun(); };
    cb.askOneLetter = [this] {
        // After a Cancel the question is not put a second time.
        if (cancelled_) return false;
        const auto button =
            mdi_.messenger().show(&arama_, QMessageBox::Information, search::oneLetterTitle(),
                                  search::oneLetterText(), QMessageBox::Ok | QMessageBox::Cancel);
        if (button == QMessageBox::Ok) {
            // The run learns the answer from the returned true; the box is set as well for what
            // reads it later, such as the hit pages and the history.
            chk_TMK->setChecked(true);
            return true;
        }
        // Cancel stops the search, as the question tells the reader.
        cancelled_ = true;
        // cancelled_ sets this apart from the Stop button, which leaves it false: after Cancel
        // finishRun() removes the run's branch, while a stopped run that ends as Listed keeps its
        // branch.
        session_->requestStop();
        return false;
    };
    return cb;
}

// May be called as often as the run likes, since the pacer lets few calls through. The tree is
// updated before events are served, so its new nodes can be painted in the same pass.
void SearchTab::serveDuringRun() {
    if (!servePacer_.due()) return;
    if (showPacer_.due()) showGathered();
    QCoreApplication::processEvents();
}

void SearchTab::showGathered() {
    // Drops what was gathered before the Cancel but not yet shown.
    if (cancelled_) feed_->dropPending();
    feed_->flush();
    if (progress_.first >= 0) {
        mdi_.setProgress(progress_.first, progress_.second);
        // A negative value marks the progress as shown, so an unchanged bar is not set again.
        progress_.first = -1;
    }
}

// Called by the session when a run begins. What is disabled or shown here is taken back by
// unlock(), so a change in one belongs in the other.
void SearchTab::lock(int /*runNumber*/) {
    servePacer_.reset();
    showPacer_.reset();
    progress_.first = -1;
    mdi_.setProgressLabel(u"Araştırılıyor..."_s);
    mdi_.showProgress(true);
    QTreeWidget* tree = arama_.tvw_Kitaplar_Bul;
    // With sorting on, the tree would move arriving nodes out of the run's order.
    tree->setSortingEnabled(false);
    tree->setEnabled(false);
    Frame1->setEnabled(false);
    tree->setCursor(Qt::ForbiddenCursor);
    Frame1->setCursor(Qt::ForbiddenCursor);
    // From here on, commands arriving through served events return at once.
    arama_.searchRunning = true;
    tree->repaint();
}

// Clears the flag last, when the controls are usable again.
void SearchTab::unlock() {
    mdi_.showProgress(false);
    showStop(false);
    QTreeWidget* tree = arama_.tvw_Kitaplar_Bul;
    tree->unsetCursor();
    Frame1->unsetCursor();
    tree->setEnabled(true);
    Frame1->setEnabled(true);
    arama_.searchRunning = false;
}

// The last nodes are brought in first, so removeRun() finds the complete branch and nothing
// pending turns up after it.
void SearchTab::finishRun(const SearchOutcome& out) {
    showGathered();
    switch (out.end) {
        case SearchOutcome::End::NoWords:
            // Leaves without unlock(), so it relies on a run without words never having reached
            // lock().
            showStop(false);
            return;
        case SearchOutcome::End::Refused:
            mdi_.messenger().show(&arama_, QMessageBox::Critical, out.messageTitle, out.message);
            break;
        case SearchOutcome::End::Failed:
            // The library could not be read: no branch that would pass for
            // the whole result, and the reader is told why.
            removeRun(out.runKey);
            mdi_.setPanelText(3, out.statusText);
            mdi_.setPanelVisible(2, false);
            mdi_.setPanelVisible(3, true);
            // Branches of earlier runs may remain, so this follows what is left in the tree and
            // not how this run ended.
            session_->state().resultList = arama_.tvw_Kitaplar_Bul->topLevelItemCount() > 0;
            mdi_.messenger().show(&arama_, QMessageBox::Critical, out.messageTitle, out.message);
            break;
        case SearchOutcome::End::NothingFound:
        case SearchOutcome::End::Listed:
            // Tested before the kind of outcome, so a cancelled run gives neither a message nor a
            // status text, whatever it had found.
            if (cancelled_) {
                // Stopped at the one-letter question: no branch, the letter goes.
                removeRun(out.runKey);
                removeOneLetterWords();
                session_->state().resultList = arama_.tvw_Kitaplar_Bul->topLevelItemCount() > 0;
                break;
            }
            // A listing reports in panel 2 and keeps its branch; a run that found nothing reports
            // in panel 3 and with a message, and its branch goes.
            if (out.end == SearchOutcome::End::Listed) {
                mdi_.setPanelText(2, out.statusText);
                mdi_.setPanelVisible(2, true);
                break;
            }
            mdi_.setPanelText(3, out.statusText);
            mdi_.setPanelVisible(2, false);
            mdi_.setPanelVisible(3, true);
            mdi_.messenger().show(&arama_, QMessageBox::Information, out.messageTitle, out.message);
            removeRun(out.runKey);
            break;
    }
    // Comes after the messages above, so events served while one is open cannot start another run.
    unlock();
}

// Takes out the run's node with all its descendants; a key that is not in the tree changes
// nothing.
void SearchTab::removeRun(const QString& runKey) {
    feed_->remove(runKey);
}

void SearchTab::SonuclariTemizle() {
    // Also forgets nodes gathered but not yet shown, which would otherwise appear in the emptied
    // tree.
    feed_->clear();
}

// Where cleaning leaves the letters alone, "a ev b su" becomes "ev su". Pieces that clean to
// nothing have size 0 and stay, so double spaces survive.
void SearchTab::removeOneLetterWords() {
    QStringList kept;
    const QStringList pieces = arama_.txt_Bul->text().split(u' ');
    for (const QString& piece : pieces)
        if (text::trimSpaces(search::cleanSearchText(piece)).size() != 1) kept.append(piece);
    arama_.txt_Bul->setText(kept.join(u' '));
}

// --- result tree ---

void SearchTab::tvw_Kitaplar_Bul_NodeClick(QTreeWidgetItem* node) {
    // Both the mouse click and the Enter key come through here, so one test covers them.
    if (!node || arama_.searchRunning) return;
    const HitPageClick::Outcome o =
        click_->NodeClick(HitPageClick::describe(node, &TreeItems::key, &TreeItems::tag));
    // False after a summary, the home page or a failed build, so the node then keeps its image and
    // the bookmarks tab its topic.
    if (o.hitPageShown) {
        // The content window now shows a hit page, which marks no topic.
        if (arama_.bookmarksTab) arama_.bookmarksTab->setOpenTopic(std::nullopt);
        TreeItems::setImage(node, u"Incele");
        if (session_) session_->state().hitCountShown = true;
    }
}

}  // namespace lumora
