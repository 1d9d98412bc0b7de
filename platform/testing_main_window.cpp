// The test driver's hands on the main window: mouse on the client area, the
// wheel, the menu bar and its popups, Alt keys and the close box.
#include "platform/testing.h"
#include "platform/testing_support.h"
#include "platform/window_state.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

namespace {

// Drives a main window for tests along two paths. Clicks and keys go through the window system,
// where Qt itself blocks them while a modal dialog is open, so here they need only a live client
// area. Wheel, scroll and close requests go straight to the widgets and must first pass
// TakesInput. Choosing a menu item runs the event loop between its two clicks, since the popup has
// to be open before the item can be hit.
bool HasClient(const Window* window) {
    return window && window->kind == Window::Kind::Main && !window->destroyed && window->client;
}

// While a modal dialog is open the main window takes no input. (Events that
// go through the window system are blocked by Qt itself; these are not.)
bool TakesInput(const Window* window) {
    if (!HasClient(window))
        return false;
    // A dialog that has ended no longer counts, even while it is still in the list.
    for (const Window* dialog : Platform().openDialogs)
        if (!dialog->ended)
            return false;
    return true;
}

// Looks only at the direct items of each title's menu, and the first match wins. popup is written
// only on a match. An item without data reads as 0.
QAction* FindCommand(QMenuBar* bar, int command, QAction** popup) {
    for (QAction* title : bar->actions()) {
        if (!title->menu())
            continue;
        for (QAction* item : title->menu()->actions()) {
            if (item->data().toInt() == command) {
                *popup = title;
                return item;
            }
        }
    }
    return nullptr;
}

// Null when no popup is open, and also when the active popup is not a menu.
QMenu* OpenPopup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

void TestMouseDown(Window* window, int x, int y) {
    if (HasClient(window))
        PressMouseAt(window->client, QPoint(x, y));
}

void TestMouseUp(Window* window, int x, int y) {
    if (HasClient(window))
        ReleaseMouseAt(window->client, QPoint(x, y));
}

// Each half checks the window again, so a press that destroys it leaves the release without
// effect.
void TestClickClient(Window* window, int x, int y) {
    TestMouseDown(window, x, y);
    TestMouseUp(window, x, y);
}

void TestWheel(Window* window, int delta) {
    if (!TakesInput(window))
        return;
    QWidget* client = window->client;
    QPointF at(client->width() / 2.0, client->height() / 2.0);
    // The wheel turns at the middle of the client area. Only the vertical angle is set, in eighths
    // of a degree: a delta of 120 is 15 degrees, one notch of a usual wheel.
    QWheelEvent event(at, client->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::sendEvent(client, &event);
}

void TestChooseMenu(Window* window, int command) {
    if (!HasClient(window) || !window->menuBar)
        return;
    QMenuBar* bar = window->menuBar;
    QAction* title = nullptr;
    QAction* item = FindCommand(bar, command, &title);
    if (!item) {
        RecordTestFailure("no menu item gives command " + std::to_string(command));
        return;
    }
    ClickAt(bar, bar->actionGeometry(title).center());
    TestProcessEvents();
    QMenu* popup = OpenPopup();
    // The item's position is valid only inside its own menu, so with another popup open the second
    // click would hit something else.
    if (!popup || popup != title->menu()) {
        RecordTestFailure("the menu of command " + std::to_string(command) + " did not open");
        // A popup left open would catch the input of later steps.
        TestCloseMenus(window);
        return;
    }
    ClickAt(popup, popup->actionGeometry(item).center());
    // The command arrives once the menu has closed.
    TestProcessEvents();
}

// Asking also closes the menu, so a second call in a row gives an empty string.
std::string TestOpenMenuTitle(Window* window) {
    (void)window;
    QMenu* popup = OpenPopup();
    std::string title = popup ? popup->title().toLatin1().toStdString() : std::string();
    TestCloseMenus(window);
    return title;
}

void TestCloseMenus(Window*) {
    // Closing one popup can leave another active, hence the loop. The limit of ten keeps a popup
    // that refuses to close from hanging the test.
    for (int i = 0; i < 10 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
    TestProcessEvents();
}

void TestAltKey(Window* window, char key) {
    if (HasClient(window))
        TypeCharacter(window->widget, key, Qt::AltModifier);
}

void TestCloseBox(Window* window) {
    // A dialog without a caption has no close box, so the request is ignored there.
    bool captionedDialog = window && window->kind == Window::Kind::Dialog && !window->ended &&
                           IsOpenDialog(window) && window->dialogTemplate->caption;
    if (captionedDialog || TakesInput(window))
        window->widget->close();
}

void TestAltF4(Window* window) {
    if (HasClient(window))
        PressKeyAt(window->widget, Qt::Key_F4, Qt::AltModifier);
}

void TestScroll(Window* window, unsigned request, int thumbPosition) {
    if (!TakesInput(window) || !window->scrollBar)
        return;
    // The scroll bar's own actions for the requests its arrows and trough make.
    static const QAbstractSlider::SliderAction actions[] = {
        QAbstractSlider::SliderSingleStepSub, QAbstractSlider::SliderSingleStepAdd,
        QAbstractSlider::SliderPageStepSub,   QAbstractSlider::SliderPageStepAdd,
        QAbstractSlider::SliderNoAction,      QAbstractSlider::SliderNoAction,
        QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum};
    // Requests 0 to 3, 6 and 7 act through the scroll bar and ignore thumbPosition. 4, 5 and
    // anything above 7 go to the window directly: request 5 with thumbPosition 40 passes both on
    // unchanged.
    if (request < 8 && actions[request] != QAbstractSlider::SliderNoAction)
        window->scrollBar->triggerAction(actions[request]);
    else
        SendScrollRequest(window, request, thumbPosition);
}

TestScrollBar TestScrollBarState(Window* window) {
    if (!window || !window->scrollBar)
        return {0, 0, 0, 0, false, false};
    // The numbers come from the layer's own record, the two flags from the widget itself.
    const ScrollState& s = window->scroll;
    return {s.min,
            s.max,
            s.page,
            s.position,
            window->scrollBar->isEnabled(),
            window->scrollBar->isVisible()};
}
