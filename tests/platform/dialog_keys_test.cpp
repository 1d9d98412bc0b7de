// Enter, Esc and Tab in dialogs, the result of EndDialog, controls the
// template lacks, text limits and the test driver's own failure records.
#include "test_windows.h"

#include <cstring>

namespace {

using Log = std::vector<std::string>;

// Scripts play the user against dialogs that run their own loop. TestOnDialog queues a script for
// a resource number, and it must be called before DialogBoxParam, which blocks until the dialog
// ends and then returns its result. The script presses keys and clicks while the loop runs, and
// LoggingDialogProcedure notes what the dialog is told in DialogLog. That log is shared, so
// scripts clear it before the step they want to examine.
class DialogKeys : public PlatformTest {};

TEST_F(DialogKeys, EscapeSendsCancelAndTheDialogStaysOpen) {
    TestOnDialog(159, [](Window* d) {
        // Esc arrives as a click on id 2. The procedure does not end the dialog for it, so closing
        // is left to the next key.
        TestPressKey(d, VK_ESCAPE);
        EXPECT_TRUE(TestDialogIsOpen(d));
        EXPECT_EQ(TestOpenDialog(), d);
        EXPECT_EQ(TestDialogResource(d), 159);
        TestPressKey(d, VK_RETURN); // nothing focused: the default button
    });
    EXPECT_EQ(DialogBoxParam(159, main, LoggingDialogProcedure, 0), 1082);
    EXPECT_EQ(DialogLog(), (Log{"init", "2 clicked", "1082 clicked"}));
    EXPECT_EQ(TestOpenDialog(), nullptr);

    TestOnDialog(157, [](Window* d) {
        TestClick(d, 1007);
        TestType(d, "2");
        // Drops what the click and the typing logged, so that Esc's own entry stands alone.
        DialogLog().clear();
        TestPressKey(d, VK_ESCAPE); // from inside an edit as well
        EXPECT_EQ(DialogLog(), Log{"2 clicked"});
        EXPECT_EQ(TestControlText(d, 1007), "2");
        TestClick(d, 1009);
    });
    EXPECT_EQ(DialogBoxParam(157, main, LoggingDialogProcedure, 0), 1009);
}

TEST_F(DialogKeys, EnterPressesTheFocusedButtonElseTheDefault) {
    TestOnDialog(159, [](Window* d) {
        // Nothing has the focus at first, so the first Tab goes to the first stop, 1082, and the
        // second to 1083. Enter then gives 1083, although 1082 is the default button.
        TestPressKey(d, VK_TAB);
        EXPECT_EQ(TestFocusedControl(d), 1082);
        TestPressKey(d, VK_TAB);
        EXPECT_EQ(TestFocusedControl(d), 1083);
        TestPressKey(d, VK_RETURN);
    });
    EXPECT_EQ(DialogBoxParam(159, main, LoggingDialogProcedure, 0), 1083);

    TestOnDialog(157, [](Window* d) {
        TestClick(d, 1007);
        TestType(d, "3");
        TestPressKey(d, VK_RETURN); // from the edit: the default button
    });
    EXPECT_EQ(DialogBoxParam(157, main, LoggingDialogProcedure, 0), 1008);
}

// Five presses over four tab stops: the fifth must come back to 1075.
TEST_F(DialogKeys, TabFollowsResourceOrderAndWraps) {
    TestOnDialog(156, [](Window* d) {
        std::vector<int> order;
        for (int i = 0; i < 5; ++i) {
            TestPressKey(d, VK_TAB);
            order.push_back(TestFocusedControl(d));
        }
        EXPECT_EQ(order, (std::vector<int>{1075, 1076, 1077, 1078, 1075}));
        TestClick(d, 1078);
    });
    DialogBoxParam(156, main, LoggingDialogProcedure, 0);
}

TEST_F(DialogKeys, InitialisationReturningTrueFocusesTheFirstTabStop) {
    // A true result from WM_INITDIALOG asks the dialog manager to set the focus itself, so it is
    // there before any key is pressed.
    Behaviour().initReturnsTrue = true;
    Behaviour().initClearsFocus = false;
    TestOnDialog(103, [](Window* d) {
        EXPECT_EQ(TestFocusedControl(d), AboutOkId);
        EXPECT_EQ(TestWindowTitle(d), "About");
        DialogLog().clear();
        TestCloseBox(d); // the caption's close box asks as Esc does
        EXPECT_EQ(DialogLog(), Log{"2 clicked"});
        TestPressKey(d, VK_RETURN);
    });
    EXPECT_EQ(DialogBoxParam(103, main, LoggingDialogProcedure, 0), IDOK);
}

TEST_F(DialogKeys, AbsentControlsReadEmptyAndIgnoreWrites) {
    TestOnDialog(158, [](Window* d) {
        // The buffer starts with text so that the check for an empty string shows that the call
        // wrote to it.
        char buffer[10] = "junk";
        EXPECT_FALSE(TestHasControl(d, 1075));
        EXPECT_EQ(GetDlgItemText(d, 1075, buffer, sizeof buffer), 0);
        EXPECT_STREQ(buffer, "");
        // Writes to a control that does not exist must not send the procedure a notification
        // either, so the log has to stay empty.
        DialogLog().clear();
        SetDlgItemText(d, 1075, "x");
        EXPECT_EQ(SendDlgItemMessage(d, 1075, WM_CHAR, VK_BACK, 0), 0);
        EXPECT_EQ(DialogLog(), Log{});

        SetDlgItemText(d, 1080, "Hello");
        // The size includes the terminating zero: with 4, "Hello" is cut to "Hel" and the length
        // returned is 3.
        EXPECT_EQ(GetDlgItemText(d, 1080, buffer, 4), 3); // at most max - 1 characters
        EXPECT_STREQ(buffer, "Hel");
        EXPECT_EQ(TestControlText(d, 1081), "OK");
        TestClick(d, 1081);
    });
    EXPECT_EQ(DialogBoxParam(158, main, LoggingDialogProcedure, 0), 1081);
}

TEST_F(DialogKeys, NestedDialogsRunInsideTheOuterLoop) {
    Result inner = -1;
    TestOnDialog(159, [&inner, this](Window* outer) {
        // The inner script is queued from inside the outer one, just before the dialog it belongs
        // to is opened.
        TestOnDialog(158, [outer](Window* d) {
            EXPECT_EQ(TestOpenDialog(), d);
            EXPECT_TRUE(TestDialogIsOpen(outer));
            TestClick(d, 1081);
        });
        // This call blocks the outer script until the inner dialog closes. The outer dialog stays
        // open meanwhile and is the current one again afterwards.
        inner = DialogBoxParam(158, main, LoggingDialogProcedure, 0);
        EXPECT_EQ(TestOpenDialog(), outer);
        TestClick(outer, 1084);
    });
    EXPECT_EQ(DialogBoxParam(159, main, LoggingDialogProcedure, 0), 1084);
    EXPECT_EQ(inner, 1081);
}

TEST_F(DialogKeys, EndDuringInitialisationReturnsWithoutShowing) {
    // A lambda that captures nothing converts to the plain function pointer DialogBoxParam takes.
    static Result (*ending)(Window*, unsigned, WParam, LParam) = [](Window* d, unsigned m, WParam,
                                                                    LParam) -> Result {
        if (m == WM_INITDIALOG)
            EndDialog(d, 42);
        return 0;
    };
    EXPECT_EQ(DialogBoxParam(158, main, ending, 0), 42);
    // The result -1 sets a missing template apart from a dialog that ended with 0.
    EXPECT_EQ(DialogBoxParam(99999, main, ending, 0), -1); // no such template
}

// Three misuses in turn: no script at all, a script for another dialog, and a script that returns
// without closing its dialog. Each must end the dialog with 0 rather than hang, and leave one
// failure. Taking the failures also clears them, or the later counts would exceed 1.
TEST_F(DialogKeys, UnscriptedWrongAndUnfinishedDialogsAreFailuresClosedWithZero) {
    EXPECT_EQ(DialogBoxParam(158, main, LoggingDialogProcedure, 0), 0);
    EXPECT_EQ(TestTakeFailures().size(), 1u);

    TestOnDialog(159, [](Window* d) { TestClick(d, 1084); });
    EXPECT_EQ(DialogBoxParam(158, main, LoggingDialogProcedure, 0), 0);
    EXPECT_EQ(TestTakeFailures().size(), 1u);
    EXPECT_EQ(TestPendingScripts(), 1); // still waiting for its own dialog
    // The script for 159 was not used up by dialog 158, so it runs now and its click on 1084 gives
    // the result.
    EXPECT_EQ(DialogBoxParam(159, main, LoggingDialogProcedure, 0), 1084);

    TestOnDialog(160, [](Window*) {});
    EXPECT_EQ(DialogBoxParam(160, main, LoggingDialogProcedure, 0), 0);
    EXPECT_EQ(TestTakeFailures().size(), 1u);
}

} // namespace
