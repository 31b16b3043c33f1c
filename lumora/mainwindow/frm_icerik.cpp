#include "mainwindow/frm_icerik.h"

#include "mainwindow/mainlayout.h"
#include "pages/pagepaths.h"
#include "ui/twips.h"
#include "webview/webview.h"

#include <QContextMenuEvent>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace lumora {

frm_Icerik::frm_Icerik(const QString& programFolder, QWidget* parent)
    : QWidget(parent), folder_(programFolder) {
    setObjectName(u"frm_Icerik"_s);
    setWindowTitle(u"İçerik Penceresi"_s);
    wb_Icerik2 = new WebView(programFolder, this);
    wb_Icerik2->setObjectName(u"wb_Icerik2"_s);
    wb_Icerik = new WebView(programFolder, this);
    wb_Icerik->setObjectName(u"wb_Icerik"_s);
    wb_Icerik->raise();
    wb_Icerik->hide();
    // The topic view's first page costs its engine most (about a second for
    // a long hit page): an empty page, loaded while the view is hidden, lets
    // the engine make ready before the reader's first click.
    wb_Icerik->navigate(u"about:blank"_s);
    connect(wb_Icerik, &WebView::focusReceived, this, &frm_Icerik::topicViewFocused);
}

void frm_Icerik::layoutViews(int contentWidthTwips, int contentHeightTwips) {
    const double dpi = logicalDpiX();
    const ui::TwipRect r = ui::contentViews(contentWidthTwips, contentHeightTwips);
    QRect px(ui::twipsToPixels(r.left, dpi), ui::twipsToPixels(r.top, dpi),
             std::max(0, ui::twipsToPixels(r.width, dpi)),
             std::max(0, ui::twipsToPixels(r.height, dpi)));
    // The frame of this platform may be thicker than the one the offsets
    // were made for: never let a view's scroll bar fall outside the window.
    px.setWidth(std::min(px.width(), width() - px.left()));
    px.setHeight(std::min(px.height(), height() - px.top()));
    wb_Icerik->setGeometry(px);
    wb_Icerik2->setGeometry(px);
}

void frm_Icerik::showTopicView(bool visible) {
    wb_Icerik->setVisible(visible);
    if (visible) wb_Icerik->raise();
}

bool frm_Icerik::topicViewShown() const {
    // isHidden() asks about the view itself; isVisible() would also be false while the window
    // around it is not shown.
    return !wb_Icerik->isHidden();
}

void frm_Icerik::navigateHome() {
    wb_Icerik2->navigate(pages::homePagePath(folder_));
}

void frm_Icerik::contextMenuEvent(QContextMenuEvent* event) {
    emit popupRequested(event->globalPos());
}

}  // namespace lumora
