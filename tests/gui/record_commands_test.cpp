// Edit > Number, Edit > Multiple Delete and Chassis > Number as the user
// types into their dialogs, with the clamping of every number.
#include "tests/gui/app_fixture.h"

#include "app/list_view.h"
#include "app/view_state.h"
#include "model/entry_table.h"
#include "model/session.h"
#include "resources/resource_ids.h"

namespace {

// Replaces the field's text by what is typed.
void TypeInto(Window* d, int id, const std::string& text) {
    TestClick(d, id);
    TestSelectAll(d, id);
    // Clicking first moves the focus, which also makes the dialog read the field being left; the
    // tests below rely on that. With everything selected, typing replaces the old text, but typing
    // an empty string would leave it there, so Backspace removes it.
    if (text.empty())
        TestPressKey(d, VK_BACK);
    else
        TestType(d, text);
}

class RecordCommandsTest : public AppTest {
  protected:
    // Edit > Number with text typed and OK (or Cancel); returns the field's text at opening.
    std::string GoTo(const std::string& text, bool ok = true) {
        std::string shown;
        // The script is set up before the command that opens the dialog. It captures locals by
        // reference, so it has to run before this method returns.
        TestOnDialog(GoToRecordDialogId, [&](Window* d) {
            shown = TestControlText(d, GoToNumberEdit);
            EXPECT_EQ(TestFocusedControl(d), 0);
            TypeInto(d, GoToNumberEdit, text);
            TestClick(d, ok ? GoToOkButton : GoToCancelButton);
        });
        TestChooseMenu(TestMainWindow(), CmdGoToRecord);
        TestProcessEvents();
        return shown;
    }
    // Returns the text of the run painted at the window's origin, or an empty string when nothing
    // is painted there.
    std::string DescriptionStart() {
        for (const TestPaintRun& r : Paint())
            if (r.x == 0 && r.y == 0)
                return r.text;
        return "";
    }
};

TEST_F(RecordCommandsTest, GoToSelectsClampsAndReturnsToTheTemplate) {
    StartWithEntries(Spaced(40));
    EXPECT_EQ(GoTo("3"), "");
    // Record numbers count from 1 and the table from 0, so record 3 is EntryTable[2]. Selection 0
    // means no record, and edits then go to the template.
    EXPECT_EQ(Korvane.SelectedRecord, 3);
    EXPECT_EQ(Korvane.EditTarget, Korvane.EntryTable[2]);
    EXPECT_EQ(DescriptionStart(), "Start at 1200.000 us");
    EXPECT_EQ(GoTo("99"), "3"); // the field starts from the selection
    EXPECT_EQ(Korvane.SelectedRecord, 40);
    EXPECT_EQ(GoTo("0"), "40");
    EXPECT_EQ(Korvane.SelectedRecord, 0);
    EXPECT_EQ(Korvane.EditTarget, &Korvane.EntryTemplate);
    EXPECT_EQ(DescriptionStart(), "Start at 0.000 us"); // the template, not overwritten
    // Selecting record 5 first makes the next step meaningful: an empty field counts as 0 and
    // deselects, which would not show if nothing were selected.
    GoTo("5");
    GoTo("");
    EXPECT_EQ(Korvane.SelectedRecord, 0);
    // Cancel drops the typed 7, so the selection stays at 0.
    GoTo("7", false);
    EXPECT_EQ(Korvane.SelectedRecord, 0);
    EXPECT_EQ(Korvane.ModifiedFlag, 0);
}

TEST_F(RecordCommandsTest, GoToBelowTheShownLinesMakesItTheFifthShown) {
    StartWithEntries(Spaced(60));
    GoTo("50");
    // Record 50 has index 49; four lines above it puts index 45 at the top, so records 46 to 50
    // are the first five shown.
    EXPECT_EQ(TopIndex, 45);
    EXPECT_EQ(FirstShown(), 46);
    GoTo("48"); // already shown: no scrolling
    EXPECT_EQ(FirstShown(), 46);
}

class MultipleDeleteTest : public AppTest {};

// OK with First 7 and Last 3 only corrects First to 3 and leaves the dialog open. The second OK
// then deletes the range 3 to 3.
TEST_F(MultipleDeleteTest, FirstAboveLastIsPulledDownAndASecondOkDeletesOne) {
    StartWithEntries(Spaced(10));
    std::vector<std::string> seen;
    TestOnDialog(MultipleDeleteDialogId, [&](Window* d) {
        seen.push_back(TestControlText(d, DeleteFirstEdit) + "," +
                       TestControlText(d, DeleteLastEdit));
        TypeInto(d, DeleteFirstEdit, "7");
        TypeInto(d, DeleteLastEdit, "3");
        TestClick(d, DeleteOkButton);
        seen.push_back(TestControlText(d, DeleteFirstEdit) + "," +
                       TestControlText(d, DeleteLastEdit));
        EXPECT_TRUE(TestDialogIsOpen(d));
        TestClick(d, DeleteOkButton);
    });
    TestChooseMenu(TestMainWindow(), CmdMultipleDelete);
    EXPECT_EQ(seen, (std::vector<std::string>{"0,0", "3,3"}));
    EXPECT_EQ(Korvane.EntryCount, 9);
    // Spaced entries start at 1000 and step by 100, so record 3 started at 1200. With it gone, the
    // entry at 1300 moves into index 2 and the one at 1100 stays at index 1.
    EXPECT_EQ(Korvane.EntryTable[2]->startTime, 1300.0); // the numbers close up in order
    EXPECT_EQ(Korvane.EntryTable[1]->startTime, 1100.0);
    // The expected flag equals the number of entries left, 9 of 10, not just 1. Emptying the list
    // therefore leaves it at 0, as the test of deleting everything checks.
    EXPECT_EQ(Korvane.ModifiedFlag, 9);
}

TEST_F(MultipleDeleteTest, NumbersAboveTheListAreRewrittenOnLeavingTheField) {
    StartWithEntries(Spaced(5));
    std::vector<std::string> seen;
    TestOnDialog(MultipleDeleteDialogId, [&](Window* d) {
        TypeInto(d, DeleteFirstEdit, "2");
        TypeInto(d, DeleteLastEdit, "77");
        TestClick(d, DeleteFirstEdit); // back into First: Last is read and rewritten
        // The list has 5 entries, so 77 becomes 5 as soon as the focus leaves Last, without OK.
        seen.push_back(TestControlText(d, DeleteLastEdit));
        TypeInto(d, DeleteFirstEdit, "9999999");
        TestClick(d, DeleteLastEdit); // into Last: First is read and rewritten
        seen.push_back(TestControlText(d, DeleteFirstEdit));
        // Both fields already hold 5, so a single OK is enough to delete.
        TestClick(d, DeleteOkButton);
    });
    TestChooseMenu(TestMainWindow(), CmdMultipleDelete);
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "5"}));
    EXPECT_EQ(Korvane.EntryCount, 4); // record 5 only
}

TEST_F(MultipleDeleteTest, DeletingEverythingEmptiesTheListAsSaved) {
    StartWithEntries(Spaced(4));
    // The click selects record 1, so the checks below show that deleting a selected record resets
    // the selection and points EditTarget back at the template.
    TestClickClient(TestMainWindow(), 20, 105);
    TestOnDialog(MultipleDeleteDialogId, [&](Window* d) {
        TypeInto(d, DeleteFirstEdit, "1");
        TypeInto(d, DeleteLastEdit, "4");
        TestClick(d, DeleteOkButton);
    });
    TestChooseMenu(TestMainWindow(), CmdMultipleDelete);
    EXPECT_EQ(Korvane.EntryCount, 0);
    EXPECT_EQ(Korvane.ModifiedFlag, 0);
    EXPECT_EQ(Korvane.SelectedRecord, 0);
    EXPECT_EQ(Korvane.EditTarget, &Korvane.EntryTemplate);
    EXPECT_EQ(Paint().front().text, "Entries: 0");
}

TEST_F(MultipleDeleteTest, ZeroKeepsTheDialogOpenUntilCancel) {
    Start(); // an empty list: both numbers stay 0
    TestOnDialog(MultipleDeleteDialogId, [&](Window* d) {
        TypeInto(d, DeleteFirstEdit, "1");
        // The typed 1 is limited to the entry count, 0. OK does not accept 0 as a record number,
        // so the script has to cancel to close the dialog.
        TestClick(d, DeleteOkButton);
        EXPECT_TRUE(TestDialogIsOpen(d));
        EXPECT_EQ(TestControlText(d, DeleteFirstEdit), "0");
        TestClick(d, DeleteCancelButton);
    });
    TestChooseMenu(TestMainWindow(), CmdMultipleDelete);
    EXPECT_EQ(Korvane.ModifiedFlag, 0);
}

TEST_F(MultipleDeleteTest, EmptiedFieldKeepsItsNumber) {
    StartWithEntries(Spaced(6));
    TestOnDialog(MultipleDeleteDialogId, [&](Window* d) {
        TypeInto(d, DeleteFirstEdit, "2");
        TypeInto(d, DeleteLastEdit, "4");
        // First is emptied after it was read as 2, so OK deletes records 2 to 4. Records 1, 5 and
        // 6 remain, with the old record 5, at 1400, now at index 1.
        TypeInto(d, DeleteFirstEdit, "");
        TestClick(d, DeleteOkButton);
    });
    TestChooseMenu(TestMainWindow(), CmdMultipleDelete);
    EXPECT_EQ(Korvane.EntryCount, 3);
    EXPECT_EQ(Korvane.EntryTable[0]->startTime, 1000.0);
    EXPECT_EQ(Korvane.EntryTable[1]->startTime, 1400.0);
}

class ChassisTest : public AppTest {
  protected:
    void Enter(const std::string& text, bool ok = true) {
        TestOnDialog(ChassisDialogId, [&](Window* d) {
            EXPECT_EQ(TestFocusedControl(d), 0);
            TypeInto(d, ChassisEdit, text);
            TestClick(d, ok ? ChassisOkButton : ChassisCancelButton);
        });
        TestChooseMenu(TestMainWindow(), CmdChassisNumber);
    }
    // Collects the runs painted at x 750 in paint order, so the expected lists depend on that
    // order as well as on the text.
    std::vector<std::string> Header() {
        std::vector<std::string> out;
        for (const TestPaintRun& r : Paint())
            if (r.x == 750)
                out.push_back(r.text);
        return out;
    }
};

TEST_F(ChassisTest, AcceptsOneToThreeAndIgnoresTheRest) {
    Start();
    std::string shown;
    TestOnDialog(ChassisDialogId, [&](Window* d) {
        shown = TestControlText(d, ChassisEdit);
        TestClick(d, ChassisCancelButton);
    });
    TestChooseMenu(TestMainWindow(), CmdChassisNumber);
    EXPECT_EQ(shown, "1");
    // The rows run in order on the same state, so each expected value depends on the rows before
    // it: 0 and 4 leave the 2 entered first, and the empty field leaves the 3.
    const struct {
        const char* typed;
        int after;
    } cases[] = {{"2", 2}, {"0", 2}, {"4", 2}, {"3", 3}, {"", 3}, {"03", 3}, {"1", 1}};
    for (const auto& c : cases) {
        Enter(c.typed);
        EXPECT_EQ(Korvane.ChassisAvailable, c.after) << c.typed;
    }
    // The last row left 1, so a cancelled 2 must not replace it.
    Enter("2", false);
    EXPECT_EQ(Korvane.ChassisAvailable, 1);
}

TEST_F(ChassisTest, RequiredLineGoesWhenEnoughAreAvailable) {
    std::vector<Entry> entries;
    for (int i = 0; i < 3; i++)
        entries.push_back(MakeEntry(Atcrbs, 0.0)); // three on the air at once
    StartWithEntries(entries);
    EXPECT_EQ(Header(), (std::vector<std::string>{"Entries: 3", "Overlap: 3 at 1", "Chassis: 1",
                                                  "2 Chassis Required"}));
    Enter("2");
    EXPECT_EQ(Header(), (std::vector<std::string>{"Entries: 3", "Overlap: 3 at 1", "Chassis: 2"}));
    // The need is still 2, so the line went because enough chassis are available, not because the
    // need fell.
    EXPECT_EQ(ChassisNeeded, 2);
}

TEST_F(ChassisTest, LoweredCountKeepsTheLatestAnalysisUntilTheListChanges) {
    Start();
    // This comes before the file is opened because the analysis uses the number available at that
    // time. Entering 1 later changes the number shown but does not repeat the analysis, so 3 stay
    // required.
    Enter("3");
    WriteEntryFile(PathIn("two.fse"), Spaced(2));
    TestAnswerFileDialog(PathIn("two.fse"));
    TestChooseMenu(TestMainWindow(), CmdOpen); // analysed with three chassis available
    Enter("1");
    EXPECT_EQ(Header(), (std::vector<std::string>{"Entries: 2", "Overlap: 1 at 1", "Chassis: 1",
                                                  "3 Chassis Required"}));
    // Both answers are prepared before the save, which asks for a file name and then reports that
    // 3 chassis are needed but 1 is available.
    AnswerMessage();
    TestAnswerFileDialog(PathIn("two.pbf"));
    TestChooseMenu(TestMainWindow(), CmdSave);
    EXPECT_EQ(messages, std::vector<std::string>{"1 Chassis Available\n3 Chassis Required"});
    // Selects record 1 so that the Delete key has a record to remove. The new analysis runs with
    // one chassis available, and the required line disappears.
    TestClickClient(TestMainWindow(), 20, 105);
    TestPressKey(TestMainWindow(), VK_DELETE); // a change of the list analyses it again
    EXPECT_EQ(Header(), (std::vector<std::string>{"Entries: 1", "Overlap: 1 at 1", "Chassis: 1"}));
}

} // namespace
