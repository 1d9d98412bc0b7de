// Real input for the test driver, through QTest's window-system events so
// that shortcuts, modality, popups and focus routing apply as for a user.
#include "platform/key_codes.h"
#include "platform/testing_support.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

// Sends input to a top-level window instead of a widget, so that Qt picks the receiver: by
// position for the mouse, by focus for keys. WindowOf rewrites pos from the widget's coordinates
// to the window's. Its handle is null until the native window exists, and the input is then
// dropped without a recorded failure.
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

void RightClickAt(QWidget* widget, QPoint pos) {
    if (QWindow* window = WindowOf(widget, pos))
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, pos);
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
    // Through unsigned char, a byte such as 0xE9 becomes U+00E9 and not a negative value.
    QChar ch(static_cast<unsigned char>(c));
    // Qt numbers letter keys by their capitals: 'a' is sent as key 0x41 with the text "a".
    auto key = static_cast<Qt::Key>(ch.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Click, window, key, QString(ch), modifiers);
}

Qt::Key QtKey(int virtualKey) {
    return static_cast<Qt::Key>(QtKeyOf(virtualKey));
}
