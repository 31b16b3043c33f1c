#include "mainwindow/hitviewnavigator.h"

#include "webview/documentscripts.h"
#include "webview/webview.h"

#include <QAction>

using namespace Qt::StringLiterals;

namespace lumora {

HitViewNavigator::HitViewNavigator(WebView* view, QAction* up, QAction* down)
    : view_(view), up_(up), down_(down) {}

void HitViewNavigator::bind(WebView* view, QAction* up, QAction* down) {
    view_ = view, up_ = up, down_ = down;
    nav_.forget();
}

QList<int> HitViewNavigator::markerOffsets(WebView& view) {
    // The first element of each marker name, as a lookup by name finds it.
    const auto value = view.evaluate(
        u"(function (top) {"
        u" var byName = {}, list = document.querySelectorAll('[name^=\"ggggittt\"]');"
        u" for (var i = 0; i < list.length; i++) {"
        u"  var n = list[i].getAttribute('name'); if (!(n in byName)) byName[n] = list[i]; }"
        u" var out = [];"
        u" for (var k = 0; ; k++) { var e = byName['ggggittt' + k]; if (!e) break;"
        u"  out.push(Math.round(top(e))); }"
        u" return out; })("_s +
        documentscripts::offsetTopFunction() + u')');
    QList<int> offsets;
    if (!value) return offsets;
    for (const QVariant& v : value->toList()) offsets.append(v.toInt());
    return offsets;
}

QList<int> HitViewNavigator::offsets() const {
    return view_ ? markerOffsets(*view_) : QList<int>();
}

// The list's positions are for ordering and stepping; the view scrolls so
// that the hit itself is on view with a few lines above it. A page without
// hits goes to the position as it is.
void HitViewNavigator::scrollToCurrent(int position) {
    if (!view_) return;
    const auto top = nav_.currentHitTop();
    view_->setScrollTop(top ? HitNavigator::scrollFor(*top, view_->height()) : position);
}

void HitViewNavigator::apply(const HitNavigator::Step& step) {
    if (step.scrollTo) scrollToCurrent(*step.scrollTo);
    if (step.upEnabled && up_) up_->setEnabled(*step.upEnabled);
    if (step.downEnabled && down_) down_->setEnabled(*step.downEnabled);
}

void HitViewNavigator::ReOrderPos() {
    nav_.ReOrderPos(offsets());
}

void HitViewNavigator::SetPosZero() {
    apply(nav_.SetPosZero(offsets()));
}

void HitViewNavigator::UpperPos() {
    apply(nav_.UpperPos());
}

void HitViewNavigator::DownerPos() {
    apply(nav_.DownerPos());
}

void HitViewNavigator::firstActivation() {
    apply(nav_.firstActivation(offsets()));
}

void HitViewNavigator::reorderAndScroll() {
    ReOrderPos();
    if (const auto at = nav_.current()) scrollToCurrent(*at);
}

}  // namespace lumora
