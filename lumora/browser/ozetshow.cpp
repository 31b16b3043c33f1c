/*
 * Builds an author's summary within one call while the window stays responsive. OzetAl() hides the
 * page tools and shows the stop panel, then OzetBuilder works and calls back for progress, for
 * serving events and for the stop flag. The finished page goes to the page file, and the topic
 * view loads it from there. Success and failure both pass through restore() and clear the stop
 * flag.
 */
#include "browser/ozetshow.h"

#include "browser/ozetstopper.h"
#include "hitpages/ozetbuilder.h"
#include "mainwindow/frm_icerik.h"
#include "mainwindow/kitaplarmdi.h"
#include "pages/pagefile.h"
#include "pages/pagepaths.h"
#include "search/searchtext.h"
#include "text/trimspaces.h"
#include "webview/webview.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace lumora {

using namespace hitpages;

namespace {

// Window events at most this often while passages are gathered: a stop is
// seen after the passage during which it was pressed, and a long summary
// does not spend its time serving an idle event loop.
constexpr qint64 kYieldEveryMs = 15;
// Steps in between still count; they are passed to stepProgress() without drawing.
constexpr qint64 kRepaintEveryMs = 50;

}  // namespace

// Holds the controls by reference too, so it must not outlive the caller's SearchTabControls.
OzetShow::OzetShow(KitaplarMDI& mdi, const search::RunRecords& records,
                   const SearchTabControls& tab)
    : mdi_(mdi), records_(records), tab_(tab) {}

// The counterpart of the hiding and beginBusy() at the start of OzetAl().
void OzetShow::restore() {
    if (tab_.fraStopper) tab_.fraStopper->hide();
    mdi_.endBusy();
    for (QStringView key :
         {u"buyult", u"kucult", u"Sep1", u"Sep2", u"Sep3", u"Sep4", u"bosluk", u"New"})
        mdi_.setToolVisible(key, true);
}

bool OzetShow::OzetAl(int authorIndex, int runNumber) {
    QCoreApplication::processEvents();
    if (tab_.fraStopper) tab_.fraStopper->show();
    mdi_.setCursor(Qt::WaitCursor);

    mdi_.setToolEnabled(u"New", true);
    mdi_.setToolVisible(u"New", false);
    for (QStringView key : {u"buyult", u"kucult", u"Sep1", u"Sep2", u"Sep3", u"Sep4", u"bosluk"})
        mdi_.setToolVisible(key, false);
    mdi_.setBoslukWidth(mdi_.mainWidthTwips() - 3800);
    mdi_.beginBusy(u"Özetleniyor..."_s);

    QElapsedTimer sinceYield, sincePaint;
    sinceYield.start(), sincePaint.start();
    OzetBuilder::Callbacks cb;
    cb.started = [this](int maximum) { mdi_.setProgress(1, maximum); };
    // The callbacks use the local timers by reference, which holds because build() finishes before
    // OzetAl() returns. With steps 10 ms apart, the fifth and the tenth are drawn.
    cb.steps.stepped = [&] {
        const bool draw = sincePaint.elapsed() >= kRepaintEveryMs;
        mdi_.stepProgress(draw);
        if (draw) sincePaint.restart();
    };
    // Serving events here is what lets a click on the stop button arrive during build().
    cb.steps.yield = [&] {
        if (sinceYield.elapsed() < kYieldEveryMs) return;
        QCoreApplication::processEvents();
        sinceYield.restart();
    };
    cb.steps.stopRequested = [this] { return tab_.fraStopper && tab_.fraStopper->OzetStop; };
    // Gives a length only while the whole-phrase box is checked, counted after trimSpaces(); the
    // controls are read at the moment of the call.
    cb.phraseLength = [this]() -> std::optional<int> {
        if (!tab_.chk_FindWith || !tab_.chk_FindWith->isChecked() || !tab_.txt_Bul)
            return std::nullopt;
        return int(text::trimSpaces(tab_.txt_Bul->text()).size());
    };

    // Returns false, so that a failing step can return its call directly.
    auto fail = [this](const QString& text, const QString& title = u"Hata"_s) {
        // The message stays; the stop panel, progress pair, hourglass and stop
        // flag do not outlive the failed summary.
        restore();
        if (tab_.fraStopper) tab_.fraStopper->OzetStop = false;
        mdi_.messenger().show(&mdi_, QMessageBox::Critical, title, text);
        return false;
    };
    if (!mdi_.connection()) return fail(OzetError::missingRun().text());
    OzetBuilder builder(*mdi_.connection());
    builder.setCallbacks(cb);
    const auto result = builder.build(records_.find(runNumber), authorIndex);
    if (const auto* error = std::get_if<OzetError>(&result))
        return fail(error->text(), error->title());

    const QString path = pages::pageFilePath(mdi_.programFolder());
    // The file must be written before navigate(), because the view is given only its path. A value
    // returned by write() means failure.
    if (const auto error =
            pages::PageFile::write(path, std::get<OzetBuilder::Summary>(result).page))
        return fail(u"75-"_s + error->message);
    // A stop pressed during this summary must not end the next one at its first test.
    if (tab_.fraStopper) tab_.fraStopper->OzetStop = false;

    frm_Icerik* c = mdi_.loadContentWindow();
    c->setWindowTitle(u"İçerik Penceresi - ÖZET"_s);
    c->wb_Icerik->navigate(path);
    restore();
    return true;
}

}  // namespace lumora
