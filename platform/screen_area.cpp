// The screen's available area (without panels and docks), keeping a
// window's frame inside it, and the scale factor held so that the main
// window fits the screen.
#include "platform/window_state.h"

#include <QGuiApplication>
#include <QScreen>
// The one way to change the scale factor once the application runs.
#include <QtGui/private/qhighdpiscaling_p.h>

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

// The device pixel ratio of a screen is Qt's own factor for it (from its
// DPI) times the global factor (QT_SCALE_FACTOR). The global factor is the
// one that can be changed; the screen's own one shows with it at 1.
static qreal OwnFactor(const QScreen* screen) {
    QHighDpiScaling::setGlobalFactor(1);
    return screen->devicePixelRatio();
}

void KeepAskedScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    qreal asked = screen->devicePixelRatio();
    Platform().askedScale = asked / OwnFactor(screen);
    QHighDpiScaling::setGlobalFactor(Platform().askedScale);
}

void FitScaleToWindow(const QRect& frame) {
    const QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen || frame.isEmpty())
        return;
    qreal own = OwnFactor(screen);
    qreal scale = Platform().askedScale * own;
    if (scale > 1) {
        // The available area in pixels of the screen's own factor.
        QSize room = screen->availableGeometry().size();
        qreal fits = own * std::min(qreal(room.width()) / frame.width(),
                                    qreal(room.height()) / frame.height());
        scale = std::max(qreal(1), std::min(scale, fits));
    }
    QHighDpiScaling::setGlobalFactor(scale / own);
}
