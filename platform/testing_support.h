// Pieces the test driver's files share: real input (mouse clicks, key
// presses and typed characters delivered through the window system to a
// widget's window, as a user's would be) and the record of failures.
#pragma once

#include <QPoint>
#include <QSize>
#include <Qt>

#include <string>

class QFont;
class QString;
class QWidget;

// Mouse press, release or both at pos, in the widget's coordinates.
void PressMouseAt(QWidget* widget, QPoint pos);
void ReleaseMouseAt(QWidget* widget, QPoint pos);
void ClickAt(QWidget* widget, QPoint pos);
// A right-button click (press and release) at pos.
void RightClickAt(QWidget* widget, QPoint pos);
// One key pressed and released in the widget's window (to its focus widget).
void PressKeyAt(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers);
// A printable 8-bit character typed into the widget's window.
void TypeCharacter(QWidget* widget, char c, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The Qt key of a virtual key code.
Qt::Key QtKey(int virtualKey);

// Adds a failure for TestTakeFailures.
void RecordTestFailure(const std::string& text);

// The room text takes in lines of the given width, broken only between
// words, as a label wraps it (wider than the width for a word wider).
QSize LaidOutSize(const QString& text, const QFont& font, int width);
// Whether a label shows the whole of text: the same characters, line
// breaks aside.
bool ShowsWholeText(const QString& shown, const QString& text);

// The file dialogs that show themselves: the next one queued to (the driver
// then lets it), and the hook that runs their scripts.
void QueueFileDialogShowingItself();
void InstallFileDialogHooks();
