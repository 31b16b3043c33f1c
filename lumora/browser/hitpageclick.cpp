/*
 * Turns a click on a node of the result tree into what the content window shows: a topic's hit
 * page, an author's summary or the home page. The node is first copied into a plain ClickedNode;
 * HitNodeAction then decides from that copy, the listing order and the running flag, and only
 * after that does the main window change. For a topic the page file is built, then loaded, and the
 * toolbar is set from the loaded page. What the caller has to do afterwards comes back in the
 * Outcome.
 */
#include "browser/hitpageclick.h"

#include "browser/ozetshow.h"
#include "hitpages/hitpagebuilder.h"
#include "hitpages/hitwords.h"
#include "mainwindow/frm_icerik.h"
#include "mainwindow/kitaplarmdi.h"
#include "pages/pagepaths.h"
#include "webview/webview.h"

#include <QAbstractButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace lumora {

using namespace hitpages;

namespace {

// False also when the box no longer exists, since the QPointer is null by then.
bool checked(const QPointer<QAbstractButton>& box) {
    return box && box->isChecked();
}

void showKeys(KitaplarMDI& mdi, std::initializer_list<QStringView> keys, bool visible) {
    for (QStringView key : keys) mdi.setToolVisible(key, visible);
}

void enableKeys(KitaplarMDI& mdi, std::initializer_list<QStringView> keys, bool enabled) {
    for (QStringView key : keys) mdi.setToolEnabled(key, enabled);
}

}  // namespace

// Keeps references to the main window and the run records, so both must outlive this object; the
// controls become its own copy.
HitPageClick::HitPageClick(KitaplarMDI& mdi, const search::RunRecords& records,
                           SearchTabControls tab)
    : mdi_(mdi), records_(records), tab_(std::move(tab)) {}

// For A > B > C with C clicked, parentKey is B's key, while grandparentTag and runTag are both A's
// tag. A top-level node has its own tag as runTag, and its parent fields keep their defaults, as
// do all fields for a null node.
ClickedNode HitPageClick::describe(const QTreeWidgetItem* node, const NodeField& key,
                                   const NodeField& tag) {
    ClickedNode n;
    if (!node) return n;
    n.key = key(node);
    n.text = node->text(0);
    n.tag = tag(node);
    const QTreeWidgetItem* parent = node->parent();
    n.hasParent = parent != nullptr;
    if (parent) {
        n.parentKey = key(parent);
        if (parent->parent()) n.grandparentTag = tag(parent->parent());
    }
    const QTreeWidgetItem* top = node;
    while (top->parent()) top = top->parent();
    n.runTag = tag(top);
    const QTreeWidget* tree = node->treeWidget();
    n.isFirstNode = tree && tree->topLevelItemCount() > 0 && tree->topLevelItem(0) == node;
    return n;
}

void HitPageClick::showHome() {
    frm_Icerik* c = mdi_.loadContentWindow();
    c->showTopicView(false);
    c->wb_Icerik2->show();
}

HitPageClick::Outcome HitPageClick::NodeClick(const ClickedNode& node) {
    Outcome out;
    const auto order = tab_.order ? tab_.order() : search::SearchOrder::Kitap;
    const HitNodeAction action =
        HitNodeAction::of(node, order, tab_.searchRunning && tab_.searchRunning());
    // Leaves before the first change to the main window, so such a click keeps the open topic and
    // its commands.
    if (action.kind == HitNodeAction::Kind::Nothing) return out;

    mdi_.clearOpenTopic();
    mdi_.hidePageCommands();
    mdi_.setFontSize(16);
    // Null when the run is not among the records; the word list is then empty and the mode 1.
    const search::RunRecord* run = records_.find(action.runNumber);

    switch (action.kind) {
        case HitNodeAction::Kind::Summary: {
            // OzetAl() shows its own error messages, so its result is not read, and the default
            // Outcome leaves the clicked node unmarked.
            OzetShow(mdi_, records_, tab_).OzetAl(action.authorIndex, action.runNumber);
            mdi_.loadContentWindow()->showTopicView(true);
            return out;
        }
        case HitNodeAction::Kind::Home:
            showHome();
            return out;
        default:
            break;
    }

    enableKeys(mdi_, {u"New", u"Up", u"Down"}, true);
    showKeys(mdi_, {u"buyult", u"kucult", u"Sep1", u"Sep2", u"Sep3", u"Sep4", u"bosluk"}, true);
    // In twips: a main window 15000 wide gives bosluk 10410 here, and 10400 when finish() sets it
    // again.
    mdi_.setBoslukWidth(mdi_.mainWidthTwips() - 4590);

    const QStringList words = run ? HitWords::prepare(*run, checked(tab_.chk_HPI)) : QStringList();
    // Ended by endBusy() in finish() or in the branch for an unreadable library; a new way out
    // below needs it too.
    mdi_.beginBusy(mdi_.progressLabel());

    frm_Icerik* c = mdi_.loadContentWindow();
    c->show();
    c->repaint();
    c->showTopicView(true);
    c->wb_Icerik->setFocus();

    // Another kind of action builds nothing here, yet finish() still loads the page file as it
    // stands.
    if (action.kind == HitNodeAction::Kind::TopicPage)
        buildTopicPage(action.konuId, words, run ? run->comparisonMode : 1, out);
    else
        c->setWindowTitle(u"İçerik Penceresi"_s);
    if (out.libraryUnreadable) {
        // No page of another topic left on view as if it were this one's.
        mdi_.endBusy();
        mdi_.hidePageCommands();
        showHome();
        return out;
    }
    finish();
    return out;
}

void HitPageClick::buildTopicPage(qint64 konuId, const QStringList& words, int mode, Outcome& out) {
    if (!mdi_.connection()) return;
    HitPageBuilder builder(*mdi_.connection(), mdi_.programFolder());
    builder.setProgress({[this](const QString& label, int maximum) {
                             // A new label keeps the bar's value and changes its maximum; the
                             // second callback sets both.
                             mdi_.setProgress(mdi_.progressValue(), maximum);
                             mdi_.setProgressLabel(label);
                         },
                         [this](int value, int maximum) { mdi_.setProgress(value, maximum); }});
    const Result<HitPage> page = builder.write(konuId, words, mode, checked(tab_.chk_TMK));
    if (!page) {
        // The old page file stays whole; say why the page does not change:
        // the library could not be read, or the page file not written.
        mdi_.messenger().show(&mdi_, QMessageBox::Critical,
                              page.error().dbCode ? u"Okuma Hatası"_s : u"Yazma Hatası"_s,
                              page.error().message);
        mdi_.loadContentWindow()->setWindowTitle(u"İçerik Penceresi"_s);
        // The same test as for the title above: a failed write has dbCode 0, and the click then
        // goes on with the old page file.
        out.libraryUnreadable = page.error().dbCode != 0;
        return;
    }
    mdi_.loadContentWindow()->setWindowTitle(page->caption);
    out.hitPageShown = true;
    out.hitCount = page->hitCount;
    mdi_.setPanelText(3, page->statusText());
    mdi_.setPanelVisible(3, true);
}

void HitPageClick::finish() {
    mdi_.endBusy();
    // The window can be closed during waitForLoad(); the QPointer then turns null, where a plain
    // pointer would dangle.
    QPointer<frm_Icerik> c = mdi_.loadContentWindow();
    if (forgetHitPositions) forgetHitPositions();
    c->wb_Icerik->navigate(pages::pageFilePath(mdi_.programFolder()));
    c->wb_Icerik->waitForLoad(WebView::loadWaitMs);
    if (!c) return;  // closed while loading

    enableKeys(mdi_, {u"Down"}, true);
    enableKeys(mdi_, {u"Up"}, false);
    showKeys(mdi_,
             {u"New", u"Up", u"Down", u"buyult", u"kucult", u"Sep1", u"Sep2", u"Sep3", u"Sep4",
              u"bosluk"},
             true);
    mdi_.setBoslukWidth(mdi_.mainWidthTwips() - 4600);
    mdi_.SetPosZero();
    // Without an offset for the element ggggittt0, Down goes off as well and both step keys are
    // disabled. This asks the loaded page, so it must come after waitForLoad().
    if (!c->wb_Icerik->elementOffsetTop(u"ggggittt0"_s)) enableKeys(mdi_, {u"Down"}, false);
}

}  // namespace lumora
