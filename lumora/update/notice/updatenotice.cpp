#include "update/notice/updatenotice.h"

#include "mainwindow/frm_icerik.h"
#include "mainwindow/kitaplarmdi.h"
#include "update/versionchecker.h"
#include "webview/webview.h"

#include <QTimer>
#include <memory>

namespace lumora {

UpdateNotice::UpdateNotice(KitaplarMDI& mdi)
    : QObject(&mdi),
      mdi_(mdi),
      checker_(new update::VersionChecker(update::UpdateSettings::fromRegistry(mdi.registry()),
                                          mdi.versionTimer(), nullptr, this)) {
    connect(checker_, &update::VersionChecker::newerVersionFound, this, &UpdateNotice::announce);
}

UpdateNotice::~UpdateNotice() = default;

void UpdateNotice::announce(const QString& title, const QString& message, const QUrl& installer) {
    if (mdi_.isUnloaded()) return;
    mdi_.messenger().show(&mdi_, QMessageBox::Information, title, message);
    if (mdi_.isUnloaded()) return;
    // The download is offered in the content window's home view.
    if (frm_Icerik* content = mdi_.contentWindow()) {
        content->wb_Icerik2->navigate(installer.toString());
        return;
    }
    // A content window the reader closed is opened again on its home page;
    // the offer follows once that page is on view.
    frm_Icerik* content = mdi_.loadContentWindow();
    if (!content) return;
    WebView* home = content->wb_Icerik2;
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(home, &WebView::readyStateChanged, home,
                    [once, home, address = installer.toString()](WebView::ReadyState state) {
                        if (state == WebView::Loading) return;
                        QObject::disconnect(*once);
                        home->navigate(address);
                    });
}

}  // namespace lumora
