/*
 * Makes the summary of one author of a search run and opens it in the content window. OzetAl puts
 * the main window into its busy state, lets OzetBuilder gather the page while callbacks move the
 * bar and let window events through, writes the page to a file and navigates to it. Both the
 * failing and the successful way out call restore and clear OzetStop, the flag through which the
 * stop panel reaches the running build.
 */
#include "ozetshow.h"

#include "frm_icerik.h"
#include "kitaplarmdi.h"
#include "mainprogress.h"
#include "maintoolbar.h"
#include "ozetbuilder.h"
#include "ozetstopper.h"
#include "pagefile.h"
#include "pagepaths.h"
#include "searchtext.h"
#include "trimspaces.h"
#include "webview.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>

using namespace Qt::StringLiterals;

namespace lumora::hitpages {

namespace {

// Window events at most this often while passages are gathered: a stop is
// seen after the passage during which it was pressed, and a long summary
// does not spend its time serving an idle event loop.
constexpr qint64 kYieldEveryMs = 15;
constexpr qint64 kRepaintEveryMs = 50;

}  // namespace

OzetShow::OzetShow(KitaplarMDI& mdi, const search::RunRecords& records,
                   const SearchTabControls& tab)
    : mdi_(mdi), records_(records), tab_(tab) {}

// Undoes the busy state of OzetAl. Its list of keys must match the actions hidden there, or a
// button stays hidden after the summary.
void OzetShow::restore() {
    if (tab_.fraStopper) tab_.fraStopper->hide();
    MainProgress::end(mdi_);
    for (QStringView key :
         {u"buyult", u"kucult", u"Sep1", u"Sep2", u"Sep3", u"Sep4", u"bosluk", u"New"})
        if (QAction* a = mdi_.toolAction(key)) a->setVisible(true);
}

bool OzetShow::OzetAl(int authorIndex, int runNumber) {
    QCoreApplication::processEvents();
    if (tab_.fraStopper) tab_.fraStopper->show();
    mdi_.setCursor(Qt::WaitCursor);

    // Enabled while hidden, because restore changes visibility alone.
    if (QAction* a = mdi_.toolAction(u"New")) a->setEnabled(true), a->setVisible(false);
    for (QStringView key : {u"buyult", u"kucult", u"Sep1", u"Sep2", u"Sep3", u"Sep4", u"bosluk"})
        if (QAction* a = mdi_.toolAction(key)) a->setVisible(false);
    mdi_.Toolbar1->setBoslukWidth(mdi_.mainWidthTwips() - 3800);
    MainProgress::start(mdi_, u"Özetleniyor..."_s);

    QElapsedTimer sinceYield, sincePaint;
    sinceYield.start(), sincePaint.start();
    OzetBuilder::Callbacks cb;
    cb.started = [this](int maximum) { MainProgress::range(mdi_, 1, maximum); };
    cb.steps.stepped = [&] {
        QProgressBar* bar = mdi_.prg_gosterge;
        bar->setValue(std::min(bar->maximum(), bar->value() + 1));
        // Paints directly, since the build holds this thread and an ordinary update would wait for
        // the next yield.
        if (sincePaint.elapsed() >= kRepaintEveryMs) bar->repaint(), sincePaint.restart();
    };
    // The build runs on the window's own thread, so a click on the stop button is handled during
    // it only when events are processed here. The timer restarts afterwards, so the time spent on
    // events does not count towards the next wait.
    cb.steps.yield = [&] {
        if (sinceYield.elapsed() < kYieldEveryMs) return;
        QCoreApplication::processEvents();
        sinceYield.restart();
    };
    cb.steps.stopRequested = [this] { return tab_.fraStopper && tab_.fraStopper->OzetStop; };
    // Reads the controls at each call, as the reader can change them while events run. An empty
    // search box gives 0 and not nullopt, and for 0 OzetColourer::colour colours nothing instead
    // of falling back to whole words.
    cb.phraseLength = [this]() -> std::optional<int> {
        if (!tab_.chk_FindWith || !tab_.chk_FindWith->isChecked() || !tab_.txt_Bul)
            return std::nullopt;
        return int(text::trimSpaces(tab_.txt_Bul->text()).size());
    };

    auto fail = [this](const QString& text, const QString& title = u"Hata"_s) {
        // The message stays; the stop panel, progress pair, hourglass and stop
        // flag do not outlive the failed summary.
        restore();
        if (tab_.fraStopper) tab_.fraStopper->OzetStop = false;
        mdi_.messenger().show(&mdi_, QMessageBox::Critical, title, text);
        return false;
    };
    // Without an open library there is nothing to hand the builder; the reader sees the same
    // message as for a missing run record.
    if (!mdi_.con) return fail(OzetError::missingRun().text());
    OzetBuilder builder(*mdi_.con);
    builder.setCallbacks(cb);
    const auto result = builder.build(records_.find(runNumber), authorIndex);
    if (const auto* error = std::get_if<OzetError>(&result))
        return fail(error->text(), error->title());

    // Summary::stopped is not consulted: the page of a stopped summary is written and shown like a
    // finished one.
    const QString path = pages::pageFilePath(mdi_.programFolder());
    // The number goes in front by hand, to give the same "number-description" form as
    // OzetError::text().
    if (const auto error =
            pages::PageFile::write(path, std::get<OzetBuilder::Summary>(result).page))
        return fail(u"75-"_s + error->message);
    // Left set, the flag would end the next summary after its first passage.
    if (tab_.fraStopper) tab_.fraStopper->OzetStop = false;

    frm_Icerik* c = mdi_.loadContentWindow();
    c->setWindowTitle(u"İçerik Penceresi - ÖZET"_s);
    c->wb_Icerik->navigate(path);
    restore();
    return true;
}

}  // namespace lumora::hitpages
