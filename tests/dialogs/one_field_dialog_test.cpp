// The creation and position dialogs: the count held to the free room of the
// table, the position held to the time limits and grid, and what OK does
// with the template or the selected entry.
#include "dialogs/configuration.h"
#include "model/entry_table.h"
#include "model/session.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialog_fixture.h"

#include <cstring>

namespace {
// Creation and position open the same resource, so one set of control ids serves both groups of
// tests. Their title, label and unit are set for the operation at hand.
enum : int {
    Resource = OneFieldDialogId,
    Value = RangeValueEdit,
    Ok = RangeOkButton,
    Cancel = RangeCancelButton,
    Title = DialogTitleStatic,
    Unit = Row1UnitStatic,
    Label = Row1LabelStatic,
};

// Opens the one-field dialog, replaces the field's text and presses OK; returns
// what the field showed when the dialog opened.
std::string TypeAndConfirm(int (*operation)(Window*), Window* owner, const std::string& text) {
    // The dialog runs inside the operation, so the handler is handed over first and fills this
    // local by reference before the call returns.
    std::string opening;
    TestOnDialog(Resource, [&](Window* d) {
        opening = Text(d, Value);
        ReplaceText(d, Value, text);
        TestClick(d, Ok);
    });
    // Every use of this helper expects OK to return 1, even when the typed value had to be
    // corrected or nothing could be created.
    EXPECT_EQ(operation(owner), 1);
    return opening;
}

// Reads the opening text and cancels, so a test can call it several times in a row and change the
// state in between.
std::string OpeningText(int (*operation)(Window*), Window* owner) {
    std::string opening;
    TestOnDialog(Resource, [&](Window* d) {
        opening = Text(d, Value);
        TestClick(d, Cancel);
    });
    EXPECT_EQ(operation(owner), 0);
    return opening;
}

} // namespace

using CreationDialog = DialogTest;
using PositionDialog = DialogTest;

TEST_F(CreationDialog, ShowsItsTitleLabelAndEmptyUnit) {
    std::string title, label, unit;
    TestOnDialog(Resource, [&](Window* d) {
        title = Text(d, Title);
        label = Text(d, Label);
        unit = Text(d, Unit);
        TestClick(d, Cancel);
    });
    EXPECT_EQ(CreateEntries(Owner()), 0);
    EXPECT_EQ(title, "Transmission Creation Control");
    EXPECT_EQ(label, "Entries");
    EXPECT_EQ(unit, "");
}

TEST_F(CreationDialog, CountIsHeldToTheFreeRoom) {
    // A count of 0 is raised to 1, the smallest useful batch, as long as the table has room.
    Korvane.EntryTemplate.batchCount = 0;
    EXPECT_EQ(OpeningText(CreateEntries, Owner()), "1");
    Korvane.EntryTemplate.batchCount = 50;
    // Changing the counter is enough to simulate a nearly full table, since the dialog is
    // cancelled and no record is touched. One place is free, so the 50 becomes 1.
    Korvane.EntryCount = MaxEntries - 1;
    EXPECT_EQ(OpeningText(CreateEntries, Owner()), "1");
    Korvane.EntryCount = MaxEntries;
    // With no room left the limit wins over the minimum of 1, and the field shows 0.
    EXPECT_EQ(OpeningText(CreateEntries, Owner()), "0");
}

TEST_F(CreationDialog, FullTableCreatesNothing) {
    const double times[] = {0};
    FillTable(times, 1);
    Korvane.EntryCount = MaxEntries; // the other records stay free, of no type
    Korvane.EntryTemplate.type = ModeS112;
    Korvane.EntryTemplate.batchCount = 5;
    TypeAndConfirm(CreateEntries, Owner(), "7");
    EXPECT_EQ(Korvane.EntryCount, MaxEntries);
    EXPECT_EQ(Korvane.EntryTemplate.batchCount, 0);
    // OK still returns 1 and stores the count, now 0, but the start time does not advance because
    // no entry was added.
    EXPECT_EQ(Korvane.EntryTemplate.startTime, 0.0);
}

TEST_F(CreationDialog, CreatesTheBatchFromTheTemplate) {
    Korvane.EntryTemplate.type = ModeS112;
    Korvane.EntryTemplate.batchCount = 2;
    EXPECT_EQ(TypeAndConfirm(CreateEntries, Owner(), "3"), "2");
    // An assertion rather than an expectation: the lines below index the table and must not run if
    // the entries are missing.
    ASSERT_EQ(Korvane.EntryCount, 3);
    EXPECT_EQ(Korvane.EntryTable[0]->startTime, 0.0);
    EXPECT_EQ(Korvane.EntryTable[1]->startTime, 500.0);
    EXPECT_EQ(Korvane.EntryTable[2]->startTime, 1000.0);
    // The starts lie 500 apart, and the template ends one spacing after the last new entry, at
    // 1500, so that the next batch follows on from this one.
    EXPECT_EQ(Korvane.EntryTemplate.startTime, 1500.0);
    EXPECT_EQ(Korvane.EntryTemplate.batchCount, 3);
}

TEST_F(CreationDialog, FilterAndUnreadableText) {
    Korvane.EntryTemplate.type = Atcrbs;
    std::string typed;
    TestOnDialog(Resource, [&](Window* d) {
        TestClick(d, Value);
        TestSelectAll(d, Value);
        // The paste puts the minus in without a key press, so the filter has to act on the changed
        // text and not just on typed keys.
        TestPaste(d, "-2");
        typed = Text(d, Value);
        TestSelectAll(d, Value);
        TestPressKey(d, VK_BACK);
        TestClick(d, Ok);
    });
    EXPECT_EQ(CreateEntries(Owner()), 1);
    EXPECT_EQ(typed.find('-'), std::string::npos);
    EXPECT_EQ(Korvane.EntryTemplate.batchCount, 1); // empty text counts as one entry
    EXPECT_EQ(Korvane.EntryCount, 1);
}

TEST_F(CreationDialog, HugeCountIsHeldToTheFreeRoom) {
    const double times[] = {0, 10};
    FillTable(times, 2);
    Korvane.EntryTemplate.type = Pulse;
    Korvane.EntryTemplate.startTime = 20;
    Korvane.EntryTemplate.spacing.value = 0.025;
    // The number is far beyond the range of an int. It must end at the upper limit, not wrap to a
    // small or negative count.
    TypeAndConfirm(CreateEntries, Owner(), "99999999999999999999");
    // Two entries are there already, so the free room is MaxEntries - 2 and the batch fills the
    // table exactly.
    EXPECT_EQ(Korvane.EntryTemplate.batchCount, MaxEntries - 2);
    EXPECT_EQ(Korvane.EntryCount, MaxEntries);
}

TEST_F(CreationDialog, SelectedEntryBecomesTheTemplate) {
    const double times[] = {0, 100};
    FillTable(times, 2);
    Entry* selected = Korvane.EntryTable[1];
    selected->atcrbsCode = 0777;
    selected->batchCount = 4;
    // Taken after the code and the count were set, so the comparison at the end shows that
    // creating the batch leaves the source entry as it was.
    Entry selectedBefore = *selected;
    Korvane.SelectedRecord = 2;
    Korvane.EditTarget = selected;
    // The field opens with the 4 of the selected entry, not with the count of the template.
    EXPECT_EQ(TypeAndConfirm(CreateEntries, Owner(), "2"), "4");
    // The selected entry has been copied into the template, and editing goes on there. Otherwise
    // the next dialog would still change the old entry.
    EXPECT_EQ(Korvane.EditTarget, &Korvane.EntryTemplate);
    EXPECT_EQ(Korvane.EntryTemplate.atcrbsCode, 0777);
    EXPECT_EQ(Korvane.EntryTemplate.type, Pulse);
    ASSERT_EQ(Korvane.EntryCount, 4);
    // The new entries start at the selected entry's time, after it.
    EXPECT_EQ(Korvane.EntryTable[1], selected);
    EXPECT_EQ(Korvane.EntryTable[2]->startTime, 100.0);
    EXPECT_EQ(Korvane.EntryTable[3]->startTime, 600.0);
    EXPECT_EQ(std::memcmp(&selectedBefore, selected, sizeof(Entry)), 0);
}

TEST_F(CreationDialog, CancelCreatesNothing) {
    Korvane.EntryTemplate.type = ModeS112;
    Korvane.EntryTemplate.batchCount = 3;
    Entry before = Korvane.EntryTemplate;
    TestOnDialog(Resource, [&](Window* d) {
        ReplaceText(d, Value, "9");
        TestClick(d, Cancel);
    });
    EXPECT_EQ(CreateEntries(Owner()), 0);
    EXPECT_EQ(Korvane.EntryCount, 0);
    // The typed 9 must not reach the template either, so its old count of 3 is part of the
    // comparison.
    EXPECT_EQ(std::memcmp(&before, &Korvane.EntryTemplate, sizeof(Entry)), 0);
}

TEST_F(PositionDialog, ShowsItsTitleLabelAndUnit) {
    std::string title, label, unit, value;
    Korvane.EntryTemplate.startTime = 12.5;
    TestOnDialog(Resource, [&](Window* d) {
        title = Text(d, Title);
        label = Text(d, Label);
        unit = Text(d, Unit);
        value = Text(d, Value);
        TestClick(d, Cancel);
    });
    EXPECT_EQ(SetPosition(Owner()), 0);
    EXPECT_EQ(title, "Position Control");
    EXPECT_EQ(label, "Position");
    EXPECT_EQ(unit, "us");
    // Positions are shown with three decimals, enough for the 0.025 steps of the time grid.
    EXPECT_EQ(value, "12.500");
}

TEST_F(PositionDialog, TemplatePositionGoesOnTheTimeGrid) {
    const double times[] = {0, 100};
    FillTable(times, 2);
    // Cleared after the table is filled, so that a value other than 0 at the end could come from
    // the dialog alone.
    Korvane.ModifiedFlag = 0;
    TypeAndConfirm(SetPosition, Owner(), "1234.5678");
    // 1234.5678 / 0.025 is 49382.7, which rounds to 49383 steps, or 1234.575.
    EXPECT_EQ(Korvane.EntryTemplate.startTime, 1234.575);
    EXPECT_EQ(Korvane.EntryTable[0]->startTime, 0.0);
    EXPECT_EQ(Korvane.EntryTable[1]->startTime, 100.0);
    // Moving the template's position changes no entry in the table, so it does not count as a
    // modification.
    EXPECT_EQ(Korvane.ModifiedFlag, 0);
}

TEST_F(PositionDialog, LimitsMinusAndUnreadableText) {
    struct Case {
        const char* typed;
        double stored;
    } cases[] = {{"7000000000", 6000000000.0},
                 {"99999999999999999999", 6000000000.0},
                 {"-5", 5.0}, // the minus is refused as it is typed
                 {".", 0.0},  // no number at all
                 {"", 0.0}};
    for (const Case& c : cases) {
        // A start other than every expected result, so that a stored 0 shows the text was read and
        // the old value did not simply stay.
        Korvane.EntryTemplate.startTime = 300;
        std::string shown;
        TestOnDialog(Resource, [&](Window* d) {
            TestClick(d, Value);
            TestSelectAll(d, Value);
            if (*c.typed)
                TestType(d, c.typed);
            else
                TestPressKey(d, VK_BACK);
            TestClick(d, Ok);
            // OK writes the corrected value back to the field, so the text read here is the limit
            // and not what was typed.
            shown = Text(d, Value);
        });
        EXPECT_EQ(SetPosition(Owner()), 1);
        EXPECT_EQ(Korvane.EntryTemplate.startTime, c.stored) << c.typed;
        if (c.stored == 6000000000.0) {
            EXPECT_EQ(shown, "6000000000.000") << c.typed;
        }
    }
}

TEST_F(PositionDialog, SelectedEntryMovesToItsPlace) {
    const double times[] = {0, 100, 200, 300};
    FillTable(times, 4);
    // Kept as a pointer because the move reorders the table: index 1 belongs to another entry
    // afterwards.
    Entry* moved = Korvane.EntryTable[1];
    Korvane.SelectedRecord = 2;
    Korvane.EditTarget = moved;
    TypeAndConfirm(SetPosition, Owner(), "250");
    EXPECT_EQ(moved->startTime, 250.0);
    EXPECT_EQ(Korvane.EntryTable[2], moved);
    EXPECT_EQ(Korvane.EntryTable[1]->startTime, 200.0);
    // The selection follows the entry. At 250 it lies between 200 and 300, so it goes from record
    // 2 to record 3, counted from 1, and its old neighbour moves up.
    EXPECT_EQ(Korvane.SelectedRecord, 3);
    EXPECT_EQ(Korvane.EditTarget, moved);
    EXPECT_EQ(Korvane.EntryTemplate.startTime, 0.0);
}

TEST_F(PositionDialog, EntryMovedBackStaysBehindEqualTimes) {
    const double times[] = {0, 100, 100, 200};
    FillTable(times, 4);
    Entry* moved = Korvane.EntryTable[3];
    Korvane.SelectedRecord = 4;
    Korvane.EditTarget = moved;
    TypeAndConfirm(SetPosition, Owner(), "100");
    // The new time equals that of the two entries at 100. The moved entry goes behind both of
    // them, which is the last place it already had, so its record number stays 4.
    EXPECT_EQ(Korvane.EntryTable[3], moved);
    EXPECT_EQ(Korvane.SelectedRecord, 4);
}

TEST_F(PositionDialog, CancelMovesNothing) {
    const double times[] = {0, 100};
    FillTable(times, 2);
    Entry* selected = Korvane.EntryTable[0];
    Korvane.SelectedRecord = 1;
    Korvane.EditTarget = selected;
    TestOnDialog(Resource, [&](Window* d) {
        ReplaceText(d, Value, "500");
        TestClick(d, Cancel);
    });
    EXPECT_EQ(SetPosition(Owner()), 0);
    EXPECT_EQ(selected->startTime, 0.0);
    // At 500 the entry would have gone behind the one at 100, so the unchanged order shows that
    // Cancel caused no move.
    EXPECT_EQ(Korvane.EntryTable[0], selected);
}
