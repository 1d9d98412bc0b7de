// Notifications a dialog procedure receives from user input and from the
// program's own writes, and what the edits accept.
#include "test_windows.h"

namespace {

using Log = std::vector<std::string>;

// Runs modal dialogs from the resources and compares the log written by LoggingDialogProcedure
// with exact sequences. Each test first hands a script to TestOnDialog, then calls DialogBoxParam,
// which runs the script while the dialog is open and returns the id of the button that ended it. A
// script must therefore finish by choosing a button. The log is shared state: scripts clear it
// midway to look at the notifications of one step alone.
class DialogNotifications : public PlatformTest {};

TEST_F(DialogNotifications, ClickTypeTabAndButtonArriveInOrder) {
    TestOnDialog(156, [](Window* d) {
        EXPECT_EQ(TestFocusedControl(d), 0); // SetFocus on the dialog: no field focused
        EXPECT_EQ(DialogLog(), Log{"init"}); // showing the dialog notifies nothing
        TestClick(d, 1075);
        // The tab moves the focus on instead of being typed, so 1075 gets "12" (two update/change
        // pairs) and 1076 gets "5" (one pair).
        TestType(d, "12\t5");
        EXPECT_EQ(TestFocusedControl(d), 1076);
        TestClick(d, 1077);
    });
    EXPECT_EQ(DialogBoxParam(156, main, LoggingDialogProcedure, 0), 1077);
    EXPECT_EQ(DialogLog(), (Log{"init", "1075 setfocus", "1075 update", "1075 change",
                                "1075 update", "1075 change", "1075 killfocus", "1076 setfocus",
                                "1076 update", "1076 change", "1076 killfocus", "1077 clicked"}));
}

TEST_F(DialogNotifications, ProgramWritesNotifySynchronously) {
    TestOnDialog(156, [](Window* d) {
        DialogLog().clear();
        SetDlgItemText(d, 1075, "123");
        EXPECT_EQ(DialogLog(), (Log{"1075 update", "1075 change"}));
        EXPECT_EQ(TestControlText(d, 1075), "123");

        TestClick(d, 1075); // caret after the text
        DialogLog().clear();
        // The character goes straight to the control, and its notifications are in the log before
        // the call returns; no event processing is needed in between.
        SendDlgItemMessage(d, 1075, WM_CHAR, VK_BACK, 0);
        EXPECT_EQ(TestControlText(d, 1075), "12");
        EXPECT_EQ(DialogLog(), (Log{"1075 update", "1075 change"}));

        TestSelectAll(d, 1075);
        SendDlgItemMessage(d, 1075, WM_CHAR, VK_BACK, 0); // removes the selection
        EXPECT_EQ(TestControlText(d, 1075), "");
        DialogLog().clear();
        SendDlgItemMessage(d, 1075, WM_CHAR, VK_BACK, 0); // nothing left to remove
        EXPECT_EQ(DialogLog(), Log{});
        TestClick(d, 1078);
    });
    EXPECT_EQ(DialogBoxParam(156, main, LoggingDialogProcedure, 0), 1078);
}

TEST_F(DialogNotifications, BackspaceRemovesTheCharacterLeftOfTheCaret) {
    TestOnDialog(156, [](Window* d) {
        TestClick(d, 1075);
        TestType(d, "1234");
        TestPressKey(d, 37); // caret left, between 3 and 4
        SendDlgItemMessage(d, 1075, WM_CHAR, VK_BACK, 0);
        EXPECT_EQ(TestControlText(d, 1075), "124");
        TestClick(d, 1078);
    });
    DialogBoxParam(156, main, LoggingDialogProcedure, 0);
}

TEST_F(DialogNotifications, DigitsOnlyEditRefusesTypedCharactersButNotPastedOnes) {
    TestOnDialog(155, [](Window* d) {
        TestClick(d, 1072);
        DialogLog().clear();
        // Of the five characters only "4" and "2" are taken. The refused ones notify nothing,
        // hence two pairs in the log and not five.
        TestType(d, "4x-.2");
        EXPECT_EQ(TestControlText(d, 1072), "42");
        EXPECT_EQ(DialogLog(), (Log{"1072 update", "1072 change", "1072 update", "1072 change"}));
        // The digit filter does not apply here, so the "a" stays: "42" becomes "427a".
        TestPaste(d, "7a");
        EXPECT_EQ(TestControlText(d, 1072), "427a");
        TestClick(d, 1074);
    });
    EXPECT_EQ(DialogBoxParam(155, main, LoggingDialogProcedure, 0), 1074);
}

TEST_F(DialogNotifications, TextSetDuringInitialisationIsShown) {
    // Must be set before DialogBoxParam, because the procedure reads it while handling
    // WM_INITDIALOG.
    Behaviour().initEditId = 1007;
    Behaviour().initText = "2";
    TestOnDialog(157, [](Window* d) {
        EXPECT_EQ(TestControlText(d, 1007), "2");
        TestPressKey(d, VK_RETURN);
    });
    EXPECT_EQ(DialogBoxParam(157, main, LoggingDialogProcedure, 0), 1008);
    EXPECT_EQ(DialogLog(), (Log{"init", "1007 update", "1007 change", "1008 clicked"}));
}

TEST_F(DialogNotifications, InitialisationReturningTrueSelectsTheFirstFieldOnce) {
    Behaviour().initReturnsTrue = true;
    // Left at its default, the procedure would also call SetFocus on the dialog, and the focus
    // would no longer depend on the TRUE return alone.
    Behaviour().initClearsFocus = false;
    Behaviour().initEditId = 1075;
    Behaviour().initText = "99";
    TestOnDialog(156, [](Window* d) {
        EXPECT_EQ(TestFocusedControl(d), 1075);
        TestType(d, "5"); // replaces the selected text
        EXPECT_EQ(TestControlText(d, 1075), "5");
        TestClick(d, 1078);
    });
    DialogBoxParam(156, main, LoggingDialogProcedure, 0);
    // The text is set before the focus arrives, so its pair precedes "setfocus". Typing over the
    // selected "99" gives one further pair, not one for the removal and one for the "5".
    EXPECT_EQ(DialogLog(), (Log{"init", "1075 update", "1075 change", "1075 setfocus",
                                "1075 update", "1075 change", "1075 killfocus", "1078 clicked"}));
}

TEST_F(DialogNotifications, ClosedDialogHandleIsNotRead) {
    Window* closed = nullptr;
    TestOnDialog(156, [&closed](Window* d) {
        closed = d;
        TestClick(d, 1077);
    });
    EXPECT_EQ(DialogBoxParam(156, main, LoggingDialogProcedure, 0), 1077);
    // Emptied so that the last check shows neither late call reached the dialog procedure.
    DialogLog().clear();
    // The dialog's record is freed once it has closed; a late message finds it gone.
    EXPECT_EQ(SendMessage(closed, WM_COMMAND, MakeWParam(1077, BN_CLICKED), 0), 0);
    DestroyWindow(closed);
    EXPECT_EQ(DialogLog(), Log{});
}

} // namespace
