// The main window's vertical scroll bar: range, page and position as the
// program sets them, and the user's scroll actions delivered as WM_VSCROLL.
#include "platform/window_state.h"

#include <QScrollBar>

#include <algorithm>

namespace {

unsigned ScrollRequest(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    case QAbstractSlider::SliderMove:
        return SB_THUMBTRACK;
    default:
        return SB_ENDSCROLL;
    }
}

} // namespace

QScrollBar* BuildScrollBar(Window* window, QWidget* parent) {
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setRange(0, 0);
    bar->setEnabled(false);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [window, bar](int action) {
        if (action == QAbstractSlider::SliderNoAction)
            return;
        unsigned request = ScrollRequest(action);
        SendScrollRequest(window, request, request == SB_THUMBTRACK ? bar->sliderPosition() : 0);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [window, bar] {
        SendScrollRequest(window, SB_THUMBPOSITION, bar->sliderPosition());
        SendScrollRequest(window, SB_ENDSCROLL, 0);
    });
    return bar;
}

void SetScrollInfo(Window* window, int min, int max, int page, int position) {
    if (!window || window->kind != Window::Kind::Main)
        return;
    if (max < min)
        max = min;
    page = std::clamp(page, 0, max - min + 1);
    int top = std::max(min, max - std::max(page - 1, 0));
    window->scroll = {min, max, page, std::clamp(position, min, top)};
    if (QScrollBar* bar = window->scrollBar) {
        QSignalBlocker block(bar);
        bar->setRange(min, top);
        bar->setPageStep(std::max(page, 1));
        bar->setSingleStep(1);
        bar->setValue(window->scroll.position);
        // Shown but disabled while the whole range fits in one page.
        bar->setEnabled(top > min);
    }
}

void SendScrollRequest(Window* window, unsigned request, int thumbPosition) {
    if (!window || window->destroyed)
        return;
    SendMessage(window, WM_VSCROLL, MakeWParam(request, static_cast<unsigned>(thumbPosition)), 0);
    // The procedure answers with SetScrollInfo; the bar shows what it set
    // (except while the thumb is dragged, where it follows the mouse).
    if (window->scrollBar && request != SB_THUMBTRACK)
        window->scrollBar->setSliderPosition(window->scroll.position);
}
