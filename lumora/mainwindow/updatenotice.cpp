/*
 * Connects the version checker to the main window's timer and to the user. The main window owns
 * this object, which owns the checker, so all go together.
 */
#include "updatenotice.h"

#include "frm_icerik.h"
#include "kitaplarmdi.h"
#include "versionchecker.h"
#include "webview.h"

#include <QTimer>

namespace lumora {

UpdateNotice::UpdateNotice(KitaplarMDI& mdi)
    : QObject(&mdi),
      mdi_(mdi),
      checker_(new update::VersionChecker(update::UpdateSettings::fromRegistry(mdi.registry()),
                                          mdi.tmrVersion, nullptr, this)) {
    // The checker decides when the timer ticks again.
    mdi.GetXMLCheckVers = nullptr;
    connect(checker_, &update::VersionChecker::newerVersionFound, this, &UpdateNotice::announce);
}

UpdateNotice::~UpdateNotice() = default;

void UpdateNotice::announce(const QString& title, const QString& message, const QUrl& installer) {
    // A check may finish after the main window has unloaded; no box is opened then.
    if (mdi_.isUnloaded()) return;
    mdi_.messenger().show(&mdi_, QMessageBox::Information, title, message);
    // Reached once the message is answered; without a content window the message is all that
    // happens.
    if (frm_Icerik* content = mdi_.contentWindow())
        content->wb_Icerik2->navigate(installer.toString());
}

}  // namespace lumora
