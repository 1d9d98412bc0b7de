// The context menu of the edit fields: what each item does, when it is
// enabled, and that its changes notify the dialog as typing does (and
// nothing else: the menu's popup is no loss of focus).
#include "test_windows.h"

using Log = std::vector<std::string>;

namespace {

struct Case {
    const char* name;
    const char* typed;     // into the digits-only field 1075 first
    bool selectAll;        // then the whole text selected
    const char* clipboard; // what the clipboard holds when the menu opens
    const char* before;    // an item chosen first ("" for none)
    const char* item;      // the item under test
    const char* text;      // the field afterwards
    Log log;               // the notifications of the item under test
    const char* clipboardAfter;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const Log Change = {"1075 update", "1075 change"};
const Log ThreeChanges = {"1075 update", "1075 change", "1075 update",
                          "1075 change", "1075 update", "1075 change"};

const Case Cases[] = {
    // Paste types the clipboard's text: the digits-only field refuses the
    // "a" as it refuses a typed one, and each character notifies.
    {"PasteIsTyped", "", false, "12a3", "", "Paste", "123", ThreeChanges, "12a3"},
    {"PasteAtTheCaret", "4", false, "7a", "", "Paste", "47", Change, "7a"},
    {"PasteOverTheSelection", "45", true, "9", "", "Paste", "9", Change, "9"},
    {"PasteLeavesOutLineBreaksAndTabs", "", false, "1\n2\t3", "", "Paste", "123", ThreeChanges,
     "1\n2\t3"},
    {"Cut", "45", true, "", "", "Cut", "", Change, "45"},
    {"Copy", "45", true, "", "", "Copy", "45", {}, "45"},
    {"Delete", "45", true, "x", "", "Delete", "", Change, "x"},
    {"UndoOfADelete", "45", true, "", "Delete", "Undo", "45", Change, ""},
};

class EditMenu : public PlatformTest, public ::testing::WithParamInterface<Case> {};

TEST_P(EditMenu, ItemEditsTheFieldAndNotifiesAsTyping) {
    const Case& c = GetParam();
    TestOnDialog(156, [&c](Window* d) {
        TestClick(d, 1075);
        TestType(d, c.typed);
        if (c.selectAll)
            TestSelectAll(d, 1075);
        TestSetClipboard(c.clipboard);
        if (*c.before) {
            EXPECT_TRUE(TestEditMenu(d, 1075, c.before));
        }
        DialogLog().clear();
        EXPECT_TRUE(TestEditMenu(d, 1075, c.item));
        EXPECT_EQ(TestControlText(d, 1075), c.text);
        EXPECT_EQ(DialogLog(), c.log);
        EXPECT_EQ(TestClipboard(), c.clipboardAfter);
        EXPECT_EQ(TestFocusedControl(d), 1075);
        TestClick(d, 1078);
    });
    EXPECT_EQ(DialogBoxParam(156, main, LoggingDialogProcedure, 0), 1078);
}

INSTANTIATE_TEST_SUITE_P(Items, EditMenu, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

class EditMenuItems : public PlatformTest {};

TEST_F(EditMenuItems, ItemsAreEnabledOnlyWithSomethingToActOn) {
    TestOnDialog(156, [](Window* d) {
        TestClick(d, 1075);
        TestSetClipboard("");
        for (const char* item : {"Undo", "Cut", "Copy", "Paste", "Delete", "Select All"})
            EXPECT_FALSE(TestEditMenu(d, 1075, item)) << item << " on an empty field";
        TestType(d, "45"); // the caret after the text, nothing selected
        for (const char* item : {"Cut", "Copy", "Delete"})
            EXPECT_FALSE(TestEditMenu(d, 1075, item)) << item << " without a selection";
        DialogLog().clear();
        EXPECT_TRUE(TestEditMenu(d, 1075, "Select All"));
        EXPECT_FALSE(TestEditMenu(d, 1075, "Select All")); // already all selected
        EXPECT_FALSE(TestEditMenu(d, 1075, "Redo"));       // not one of the items
        EXPECT_EQ(DialogLog(), Log{});
        TestType(d, "6"); // replaces the selection
        EXPECT_EQ(TestControlText(d, 1075), "6");
        TestClick(d, 1078);
    });
    DialogBoxParam(156, main, LoggingDialogProcedure, 0);
}

} // namespace
