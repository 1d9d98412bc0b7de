// The screen's available area (without panels and docks) and keeping a
// window's frame inside it.
#include "platform/window_state.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

QRect AvailableArea(const QWidget* widget) {
    QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect KeepInside(const QRect& frame, const QRect& area) {
    int width = std::min(frame.width(), area.width());
    int height = std::min(frame.height(), area.height());
    int x = std::clamp(frame.x(), area.left(), area.left() + area.width() - width);
    int y = std::clamp(frame.y(), area.top(), area.top() + area.height() - height);
    return QRect(x, y, width, height);
}
