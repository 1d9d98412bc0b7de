// The test driver: start-up for tests, dialog scripts run inside the modal
// loops, queued file-dialog answers, and read-back of windows, dialogs,
// controls, the scroll bar and the latest paint; pictures saved and read.
#include "platform/testing.h"
#include "platform/testing_support.h"
#include "platform/window_state.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QLineEdit>
#include <QSettings>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <unistd.h>

namespace {

// Scripts are used strictly in queue order: the front one must name the dialog that opens next,
// and it is not skipped to look for a later match.
struct DialogScript {
    int resourceId;
    std::function<void(Window*)> script;
};

// AnswerFileDialog tests showItself before cancel, and with either set the path and the filter
// index are not read.
struct FileAnswer {
    bool cancel;
    bool showItself; // the dialog shows itself, for a script of TestOnRealFileDialog
    std::string path;
    int nFilterIndex;
};

// Everything the driver keeps between calls.
struct DriverState {
    std::deque<DialogScript> scripts;
    std::vector<std::string> failures;
    std::deque<FileAnswer> answers;
    // Value-initialised, so TestLastFileDialog gives zeros and empty strings when no file dialog
    // has opened yet.
    TestFileDialogSeen lastFileDialog{};
};

// The static local is built at the first call, so the hooks and the test functions share one state
// whichever of them runs first.
DriverState& Driver() {
    static DriverState state;
    return state;
}

void Fail(const std::string& text) {
    RecordTestFailure(text);
}

// A dialog can be ended and still be listed as open while its modal loop unwinds. The list is
// asked first, so ended is read only from a dialog that is known to be open.
bool IsLive(const Window* dialog) {
    return IsOpenDialog(dialog) && !dialog->ended;
}

// Called through the dialogShown hook. Each failing branch also ends the dialog with 0, because a
// modal loop that nobody ends would hang the test program.
void RunDialogScript(Window* dialog, int resourceId) {
    // Let the dialog become the active window before the script acts on it.
    for (int i = 0; i < 50 && QApplication::activeWindow() != dialog->widget; ++i)
        QCoreApplication::processEvents();
    DriverState& driver = Driver();
    if (driver.scripts.empty()) {
        Fail("dialog " + std::to_string(resourceId) + " opened without a script");
        EndDialog(dialog, 0);
        return;
    }
    // The waiting script stays queued after a mismatch. With a script for dialog 100 at the front,
    // dialog 200 opening records a failure and closes, and TestPendingScripts still counts the
    // script for 100.
    if (driver.scripts.front().resourceId != resourceId) {
        Fail("dialog " + std::to_string(resourceId) + " opened while the script for dialog " +
             std::to_string(driver.scripts.front().resourceId) + " was waiting");
        EndDialog(dialog, 0);
        return;
    }
    // Moved out and popped before it runs: the script may open another dialog, which enters this
    // function again and must find its own script at the front.
    std::function<void(Window*)> script = std::move(driver.scripts.front().script);
    driver.scripts.pop_front();
    if (script)
        script(dialog);
    // The script may have closed the dialog already, so it has to be looked up again before it is
    // ended here.
    if (IsLive(dialog)) {
        Fail("dialog " + std::to_string(resourceId) + " left open by its script");
        EndDialog(dialog, 0);
    }
}

// Returns 0 for a cancel, -1 when the dialog is to show itself, and otherwise what
// FillFileDialogResult makes of the chosen path.
int AnswerFileDialog(OpenFileName* request, bool save) {
    DriverState& driver = Driver();
    TestFileDialogSeen& seen = driver.lastFileDialog;
    // The request is recorded before the queue is looked at, so TestLastFileDialog also describes
    // a dialog that had no answer or was cancelled.
    seen.save = save;
    // A std::string must not be built from a null pointer, so a missing buffer or folder is
    // recorded as empty text.
    seen.proposedName = request->lpstrFile ? request->lpstrFile : "";
    seen.initialDir = request->lpstrInitialDir ? request->lpstrInitialDir : "";
    seen.nFilterIndex = request->nFilterIndex;
    seen.filters = FileFilters(request->lpstrFilter);
    seen.flags = request->Flags;
    if (driver.answers.empty()) {
        Fail(std::string(save ? "save" : "open") + " file dialog opened without an answer");
        return 0;
    }
    FileAnswer answer = driver.answers.front();
    driver.answers.pop_front();
    if (answer.showItself)
        return -1;
    if (answer.cancel)
        return 0;
    return FillFileDialogResult(request, QByteArray(answer.path.c_str()), answer.nFilterIndex);
}

// The offscreen platform's notes about what it cannot do are noise in test logs.
QtMessageHandler PreviousMessageHandler = nullptr;

// Drops messages by their opening words only. Others go on to the handler that was installed
// before, or to stderr when there was none, so real warnings still reach the log.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith("This plugin does not support"))
        return;
    if (PreviousMessageHandler)
        PreviousMessageHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

// The offscreen platform's own screen (800 x 800) is smaller than the main
// window; the tests run on a desktop-sized one instead. Returns the file
// describing it, empty when it cannot be written.
std::string OffscreenScreenFile() {
    // The process id in the name keeps test programs that run at the same time from overwriting
    // each other's screen file.
    std::string path =
        (QDir::tempPath() + "/korvane-test-screen-" + QString::number(getpid()) + ".json")
            .toStdString();
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return std::string();
    // With the constants of testing.h this describes a single screen at 0, 0 of 1280 x 1024
    // pixels.
    std::fprintf(f,
                 "{\"screens\": [{\"name\": \"\", \"x\": 0, \"y\": 0, \"width\": %d, "
                 "\"height\": %d}]}\n",
                 TestScreenWidth, TestScreenHeight);
    // Buffered text may reach the disk only at fclose, so its result is what tells of a full disk.
    // On failure the caller falls back to the plain offscreen platform.
    bool written = std::fclose(f) == 0;
    return written ? path : std::string();
}

// What Qt keeps between runs (the file dialog's folder history and column
// widths) goes to a folder of the test run's own, removed at its end, so
// that tests neither read nor change the user's.
std::string& SettingsFolder() {
    static std::string folder;
    return folder;
}

void RemoveSettingsFolder() {
    QDir(QString::fromLocal8Bit(SettingsFolder().c_str())).removeRecursively();
}

// QSettings::setPath affects only QSettings objects made afterwards, so this must run before
// anything reads or writes the settings to be kept apart.
void KeepSettingsApart() {
    SettingsFolder() =
        (QDir::tempPath() + "/korvane-test-settings-" + QString::number(getpid())).toStdString();
    QString folder = QString::fromLocal8Bit(SettingsFolder().c_str());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    // Exit work runs in reverse order of registration. The static string was constructed above,
    // before this call, so it still exists when RemoveSettingsFolder reads it.
    std::atexit(RemoveSettingsFolder);
}

} // namespace

// Failures are collected rather than thrown, since they often arise inside a modal loop, and wait
// there until TestTakeFailures.
void RecordTestFailure(const std::string& text) {
    Driver().failures.push_back(text);
}

void TestStartPlatform() {
    // The hooks go in even when the program itself started the window system.
    Platform().hooks.dialogShown = RunDialogScript;
    Platform().hooks.fileDialog = AnswerFileDialog;
    InstallFileDialogHooks();
    // A repeated call ends here. Going on would install QuietMessages a second time, and
    // PreviousMessageHandler would then be QuietMessages itself, calling itself without end.
    if (Platform().application)
        return;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // Only an unset variable or exactly "offscreen" gets the larger screen; a value such as "xcb",
    // or one with its own options, is left as the user set it.
    bool offscreen = !platform || std::strcmp(platform, "offscreen") == 0;
    std::string screenFile = offscreen ? OffscreenScreenFile() : std::string();
    // Qt reads this variable when the application object is made, so it has to be set before
    // PlatformStart.
    if (!screenFile.empty())
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screenFile).c_str(), 1);
    else if (!platform)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt keeps using argv for as long as the application lives, so the name and the array are
    // static, not locals of this call.
    static char name[] = "korvane-test";
    static char* argv[] = {name, nullptr};
    // Installed before the platform starts so that notes printed during start-up are filtered too.
    PreviousMessageHandler = qInstallMessageHandler(QuietMessages);
    PlatformStart(1, argv);
    KeepSettingsApart();
    // The platform has read its screen by now.
    if (!screenFile.empty())
        std::remove(screenFile.c_str());
}

Window* TestMainWindow() {
    return Platform().lastMainWindow;
}

void TestAskScaleFactor(double factor) {
    Platform().askedScale = factor;
}

// Gives 0.0 for a missing window, a value no real window has.
double TestScaleFactor(Window* window) {
    return window && window->widget ? window->widget->devicePixelRatioF() : 0.0;
}

// --- dialogs ------------------------------------------------------------------

void TestOnDialog(int resourceId, std::function<void(Window* dialog)> script) {
    Driver().scripts.push_back({resourceId, std::move(script)});
}

// The swap leaves the driver's list empty, so a failure is handed out once and does not leak into
// the next test.
std::vector<std::string> TestTakeFailures() {
    std::vector<std::string> failures;
    failures.swap(Driver().failures);
    return failures;
}

int TestPendingScripts() {
    return static_cast<int>(Driver().scripts.size());
}

Window* TestOpenDialog() {
    const std::vector<Window*>& open = Platform().openDialogs;
    // The innermost dialog is at the back. With A and B open and B already ended, the walk passes
    // over B and returns A.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (!(*it)->ended)
            return *it;
    return nullptr;
}

int TestDialogResource(Window* dialog) {
    return IsLive(dialog) ? dialog->dialogTemplate->id : 0;
}

bool TestDialogIsOpen(Window* dialog) {
    return IsLive(dialog);
}

bool TestHasControl(Window* dialog, int id) {
    return FindControl(dialog, id) != nullptr;
}

// The text passes through a 4096-byte buffer, so a longer one does not come back whole.
std::string TestControlText(Window* dialog, int id) {
    std::vector<char> buffer(4096);
    int length = GetDlgItemText(dialog, id, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<size_t>(length));
}

// Looks for the control whose own widget has the focus; 0 also covers focus in another window. An
// ended dialog still gets an answer while it is listed as open.
int TestFocusedControl(Window* dialog) {
    if (!IsOpenDialog(dialog))
        return 0;
    QWidget* focus = QApplication::focusWidget();
    for (const DialogControl& c : dialog->controls)
        if (c.widget == focus)
            return c.id;
    return 0;
}

TestRect TestControlRect(Window* dialog, int id) {
    const DialogControl* c = FindControl(dialog, id);
    if (!c)
        return {0, 0, 0, 0};
    // The geometry counts from the corner of the parent widget, frame included. With a frame of 3,
    // a control at x 13 is reported at 10, its width unchanged.
    QRect r = c->widget->geometry();
    int frame = DialogFrameWidth(dialog);
    return {r.x() - frame, r.y() - frame, r.width(), r.height()};
}

TestRect TestWindowRect(Window* window) {
    if (!window || !window->widget)
        return {0, 0, 0, 0};
    QRect r = window->widget->frameGeometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

TestRect TestClientRect(Window* window) {
    if (!window || !window->widget)
        return {0, 0, 0, 0};
    if (window->kind == Window::Kind::Main)
        return window->client ? TestRect{0, 0, window->client->width(), window->client->height()}
                              : TestRect{0, 0, 0, 0};
    // A dialog draws its frame inside its own widget, so it comes off both sides: 306 wide with a
    // frame of 3 leaves 300.
    int frame = DialogFrameWidth(window);
    return {0, 0, window->widget->width() - 2 * frame, window->widget->height() - 2 * frame};
}

TestRect TestClientOnScreen(Window* window) {
    TestRect size = TestClientRect(window);
    if (!window || !window->widget)
        return size;
    // The client area of a dialog starts inside the frame of its widget, while a main window has a
    // separate client widget that starts at 0, 0.
    int frame = window->kind == Window::Kind::Dialog ? DialogFrameWidth(window) : 0;
    QWidget* client =
        window->kind == Window::Kind::Main ? window->client.data() : window->widget.data();
    if (!client)
        return size;
    QPoint origin = client->mapToGlobal(QPoint(frame, frame));
    return {origin.x(), origin.y(), size.width, size.height};
}

TestRect TestScreenArea(Window* window) {
    QRect r = AvailableArea(window ? window->widget.data() : nullptr);
    return {r.x(), r.y(), r.width(), r.height()};
}

std::string TestWindowTitle(Window* window) {
    if (!window || !window->widget)
        return std::string();
    // The text comes back with one byte per Latin-1 character; characters outside Latin-1 are
    // lost.
    return window->widget->windowTitle().toLatin1().toStdString();
}

void TestClick(Window* dialog, int id) {
    const DialogControl* c = FindControl(dialog, id);
    if (!c) {
        Fail(IsLive(dialog) ? "click on control " + std::to_string(id) + ", which the dialog lacks"
                            : "click on control " + std::to_string(id) + " of a closed dialog");
        return;
    }
    QWidget* widget = c->widget;
    auto* edit = qobject_cast<QLineEdit*>(widget);
    // An edit is clicked at its right end, where the caret lands after the text.
    QPoint at = edit ? QPoint(widget->width() - 3, widget->height() / 2) : widget->rect().center();
    // The click runs real handlers that may destroy the edit, and the guard then turns null, so
    // the check below does not touch a dead widget.
    QPointer<QLineEdit> guard(edit);
    ClickAt(widget, at);
    // Where the text is longer than the field, the click lands before its end and the End key
    // takes the caret the rest of the way.
    if (guard && guard->cursorPosition() != guard->text().size())
        PressKeyAt(guard, Qt::Key_End, Qt::NoModifier);
}

void TestType(Window* dialog, const std::string& text) {
    if (!dialog || !dialog->widget)
        return;
    for (char c : text) {
        // Line breaks, tabs and backspaces are the keys that make them.
        int key = c == '\n' || c == '\r' ? VK_RETURN : c == '\t' ? VK_TAB : c == '\b' ? VK_BACK : 0;
        // The VK codes used here are not 0, so 0 marks a character to be typed as itself. "ab\n"
        // sends a, b and then Return.
        if (key)
            PressKeyAt(dialog->widget, QtKey(key), Qt::NoModifier);
        else
            TypeCharacter(dialog->widget, c);
    }
}

void TestPressKey(Window* window, int virtualKey) {
    if (window && window->widget)
        PressKeyAt(window->widget, QtKey(virtualKey), Qt::NoModifier);
}

void TestSelectAll(Window* dialog, int id) {
    const DialogControl* c = FindControl(dialog, id);
    if (!c || !qobject_cast<QLineEdit*>(c->widget))
        return;
    // The keys go to whatever has the focus, so the edit is clicked first unless it has it
    // already.
    if (QApplication::focusWidget() != c->widget)
        TestClick(dialog, id);
    // The click may have closed the dialog, so it is checked again before its widget is used.
    if (IsLive(dialog))
        PressKeyAt(dialog->widget, Qt::Key_A, Qt::ControlModifier);
}

// The text stays on the clipboard afterwards, replacing what was there.
void TestPaste(Window* dialog, const std::string& text) {
    if (!dialog || !dialog->widget)
        return;
    TestSetClipboard(text);
    PressKeyAt(dialog->widget, Qt::Key_V, Qt::ControlModifier);
}

// --- file dialogs -------------------------------------------------------------

void TestAnswerFileDialog(const std::string& path, int nFilterIndex) {
    Driver().answers.push_back({false, false, path, nFilterIndex});
}

void TestCancelFileDialog() {
    Driver().answers.push_back({true, false, std::string(), 0});
}

void QueueFileDialogShowingItself() {
    // Shares the queue with the paths and cancels, so the order of mixed answers is kept.
    // AnswerFileDialog turns this one into -1.
    Driver().answers.push_back({false, true, std::string(), 0});
}

TestFileDialogSeen TestLastFileDialog() {
    return Driver().lastFileDialog;
}

// --- main window --------------------------------------------------------------

void TestProcessEvents() {
    // Handling an event may post more, hence several rounds; the fixed count keeps a widget that
    // keeps posting events from hanging the test.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // processEvents can leave deleteLater requests waiting for an outer loop to return, so
        // they are sent by hand. The null receiver stands for all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

int TestQuitCode() {
    return Platform().quitPosted ? Platform().exitCode : -1;
}

void TestResetQuit() {
    Platform().quitPosted = false;
    Platform().exitCode = 0;
}

// --- painting -----------------------------------------------------------------

std::vector<TestPaintRun> TestPaint(Window* window) {
    std::vector<TestPaintRun> runs;
    if (!window || window->kind != Window::Kind::Main || window->destroyed)
        return runs;
    // Pending changes are painted first, and the runs are then copied, so a later paint does not
    // alter the result.
    UpdateWindow(window);
    for (const PaintRun& r : window->lastPaint)
        runs.push_back({r.x, r.y, r.colour, r.text});
    return runs;
}

int TestPaintCount(Window* window) {
    return window ? window->paintCount : 0;
}

bool TestSavePng(Window* window, const std::string& path) {
    if (!window || !window->widget)
        return false;
    return window->widget->grab().save(QString::fromLocal8Bit(path.c_str()), "PNG");
}

TestImage TestReadPng(const std::string& path) {
    TestImage result;
    QImage image;
    // On failure the result keeps its defaults, 0 x 0 with no pixels.
    if (!image.load(QString::fromLocal8Bit(path.c_str()), "PNG"))
        return result;
    image = image.convertToFormat(QImage::Format_ARGB32);
    result.width = image.width();
    result.height = image.height();
    // Rows go from the top, so pixel x, y is at index y * width + x: in a picture 10 wide, pixel
    // 3, 2 is at 23.
    for (int y = 0; y < image.height(); y++)
        for (int x = 0; x < image.width(); x++)
            result.pixels.push_back(image.pixel(x, y));
    return result;
}
