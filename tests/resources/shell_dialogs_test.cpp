// The shell's small dialogs and the creation / position dialog: the controls
// their procedures address, in tab order.
#include "resources/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One control reduced to what these tests compare. The text is a std::string so that == compares
// characters, not pointers.
struct Row {
    ControlClass cls;
    int id;
    std::string text;
    unsigned style;
};

// Copies the controls in template order, which is the tab order. Border, tab stop and auto-scroll
// bits are cleared from the styles so that the expected rows need not repeat them; an edit with
// the usual style is left with ES_CENTER, plus ES_NUMBER if it takes digits only.
std::vector<Row> RowsOf(int dialog) {
    std::vector<Row> rows;
    const DialogTemplate* d = FindDialogTemplate(dialog);
    // An unknown dialog gives an empty list instead of a crash, and ExpectRows then fails on the
    // size.
    if (d)
        for (int i = 0; i < d->controlCount; ++i)
            rows.push_back({d->controls[i].cls, d->controls[i].id, d->controls[i].text,
                            d->controls[i].style & ~(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL)});
    return rows;
}

// Compares position by position, so two controls that merely swap places fail even though the
// dialog still holds the same set.
void ExpectRows(int dialog, const std::vector<Row>& expected) {
    SCOPED_TRACE(dialog);
    const std::vector<Row> actual = RowsOf(dialog);
    // Has to be fatal, because the loop indexes expected with positions of actual. It leaves only
    // this helper, so the calling test goes on with its next dialog.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].cls, expected[i].cls);
        EXPECT_EQ(actual[i].id, expected[i].id);
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_EQ(actual[i].style, expected[i].style);
    }
}

// What RowsOf leaves of an edit's style for digits-only edits, and below for plain ones.
constexpr unsigned Digits = ES_CENTER | ES_NUMBER;
constexpr unsigned Plain = ES_CENTER;

TEST(ShellDialogs, ControlsInTabOrder) {
    ExpectRows(158,
               {{ClassStatic, 1080, "", SS_LEFT}, {ClassButton, 1081, "OK", BS_DEFPUSHBUTTON}});
    ExpectRows(159, {{ClassButton, 1082, "Replace Data", BS_DEFPUSHBUTTON},
                     {ClassButton, 1083, "Append Data", BS_PUSHBUTTON},
                     {ClassButton, 1084, "Cancel", BS_PUSHBUTTON}});
    ExpectRows(160, {{ClassStatic, NoControlId, "Do you want to save the changes?", SS_CENTER},
                     {ClassButton, 1085, "Yes", BS_DEFPUSHBUTTON},
                     {ClassButton, 1086, "No", BS_PUSHBUTTON},
                     {ClassButton, 1087, "Cancel", BS_PUSHBUTTON}});
    // The version text is compared whole, so a change of it in the resource must be repeated here.
    ExpectRows(103, {{ClassStatic, NoControlId, "Korvane Version 1.2", SS_LEFT},
                     {ClassButton, AboutOkId, "OK", BS_DEFPUSHBUTTON}});
    ExpectRows(155, {{ClassStatic, NoControlId, "Record Number", SS_LEFT},
                     {ClassEdit, 1072, "", Digits},
                     {ClassButton, 1073, "OK", BS_DEFPUSHBUTTON},
                     {ClassButton, 1074, "Cancel", BS_PUSHBUTTON}});
    ExpectRows(156, {{ClassStatic, 1066, "Multiple Delete", SS_CENTER},
                     {ClassStatic, 1069, "First", SS_RIGHT},
                     {ClassEdit, 1075, "", Digits},
                     {ClassStatic, 1070, "Last", SS_RIGHT},
                     {ClassEdit, 1076, "", Digits},
                     {ClassButton, 1077, "OK", BS_DEFPUSHBUTTON},
                     {ClassButton, 1078, "Cancel", BS_PUSHBUTTON}});
    ExpectRows(157, {{ClassStatic, 1066, "Number Of Chassis", SS_CENTER},
                     {ClassEdit, 1007, "", Digits},
                     {ClassButton, 1008, "OK", BS_DEFPUSHBUTTON},
                     {ClassButton, 1009, "Cancel", BS_PUSHBUTTON}});
}

// The creation and position commands fill the title, label and unit and read
// the one edit; the edit is plain because their own filters run on it.
TEST(ShellDialogs, CreationAndPositionDialogHasOneEditAndNoModeButton) {
    // The "a" texts are what the template itself holds before a command replaces them. The same
    // six controls in the same order result from dropping the second row and the mode button from
    // 150, as RangeVariants does.
    ExpectRows(154, {{ClassEdit, 1060, "", Plain},
                     {ClassStatic, 1069, "a", SS_RIGHT},
                     {ClassButton, 1064, "OK", BS_DEFPUSHBUTTON},
                     {ClassStatic, 1066, "a", SS_CENTER},
                     {ClassButton, 1065, "Cancel", BS_PUSHBUTTON},
                     {ClassStatic, 1067, "a", SS_LEFT}});
}

TEST(ShellDialogs, SizesAndCentring) {
    const struct {
        int id, w, h;
    } sizes[] = {{158, 280, 92}, {159, 87, 66},  {160, 217, 46}, {155, 168, 58},
                 {156, 168, 69}, {157, 168, 57}, {154, 168, 90}};
    for (const auto& s : sizes) {
        const DialogTemplate& d = *FindDialogTemplate(s.id);
        EXPECT_EQ(d.width, s.w) << s.id;
        EXPECT_EQ(d.height, s.h) << s.id;
        // The inner parentheses are needed because != binds tighter than &. Both sides are bool,
        // so 160 must have the flag and the other six must lack it.
        EXPECT_EQ((d.style & DS_CENTER) != 0, s.id == 160) << s.id;
    }
}

} // namespace
