// The dialog suites' fixture and user helpers.
#include "tests/dialogs/dialog_fixture.h"

#include "model/entry_table.h"
#include "tests/support/engine_front_end.h"

// Gives the dialog tests a common starting point: one owner window shared by the whole program,
// and a fresh session and model for each test. Failures noted by the platform's test layer during
// a test are reported when it ends.
static Result OwnerProcedure(Window* window, unsigned message, WParam w, LParam l) {
    return DefWindowProc(window, message, w, l);
}

// The owner window, created once for the whole program.
static Window* OwnerWindow() {
    static Window* owner = nullptr;
    // Made on first use, because the platform has to be started before a window class can be
    // registered.
    if (owner == nullptr) {
        TestStartPlatform();
        RegisterWindowClass("KORVANE_DIALOG_TESTS", OwnerProcedure, 109, 132, 135);
        owner = CreateMainWindow("KORVANE_DIALOG_TESTS", "Korvane", 10, 10, 950, 730);
        ShowWindow(owner);
    }
    return owner;
}

void DialogTest::SetUp() {
    ASSERT_NE(OwnerWindow(), nullptr);
    // The session is cleared before the model is initialised in it; the reverse order would wipe
    // the model.
    Korvane = Session{};
    InitialiseModel();
    ClearFrontEndRecords();
    // Discards failures noted earlier, so they are not blamed on this test.
    TestTakeFailures();
}

void DialogTest::TearDown() {
    for (const std::string& f : TestTakeFailures())
        ADD_FAILURE() << f;
    EXPECT_EQ(TestPendingScripts(), 0) << "a scripted dialog never opened";
}

Window* DialogTest::Owner() {
    return OwnerWindow();
}

void TypeInto(Window* dialog, int id, const std::string& text) {
    TestClick(dialog, id);
    TestType(dialog, text);
}

void ReplaceText(Window* dialog, int id, const std::string& text) {
    TestClick(dialog, id);
    TestSelectAll(dialog, id);
    TestType(dialog, text);
}

std::string Text(Window* dialog, int id) {
    return TestControlText(dialog, id);
}

// The caller keeps n within both the array and the table.
void FillTable(const double* startTimes, int n) {
    for (int i = 0; i < n; i++) {
        Entry* e = Korvane.EntryTable[i];
        *e = Korvane.DefaultEntry;
        e->type = Pulse;
        e->width.value = 0.1;
        e->startTime = startTimes[i];
    }
    Korvane.EntryCount = n;
}
