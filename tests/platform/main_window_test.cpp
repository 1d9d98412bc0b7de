// The main window: frame, scroll bar, input messages, menu, accelerators,
// painting, closing and the quit message.
#include "test_windows.h"

namespace {

using Log = std::vector<std::string>;

// Drives the fixture's main window with simulated input and compares the lines that
// LoggingWindowProcedure adds to MainLog, or reads the window's state directly: frame, scroll bar,
// painted runs, open menu. SetUp empties the log after creating the window, so a test sees only
// what it caused itself. Tests that destroy the window leave quit code 7 posted unless they run
// the loop; TearDown resets it.
class MainWindow : public PlatformTest {};

TEST_F(MainWindow, FrameAndTitle) {
    TestRect frame = TestWindowRect(main);
    EXPECT_EQ(frame.x, 10);
    EXPECT_EQ(frame.y, 10);
    EXPECT_EQ(frame.width, 950);
    EXPECT_EQ(frame.height, 730);
    EXPECT_EQ(TestWindowTitle(main), "Korvane");
    TestRect client = TestClientRect(main);
    EXPECT_GT(client.width, 850);
    EXPECT_LT(client.width, 950); // the scroll bar and frame take their share
    EXPECT_EQ(TestMainWindow(), main);
}

// A scale factor above 1 makes the screen smaller in the layer's pixels; a
// frame that would reach past the screen's available area is kept inside it.
TEST_F(MainWindow, FrameIsKeptInsideTheScreensAvailableArea) {
    const TestRect a = TestScreenArea(main);
    // The first case asks for 950x730 at an offset of 10, which fits only in an area of at least
    // 960x740.
    ASSERT_GE(a.width, 960);
    ASSERT_GE(a.height, 740);
    const int right = a.x + a.width, bottom = a.y + a.height;
    struct Case {
        TestRect asked, shown;
    };
    // An oversized frame is cut to the area's size, and a frame past an edge is moved back without
    // resizing. Asked for at right - 300 with width 950, it would reach 650 too far, so it shows
    // at right - 950. Each axis is handled by itself: the third case loses width but keeps its
    // height and y.
    const Case cases[] = {
        {{a.x + 10, a.y + 10, 950, 730}, {a.x + 10, a.y + 10, 950, 730}}, // fits: as asked
        {{a.x + 10, a.y + 10, a.width * 3 / 2, a.height * 3 / 2}, a},     // 1.5 times too large
        {{a.x + 10, a.y + 10, a.width + 200, 300}, {a.x, a.y + 10, a.width, 300}},
        {{right - 300, bottom - 200, 950, 730}, {right - 950, bottom - 730, 950, 730}},
        {{a.x - 50, a.y - 20, 300, 200}, {a.x, a.y, 300, 200}},
    };
    for (const Case& c : cases) {
        Window* w = CreateMainWindow("KORVANE", "Korvane", c.asked.x, c.asked.y, c.asked.width,
                                     c.asked.height);
        ASSERT_NE(w, nullptr);
        ShowWindow(w);
        TestProcessEvents();
        TestRect frame = TestWindowRect(w);
        // As vectors, all four numbers are compared at once and printed together on a mismatch.
        EXPECT_EQ((std::vector<int>{frame.x, frame.y, frame.width, frame.height}),
                  (std::vector<int>{c.shown.x, c.shown.y, c.shown.width, c.shown.height}))
            << "asked " << c.asked.x << "," << c.asked.y << " " << c.asked.width << "x"
            << c.asked.height;
        // This logs "destroy" and posts quit code 7 for the extra window too, so the test must not
        // go on to check the log or the quit code.
        DestroyWindow(w);
    }
    TestProcessEvents();
}

TEST_F(MainWindow, ScrollBarRangePageAndPosition) {
    SetScrollInfo(main, 0, 0, 14, 0);
    TestScrollBar bar = TestScrollBarState(main);
    EXPECT_TRUE(bar.visible);
    EXPECT_FALSE(bar.enabled); // everything fits in one page

    // 0 to 13 is 14 positions, exactly one page: the largest range that still leaves the bar
    // disabled.
    SetScrollInfo(main, 0, 13, 14, 0);
    EXPECT_FALSE(TestScrollBarState(main).enabled);

    SetScrollInfo(main, 0, 99, 14, 5);
    bar = TestScrollBarState(main);
    EXPECT_TRUE(bar.enabled);
    EXPECT_EQ(bar.min, 0);
    EXPECT_EQ(bar.max, 99);
    EXPECT_EQ(bar.page, 14);
    EXPECT_EQ(bar.position, 5);

    // The highest position is max - page + 1 = 99 - 14 + 1 = 86, so 95 is pulled back to it.
    SetScrollInfo(main, 0, 99, 14, 95);
    EXPECT_EQ(TestScrollBarState(main).position, 86); // the last page starts at 86
}

TEST_F(MainWindow, ScrollRequestsAndWheel) {
    SetScrollInfo(main, 0, 99, 14, 5);
    TestScroll(main, SB_LINEDOWN);
    TestScroll(main, SB_PAGEUP);
    // Only the two thumb requests carry a position, logged as the second number; the others log 0
    // there.
    TestScroll(main, SB_THUMBTRACK, 40);
    TestScroll(main, SB_THUMBPOSITION, 41);
    TestScroll(main, SB_BOTTOM);
    TestWheel(main, 120);
    TestWheel(main, -240);
    // Less than one notch of 120 is passed on as it is, neither rounded nor saved up.
    TestWheel(main, 28);
    EXPECT_EQ(MainLog(), (Log{"vscroll 1 0", "vscroll 2 0", "vscroll 5 40", "vscroll 4 41",
                              "vscroll 7 0", "wheel 120", "wheel -240", "wheel 28"}));
}

TEST_F(MainWindow, MouseAndKeys) {
    TestClickClient(main, 30, 150);
    TestMouseDown(main, 760, 45);
    TestMouseUp(main, 5000, 45); // released off the client area: no message
    TestPressKey(main, VK_DELETE);
    TestPressKey(main, 'A');
    EXPECT_EQ(MainLog(),
              (Log{"down 30 150", "up 30 150", "down 760 45", "keydown 46", "keydown 65"}));
}

TEST_F(MainWindow, PaintRecordsTheRunsOfTheLatestPaint) {
    // SetUp has already painted the window, so the count is compared with this starting value and
    // not with 0.
    int before = TestPaintCount(main);
    std::vector<TestPaintRun> runs = TestPaint(main);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].x, 750);
    EXPECT_EQ(runs[0].y, 0);
    EXPECT_EQ(runs[0].colour, Rgb(0, 100, 0));
    EXPECT_EQ(runs[0].text, "Entries: 0");
    EXPECT_EQ(runs[1].y, 100);
    EXPECT_EQ(runs[1].colour, Rgb(0, 0, 255));
    EXPECT_EQ(TestPaintCount(main), before + 1);

    // This only marks the window; the paint comes while events are processed.
    InvalidateRect(main);
    TestProcessEvents();
    EXPECT_EQ(TestPaintCount(main), before + 2);
}

TEST_F(MainWindow, AcceleratorsGiveTheAboutCommand) {
    TestAltKey(main, '?');
    TestAltKey(main, '/');
    // The 1 marks an accelerator; the same command chosen from the menu has 0. No "syschar" line
    // appears, as the accelerator takes the key before the window procedure sees it.
    EXPECT_EQ(MainLog(), (Log{"command 104 1", "command 104 1"}));
}

TEST_F(MainWindow, AltLetterOpensTheMenuOfItsMnemonic) {
    TestAltKey(main, 't');
    EXPECT_EQ(MainLog(), Log{"syschar t"});
    EXPECT_EQ(TestOpenMenuTitle(main), "&Type");
    EXPECT_EQ(TestOpenMenuTitle(main), ""); // closed by the look

    // Sending the message directly opens the menu as the key does: the procedure logs it and
    // passes it to DefWindowProc.
    SendMessage(main, WM_SYSCHAR, 't', 0x20140001);
    EXPECT_EQ(TestOpenMenuTitle(main), "&Type");
    SendMessage(main, WM_SYSCHAR, 'h', 0x20230001);
    EXPECT_EQ(TestOpenMenuTitle(main), "&Help");
    SendMessage(main, WM_SYSCHAR, 'q', 0x20100001); // no menu has it
    EXPECT_EQ(TestOpenMenuTitle(main), "");
}

TEST_F(MainWindow, MenuOpenedByItsMnemonicChoosesItsFirstItemOnEnter) {
    SendMessage(main, WM_SYSCHAR, 't', 0x20140001);
    TestPressKey(main, VK_RETURN);
    TestProcessEvents();
    // There is no "keydown" line for Enter, because the open menu takes the key.
    EXPECT_EQ(MainLog(), (Log{"syschar t", "command 32877 0"}));
    EXPECT_EQ(TestOpenMenuTitle(main), "");
}

TEST_F(MainWindow, MenuItemsSendTheirCommands) {
    TestChooseMenu(main, 32891);
    TestChooseMenu(main, 104);
    EXPECT_EQ(MainLog(), (Log{"command 32891 0", "command 104 0"}));
}

TEST_F(MainWindow, CloseBoxClosesThroughDefaultProcessing) {
    TestCloseBox(main);
    // Each step comes from the default processing of the one before: the procedure logs the system
    // command and the close, then hands both to DefWindowProc, which ends in the window's
    // destruction.
    EXPECT_EQ(MainLog(), (Log{"syscommand f060", "close", "destroy"}));
    EXPECT_EQ(TestQuitCode(), 7);
    EXPECT_EQ(RunMessageLoop(), 7); // the quit message was already posted
}

TEST_F(MainWindow, AltF4ClosesLikeTheCloseBox) {
    TestAltF4(main);
    EXPECT_EQ(MainLog(), (Log{"syscommand f060", "close", "destroy"}));
}

TEST_F(MainWindow, MessageLoopRunsUntilTheQuitMessage) {
    QuitOnPaint() = 5;
    // Without a pending paint nothing would post the quit message, and the loop would not end.
    InvalidateRect(main);
    EXPECT_EQ(RunMessageLoop(), 5); // the paint inside the loop posts the quit message
    EXPECT_EQ(TestQuitCode(), -1);  // taken by the loop
}

TEST_F(MainWindow, NoInputWhileADialogIsOpen) {
    // The script runs inside DialogBoxParam, so all input to the main window below arrives while
    // the dialog is open and must leave no line in the log. The last click ends the dialog and
    // lets the call return.
    TestOnDialog(158, [this](Window* d) {
        TestWheel(main, 120);
        TestScroll(main, SB_LINEDOWN);
        TestCloseBox(main);
        TestClickClient(main, 30, 150);
        TestAltKey(main, '?');
        TestClick(d, 1081);
    });
    DialogBoxParam(158, main, LoggingDialogProcedure, 0);
    EXPECT_EQ(MainLog(), Log{});
}

TEST_F(MainWindow, DestroyWindowSendsDestroy) {
    DestroyWindow(main);
    DestroyWindow(main); // once only
    // One line for two calls. TearDown destroys the same handle once more, so a repeat has to stay
    // without effect.
    EXPECT_EQ(MainLog(), Log{"destroy"});
    EXPECT_EQ(TestQuitCode(), 7);
}

} // namespace
