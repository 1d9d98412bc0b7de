// Paste from an edit field's context menu in the program's dialogs ends as
// typing the text does: the field refuses what it refuses typed, and the
// dialog procedure's character filters take back the rest of what is bad.
#include "tests/gui/app_fixture.h"

#include "resources/resource_ids.h"

namespace {

struct Case {
    const char* name;
    int command, dialog, field, cancel;
    const char* pasted;   // over the field's whole text
    const char* expected; // the field afterwards
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const Case Cases[] = {
    // The count's filter takes the "a" back as soon as it arrives.
    {"FilteredCount", CmdCreateEntries, OneFieldDialogId, RangeValueEdit, RangeCancelButton, "12a3",
     "123"},
    // The chassis field has the digits-only style, which refuses the "a".
    {"DigitsOnlyChassis", CmdChassisNumber, ChassisDialogId, ChassisEdit, ChassisCancelButton,
     "12a3", "123"},
};

class MenuPaste : public AppTest, public ::testing::WithParamInterface<Case> {
  protected:
    // The field's text after pasting over it with the menu, or typing over it.
    std::string Enter(const Case& c, bool menu) {
        std::string text;
        TestOnDialog(c.dialog, [&](Window* d) {
            TestSelectAll(d, c.field);
            if (menu) {
                TestSetClipboard(c.pasted);
                EXPECT_TRUE(TestEditMenu(d, c.field, "Paste"));
            } else {
                TestType(d, c.pasted);
            }
            text = TestControlText(d, c.field);
            TestClick(d, c.cancel);
        });
        TestChooseMenu(TestMainWindow(), c.command);
        return text;
    }
};

TEST_P(MenuPaste, EndsAsTypingDoes) {
    const Case& c = GetParam();
    Start();
    std::string pasted = Enter(c, true);
    std::string typed = Enter(c, false);
    EXPECT_EQ(pasted, c.expected);
    EXPECT_EQ(pasted, typed);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, MenuPaste, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
