// Real input for the test driver, through QTest's window-system events so
// that shortcuts, modality, popups and focus routing apply as for a user.
#include "platform/platform.h"
#include "platform/testing_support.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

QWindow* WindowOf(QWidget* widget, QPoint& pos) {
    QWidget* top = widget->window();
    pos = widget->mapTo(top, pos);
    return top->windowHandle();
}

} // namespace

void PressMouseAt(QWidget* widget, QPoint pos) {
    if (QWindow* window = WindowOf(widget, pos))
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, pos);
}

void ReleaseMouseAt(QWidget* widget, QPoint pos) {
    if (QWindow* window = WindowOf(widget, pos))
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, pos);
}

void ClickAt(QWidget* widget, QPoint pos) {
    if (QWindow* window = WindowOf(widget, pos))
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, pos);
}

void PressKeyAt(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QPoint unused;
    if (QWindow* window = WindowOf(widget, unused))
        QTest::keyClick(window, key, modifiers);
}

void TypeCharacter(QWidget* widget, char c, Qt::KeyboardModifiers modifiers) {
    QPoint unused;
    QWindow* window = WindowOf(widget, unused);
    if (!window)
        return;
    QChar ch(static_cast<unsigned char>(c));
    auto key = static_cast<Qt::Key>(ch.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Click, window, key, QString(ch), modifiers);
}

Qt::Key QtKey(int virtualKey) {
    switch (virtualKey) {
    case VK_BACK:
        return Qt::Key_Backspace;
    case VK_TAB:
        return Qt::Key_Tab;
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    case VK_DELETE:
        return Qt::Key_Delete;
    case 32:
        return Qt::Key_Space;
    case 33:
        return Qt::Key_PageUp;
    case 34:
        return Qt::Key_PageDown;
    case 35:
        return Qt::Key_End;
    case 36:
        return Qt::Key_Home;
    case 37:
        return Qt::Key_Left;
    case 38:
        return Qt::Key_Up;
    case 39:
        return Qt::Key_Right;
    case 40:
        return Qt::Key_Down;
    default:
        return static_cast<Qt::Key>(virtualKey); // letters and digits
    }
}
