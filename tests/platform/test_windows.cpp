// The logging procedures and the per-test main window.
#include "test_windows.h"

#include <cstdio>

// Keeps the state shared by the platform tests in function-local statics handed out by reference:
// the two logs, the quit code for the next paint and the dialog's behaviour. The window and dialog
// procedures read the settings and append to the logs; the tests change the settings and compare
// the logs. All of it outlives a single test, so SetUp resets it before each one and TearDown
// checks that no script or failure is left over.
std::vector<std::string>& MainLog() {
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string>& DialogLog() {
    static std::vector<std::string> log;
    return log;
}

int& QuitOnPaint() {
    static int code = 0;
    return code;
}

DialogBehaviour& Behaviour() {
    static DialogBehaviour behaviour;
    return behaviour;
}

namespace {

std::string Line(const char* format, long a = 0, long b = 0) {
    char text[100];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// A code without a case still leaves a line, "other", so an unexpected notification breaks a log
// comparison instead of passing unnoticed.
const char* EditCode(unsigned code) {
    switch (code) {
    case EN_SETFOCUS:
        return "setfocus";
    case EN_KILLFOCUS:
        return "killfocus";
    case EN_CHANGE:
        return "change";
    case EN_UPDATE:
        return "update";
    case BN_CLICKED:
        return "clicked";
    default:
        return "other";
    }
}

// The colour stays in effect until it is changed, so each one is set just before its text.
// PaintRecordsTheRunsOfTheLatestPaint checks these positions, colours and the first text.
void PaintTestText(Window* window) {
    PaintContext* dc = BeginPaint(window);
    SetTextColor(dc, Rgb(0, 100, 0));
    TextOut(dc, 750, 0, "Entries: 0");
    SetTextColor(dc, Rgb(0, 0, 255));
    TextOut(dc, 0, 100, "First line");
    EndPaint(window, dc);
}

} // namespace

// Cases that return 0 end the message here. Those that break are logged and then passed to
// DefWindowProc, which closing and the menu mnemonics depend on: returning 0 for WM_CLOSE would
// keep the window open.
Result LoggingWindowProcedure(Window* window, unsigned message, WParam w, LParam l) {
    std::vector<std::string>& log = MainLog();
    switch (message) {
    case WM_PAINT:
        PaintTestText(window);
        if (QuitOnPaint())
            PostQuitMessage(QuitOnPaint());
        // Reset so that a single paint posts the code and later paints do not end another loop.
        QuitOnPaint() = 0;
        return 0;
    case WM_DESTROY:
        log.push_back("destroy");
        PostQuitMessage(7);
        return 0;
    case WM_CLOSE:
        log.push_back("close");
        break;
    case WM_SYSCOMMAND:
        log.push_back(Line("syscommand %lx", static_cast<long>(w)));
        break;
    case WM_SYSCHAR:
        log.push_back(Line("syschar %c", static_cast<long>(w)));
        break;
    case WM_KEYDOWN:
        log.push_back(Line("keydown %ld", static_cast<long>(w)));
        return 0;
    case WM_COMMAND:
        log.push_back(Line("command %ld %ld", LoWord(w), HiWord(w)));
        return 0;
    case WM_VSCROLL:
        log.push_back(Line("vscroll %ld %ld", LoWord(w), HiWord(w)));
        return 0;
    case WM_MOUSEWHEEL:
        // The wheel delta is a signed 16-bit value: -240 arrives as 65296, and the cast restores
        // the sign.
        log.push_back(Line("wheel %ld", static_cast<short>(HiWord(w))));
        return 0;
    case WM_LBUTTONDOWN:
        log.push_back(Line("down %ld %ld", LoWord(l), HiWord(l)));
        return 0;
    case WM_LBUTTONUP:
        log.push_back(Line("up %ld %ld", LoWord(l), HiWord(l)));
        return 0;
    default:
        break;
    }
    return DefWindowProc(window, message, w, l);
}

// Logs the initialisation and every WM_COMMAND, and ends the dialog on a button click if
// Behaviour() allows it. The id given to EndDialog is what DialogBoxParam returns to the test.
Result LoggingDialogProcedure(Window* dialog, unsigned message, WParam w, LParam) {
    const DialogBehaviour& behaviour = Behaviour();
    if (message == WM_INITDIALOG) {
        DialogLog().push_back("init");
        if (behaviour.initEditId)
            SetDlgItemText(dialog, behaviour.initEditId, behaviour.initText);
        if (behaviour.initClearsFocus)
            SetFocus(dialog);
        // TRUE asks for the focus to go to the first tab stop; FALSE leaves it as set during
        // initialisation.
        return behaviour.initReturnsTrue;
    }
    if (message != WM_COMMAND)
        return 0;
    int id = static_cast<int>(LoWord(w));
    unsigned code = HiWord(w);
    DialogLog().push_back(std::to_string(id) + " " + EditCode(code));
    // Esc (IDCANCEL) is only logged: the dialog stays open.
    if (behaviour.buttonsEnd && code == BN_CLICKED && id != IDCANCEL && TestHasControl(dialog, id))
        EndDialog(dialog, id);
    return 1;
}

// The shared state is reset before the window exists, because creating and showing it already runs
// the window procedure. The class must be registered before the window is created from it.
void PlatformTest::SetUp() {
    TestStartPlatform();
    MainLog().clear();
    DialogLog().clear();
    Behaviour() = DialogBehaviour();
    QuitOnPaint() = 0;
    RegisterWindowClass("KORVANE", LoggingWindowProcedure, 109, 132, 135);
    main = CreateMainWindow("KORVANE", "Korvane", 10, 10, 950, 730);
    ASSERT_NE(main, nullptr);
    ShowWindow(main);
    UpdateWindow(main);
    LoadAccelerators(main, 109);
    TestProcessEvents();
    // Drops whatever creating and showing the window has logged.
    MainLog().clear();
}

void PlatformTest::TearDown() {
    TestCloseMenus(main);
    DestroyWindow(main);
    TestProcessEvents();
    // Destroying the window posts quit code 7; left in place, it would end the next test's message
    // loop.
    TestResetQuit();
    // A script still pending means that the dialog it was written for never opened, so its checks
    // did not run.
    EXPECT_EQ(TestPendingScripts(), 0);
    EXPECT_EQ(TestTakeFailures(), std::vector<std::string>());
}
