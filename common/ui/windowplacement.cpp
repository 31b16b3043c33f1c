/*
 * Fits a saved window rectangle onto one of the given screens. placeOnScreens prefers the named
 * screen, then the one with the largest overlap, then the first in the list, which
 * currentScreenAreas fills with the primary screen when there is one.
 */
#include "ui/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace lumora::ui {

namespace {
qint64 overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}
}  // namespace

QRect placeOnScreens(const QRect& saved, const QString& screenName,
                     const QList<ScreenArea>& screens) {
    if (screens.isEmpty() || saved.isEmpty()) return saved;
    const ScreenArea* target = nullptr;
    if (!screenName.isEmpty()) {
        for (const ScreenArea& s : screens)
            if (s.name == screenName) target = &s;
    }
    if (!target) {
        qint64 best = 0;
        for (const ScreenArea& s : screens) {
            // Strictly greater, so of equal overlaps the earlier screen wins.
            if (const qint64 o = overlap(saved, s.available); o > best) {
                best = o;
                target = &s;
            }
        }
    }
    if (!target) target = &screens.first();

    const QRect area = target->available;
    const int w = std::min(saved.width(), area.width());
    const int h = std::min(saved.height(), area.height());
    // The width was limited first, so the upper bound cannot fall below the lower. On an area from
    // 0 to 1920, an 800 wide window saved at 1500 moves to 1120.
    const int x = std::clamp(saved.x(), area.left(), area.left() + area.width() - w);
    const int y = std::clamp(saved.y(), area.top(), area.top() + area.height() - h);
    return QRect(x, y, w, h);
}

QList<ScreenArea> currentScreenAreas() {
    QList<ScreenArea> areas;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) areas.append({primary->name(), primary->availableGeometry()});
    for (QScreen* s : QGuiApplication::screens())
        if (s != primary) areas.append({s->name(), s->availableGeometry()});
    return areas;
}

QString screenNameAt(const QPoint& point) {
    const QScreen* s = QGuiApplication::screenAt(point);
    // A point outside all screens gives an empty name, which placeOnScreens treats as no
    // preference.
    return s ? s->name() : QString();
}

}  // namespace lumora::ui
