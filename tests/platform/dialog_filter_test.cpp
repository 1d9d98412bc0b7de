// A dialog procedure that filters typed characters as the configuration
// dialogs do: on each change notification it removes one bad character with
// a simulated Backspace, ignoring the notifications its own removal causes.
#include "test_windows.h"

#include <cstring>

namespace {

int FilterBusy = 0;

Result FilteringProcedure(Window* dialog, unsigned message, WParam w, LParam) {
    if (message == WM_INITDIALOG) {
        SetFocus(dialog);
        return 0;
    }
    if (message != WM_COMMAND || FilterBusy)
        return 0;
    int id = static_cast<int>(LoWord(w));
    if (id == 1064 || id == 1065) {
        EndDialog(dialog, id);
        return 1;
    }
    FilterBusy = 1;
    char text[200];
    GetDlgItemText(dialog, id, text, sizeof text);
    if (std::strchr(text, 'x'))
        SendDlgItemMessage(dialog, id, WM_CHAR, VK_BACK, 0);
    FilterBusy = 0;
    return 0;
}

class DialogFilter : public PlatformTest {};

TEST_F(DialogFilter, TypedBadCharacterIsTakenBackAtOnce) {
    TestOnDialog(153, [](Window* d) {
        TestClick(d, 1060);
        TestType(d, "1x2x");
        EXPECT_EQ(TestControlText(d, 1060), "12");
        TestClick(d, 1064);
    });
    EXPECT_EQ(DialogBoxParam(153, main, FilteringProcedure, 0), 1064);
}

// Each notification removes the character left of the caret, so a pasted
// bad character goes only once the characters after it have gone.
TEST_F(DialogFilter, PastedBadCharacterGoesWithTheCharactersAfterIt) {
    TestOnDialog(153, [](Window* d) {
        TestClick(d, 1060);
        TestType(d, "12");
        TestPaste(d, "3x4");
        EXPECT_EQ(TestControlText(d, 1060), "123");
        TestClick(d, 1065);
    });
    EXPECT_EQ(DialogBoxParam(153, main, FilteringProcedure, 0), 1065);
}

// A paste from the context menu is typed: the filter takes the bad
// character back at once, as it does a typed one.
TEST_F(DialogFilter, MenuPastedBadCharacterIsTakenBackAtOnce) {
    TestOnDialog(153, [](Window* d) {
        TestClick(d, 1060);
        TestType(d, "12");
        TestSetClipboard("3x4");
        EXPECT_TRUE(TestEditMenu(d, 1060, "Paste"));
        EXPECT_EQ(TestControlText(d, 1060), "1234");
        TestClick(d, 1065);
    });
    EXPECT_EQ(DialogBoxParam(153, main, FilteringProcedure, 0), 1065);
}

} // namespace
