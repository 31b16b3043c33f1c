#pragma once

#include <QList>
#include <QRect>
#include <QString>

namespace lumora::ui {

// A screen as a window is placed on it: its name and the part of it windows
// may use (without panels and docks).
struct ScreenArea {
    QString name;
    QRect available;
};

// Where a window kept at `saved` on the screen `screenName` goes now. It goes
// back on that screen when it is still there, else on the screen it overlaps
// most, else on the first one (the primary); it is made no larger than that
// screen's area and moved inside it. Without screens it stays as saved.
QRect placeOnScreens(const QRect& saved, const QString& screenName,
                     const QList<ScreenArea>& screens);

// The application's screens now, the primary one first; the name of the
// screen holding a point (empty off every screen).
QList<ScreenArea> currentScreenAreas();
QString screenNameAt(const QPoint& point);

}  // namespace lumora::ui
