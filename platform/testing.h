// The test driver: runs the real windows and dialogs (normally on Qt's
// offscreen platform) and acts on them as a user would, with real key and
// mouse events, then reads back what they show. Linked only into tests.
#pragma once

#include "platform/platform.h"

#include <functional>
#include <string>
#include <vector>

// Starts the window system for a test program (offscreen unless
// QT_QPA_PLATFORM says otherwise; the offscreen screen is TestScreenWidth x
// TestScreenHeight pixels, all of it available). Safe to call more than once.
void TestStartPlatform();
constexpr int TestScreenWidth = 1280, TestScreenHeight = 1024;

// The main window created last, or null.
Window* TestMainWindow();

// The global scale factor the user asks for, as QT_SCALE_FACTOR does at
// start (1 on the offscreen screen when none): the main windows made after
// it open under it, held so that they fit the screen.
void TestAskScaleFactor(double factor);
// The scale factor a window is drawn at: device pixels per pixel of the layer.
double TestScaleFactor(Window* window);

// --- dialogs ------------------------------------------------------------------
// Queues a script for the next dialog that opens. The script runs inside the
// dialog's modal loop once the dialog is shown; it should end the dialog (by
// clicking or pressing keys). A dialog that opens with another resource id,
// or with no script queued, is recorded as a failure and closed with 0; so
// is a dialog its script left open.
void TestOnDialog(int resourceId, std::function<void(Window* dialog)> script);
// Failures recorded so far (and clears them); empty when all went as scripted.
std::vector<std::string> TestTakeFailures();
// Scripts still queued, not yet used by any dialog.
int TestPendingScripts();

// The dialog currently open (innermost), or null; and its resource id (0 if none).
Window* TestOpenDialog();
int TestDialogResource(Window* dialog);
bool TestDialogIsOpen(Window* dialog);
// Whether the dialog has a control with this id.
bool TestHasControl(Window* dialog, int id);
std::string TestControlText(Window* dialog, int id);
// The control that has the keyboard focus (0 when none, as after SetFocus on the dialog).
int TestFocusedControl(Window* dialog);
// Geometry of a control in dialog pixels (x, y, width, height).
struct TestRect {
    int x, y, width, height;
};
TestRect TestControlRect(Window* dialog, int id);
TestRect TestWindowRect(Window* window);     // frame position on screen and outer size
TestRect TestClientRect(Window* window);     // client area size (x, y = 0)
TestRect TestClientOnScreen(Window* window); // client area position on screen and size
TestRect TestScreenArea(Window* window);     // available area of the window's screen
std::string TestWindowTitle(Window* window);
// What a static control shows: the part of it that shows text (dialog
// pixels), and the room the text it shows takes in lines of that width,
// broken between words as a label breaks them (and where the control put
// line breaks); wider or taller than the part shown where it is cut or
// the rest is reached by scrolling.
struct TestTextView {
    TestRect shown;
    int textWidth, textHeight;
    bool scrollBar; // a scroll bar is shown to reach the rest
    bool wholeText; // it shows every character of its text, line breaks aside
};
TestTextView TestStaticView(Window* dialog, int id);

// Real mouse click on a control (a button presses; an edit gets the focus
// and the caret at the end of its text).
void TestClick(Window* dialog, int id);
// Real key events to the focused control: printable characters as typed.
void TestType(Window* dialog, const std::string& text);
// One key (VK_RETURN, VK_ESCAPE, VK_TAB, VK_BACK, VK_DELETE, ...) to the focused
// control, or to the window when nothing has the focus.
void TestPressKey(Window* window, int virtualKey);
// Selects the whole text of an edit (as a double click or Ctrl+A would).
void TestSelectAll(Window* dialog, int id);
// Pastes text into the focused edit at the caret, as Ctrl+V from the clipboard would.
void TestPaste(Window* dialog, const std::string& text);
// The clipboard's text, as the edits' Copy, Cut and Paste use it.
void TestSetClipboard(const std::string& text);
std::string TestClipboard();
// Opens the context menu of an edit with a right click and chooses the item
// ("Undo", "Cut", "Copy", "Paste", "Delete", "Select All") with the mouse.
// False, with the menu closed again, when the item is absent or disabled.
bool TestEditMenu(Window* dialog, int id, const std::string& item);

// --- file dialogs -------------------------------------------------------------
// Answers for the next file dialogs, in order: a chosen path (and, for Save,
// the chosen filter index, 0 keeps the proposed one), or a cancel. The path
// is taken as given: the must-exist and overwrite flags are recorded (see
// TestLastFileDialog), not acted on. A file dialog with no answer queued is a
// failure and returns as cancelled.
void TestAnswerFileDialog(const std::string& path, int nFilterIndex = 0);
void TestCancelFileDialog();
// What the latest file dialog was given when it opened.
struct TestFileDialogSeen {
    bool save;
    std::string proposedName; // the file buffer as given
    std::string initialDir;
    int nFilterIndex;
    std::vector<std::string> filters; // description, pattern, description, pattern, ...
    unsigned flags;
};
TestFileDialogSeen TestLastFileDialog();

// --- the file dialogs as they show themselves ----------------------------------
// The next file dialog shows itself, Qt's own as the user sees it, instead
// of taking a queued answer; the script runs inside its modal loop once it
// is shown and should end it (TestFileDialogEnter with a name it takes, or
// TestFileDialogKey(VK_ESCAPE)). The dialog is left with Esc if it does not.
void TestOnRealFileDialog(std::function<void()> script);
// The file dialog that shows itself now: its frame, the screen's available
// area, the room its list's columns take (the names as wide as they are,
// the others as their titles and the entries of the folder shown need),
// the room the list gives them, and how many columns after the names are
// narrower than they need (all 0 when no such dialog is open); it waits
// until the list has read its folder.
struct TestFileDialogView {
    TestRect frame, screen;
    int columnsWidth, listWidth, narrowColumns;
};
TestFileDialogView TestRealFileDialogView();
// Types name into the file dialog's name field in place of its text, with
// real key events (an empty name keeps the text), then presses Enter.
void TestFileDialogEnter(const std::string& name);
void TestFileDialogKey(int virtualKey);
// Answers the next message box that a file dialog shows of its own (a name
// not found, a file to replace) with a key, keeping in *seen what it showed:
// its text, frame, the screen's area and its text's view (see
// TestStaticView), and saving its picture when a path is given.
struct TestFileDialogBox {
    std::string text;
    TestRect frame, screen;
    TestTextView view;
};
void TestOnFileDialogBox(int virtualKey, TestFileDialogBox* seen,
                         const std::string& picture = std::string());
// Saves a picture of the file dialog that shows itself now.
bool TestSaveFileDialogPng(const std::string& path);

// --- main window --------------------------------------------------------------
// Mouse press and release at client pixels of the main window.
void TestMouseDown(Window* window, int x, int y);
void TestMouseUp(Window* window, int x, int y);
void TestClickClient(Window* window, int x, int y); // press then release
// Scroll bar requests (SB_*) as the scroll bar sends them, and the wheel
// turned by delta as the mouse reports it (120 a notch; positive: away from the user).
void TestScroll(Window* window, unsigned request, int thumbPosition = 0);
void TestWheel(Window* window, int delta);
struct TestScrollBar {
    int min, max, page, position;
    bool enabled;
    bool visible;
};
TestScrollBar TestScrollBarState(Window* window);
// Menu: choose an item by its command as the user would, with the mouse.
void TestChooseMenu(Window* window, int command);
// The title of the popup menu that is open right now ("&Type"), empty if none;
// and closes it.
std::string TestOpenMenuTitle(Window* window);
void TestCloseMenus(Window* window);
// Alt+key as the keyboard sends it (accelerators and menu mnemonics).
void TestAltKey(Window* window, char key);
// The close box (of the main window, or of a dialog with a caption), and Alt+F4.
void TestCloseBox(Window* window);
void TestAltF4(Window* window);
// Processes pending events (paints included) until nothing is left.
void TestProcessEvents();
// The quit message's exit code once posted, -1 while none was posted; and reset.
int TestQuitCode();
void TestResetQuit();

// --- painting -----------------------------------------------------------------
struct TestPaintRun {
    int x, y;
    Colour colour;
    std::string text;
};
// Paints the main window now and returns what the paint drew, in drawing order.
std::vector<TestPaintRun> TestPaint(Window* window);
// Number of paints of the main window so far.
int TestPaintCount(Window* window);

// Saves a picture of a window or dialog; true on success.
bool TestSavePng(Window* window, const std::string& path);
// A picture read from a PNG file, its pixels as 0xAARRGGBB row by row; empty
// when the file cannot be read.
struct TestImage {
    int width = 0, height = 0;
    std::vector<unsigned> pixels;
};
TestImage TestReadPng(const std::string& path);
