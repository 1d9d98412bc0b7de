// Batch creation: the room for a batch, the entries and the template after
// a batch in every variation mode, and the merge into the ordered table.
#include "model/creation.h"

#include "model/mode_s.h"
#include "model/timeline.h"
#include "model/variation.h"
#include "table_fixture.h"

#include <algorithm>
#include <cstring>
#include <vector>

using CreationTest = TableTest;

// Sets the two template fields that each batch needs and runs CreateBatch, the function these
// tests are about. Start time, spacing, modes and masks stay as the test or the previous batch
// left them, so calls in a row continue one sequence. The tests then compare the ordered table and
// the template with values worked out by hand or drawn again from the same seed.
static void Create(int type, int count) {
    Korvane.EntryTemplate.type = type;
    Korvane.EntryTemplate.batchCount = count;
    CreateBatch();
}

// Start times in table order, so that one comparison checks both the values and the sorting.
static std::vector<double> Starts() {
    std::vector<double> starts;
    for (int i = 0; i < Korvane.EntryCount; i++)
        starts.push_back(Korvane.EntryTable[i]->startTime);
    return starts;
}

// The request is first raised to at least 1 and then cut to the room left, in that order: a full
// table gives 0 even when 0 is asked for. With 100 entries, 35950 is cut to 36000 - 100 = 35900.
TEST_F(CreationTest, HoldToFreeRoom) {
    struct {
        int entries, asked, held;
    } const cases[] = {
        {0, 0, 1},     {0, -5, 1},    {0, 3, 3},     {0, 36000, 36000}, {0, 36001, 36000},
        {35999, 5, 1}, {35999, 0, 1}, {36000, 5, 0}, {36000, 0, 0},     {100, 35950, 35900},
    };
    for (const auto& c : cases) {
        // Only the count matters to the function, so no entries are filled in.
        Korvane.EntryCount = c.entries;
        EXPECT_EQ(HoldToFreeRoom(c.asked), c.held) << c.entries << " " << c.asked;
    }
    Korvane.EntryCount = 0;
}

TEST_F(CreationTest, FixedBatchesContinueTheSequence) {
    Create(ModeS112, 3);
    EXPECT_EQ(Starts(), (std::vector<double>{0, 500, 1000}));
    // The template moves on to the time after the last entry, 3 x 500, which is where the next
    // batch begins.
    EXPECT_EQ(Korvane.EntryTemplate.startTime, 1500.0);
    EXPECT_EQ(Korvane.EntryTemplate.batchCount, 3);
    Create(ModeS112, 2);
    EXPECT_EQ(Starts(), (std::vector<double>{0, 500, 1000, 1500, 2000}));
    // Entries 500 apart never meet, so the worst overlap is a single entry.
    EXPECT_EQ(Korvane.WorstOverlap, 1);
    EXPECT_EQ(Korvane.ChassisRequired, 1);
}

TEST_F(CreationTest, NewEntriesGoAfterOldOnesOfTheSameTimeAndInterleave) {
    Create(Atcrbs, 3); // 0, 500, 1000
    // The table holds pointers, so comparing addresses shows where each old entry went in the
    // merge.
    Entry* old[3] = {Korvane.EntryTable[0], Korvane.EntryTable[1], Korvane.EntryTable[2]};
    // The first batch left the start at 1500; going back to 0 makes the two batches interleave.
    Korvane.EntryTemplate.startTime = 0.0;
    Korvane.EntryTemplate.spacing.value = 250.0;
    Create(Pulse, 4); // 0, 250, 500, 750
    // At 0 and at 500 an old and a new entry share the time, and the old one comes first each
    // time.
    ASSERT_EQ(Starts(), (std::vector<double>{0, 0, 250, 500, 500, 750, 1000}));
    EXPECT_EQ(Korvane.EntryTable[0], old[0]);
    EXPECT_EQ(Korvane.EntryTable[3], old[1]);
    EXPECT_EQ(Korvane.EntryTable[6], old[2]);
    EXPECT_EQ(Korvane.EntryTable[1]->type, Pulse);
    EXPECT_EQ(Korvane.EntryTable[4]->type, Pulse);
    EXPECT_EQ(Korvane.WorstOverlap, 2);
}

TEST_F(CreationTest, NothingWithoutATypeOrWithoutRoom) {
    // A planted value: it can survive only if the call returns before the timeline is analysed.
    Korvane.WorstOverlap = 99;
    Create(NoType, 5);
    EXPECT_EQ(Korvane.EntryCount, 0);
    EXPECT_EQ(Korvane.WorstOverlap, 99); // no analysis either
    Korvane.EntryTemplate.spacing.value = 0.025;
    Create(Atcrbs, MaxEntries - 1);
    EXPECT_EQ(Korvane.EntryCount, MaxEntries - 1);
    // One place is left, so the request for 5 is held to 1 and fills the table.
    Create(Atcrbs, HoldToFreeRoom(5));
    EXPECT_EQ(Korvane.EntryCount, MaxEntries);
    Entry before = Korvane.EntryTemplate;
    // The room is now 0. A batch of none must leave the template's start time where it was.
    Create(Atcrbs, HoldToFreeRoom(5));
    EXPECT_EQ(Korvane.EntryCount, MaxEntries);
    EXPECT_EQ(Korvane.EntryTemplate.startTime, before.startTime);
    // Passes the count without HoldToFreeRoom, to show that CreateBatch guards the table by
    // itself.
    Create(Atcrbs, 10); // asked for more than the room: the table never overflows
    EXPECT_EQ(Korvane.EntryCount, MaxEntries);
}

TEST_F(CreationTest, CreatedEntriesHoldPlainValues) {
    Entry* t = &Korvane.EntryTemplate;
    t->width.value = 0.0;
    t->width.mode = Increment;
    t->width.step = 0.5;
    t->amplitude.value = -10.0;
    t->amplitude.mode = Increment;
    t->amplitude.step = 4.0;
    t->spacing.mode = Increment;
    t->spacing.step = 100.0;
    t->modeS56.randomPreamble = 1;
    t->modeS112.dataMode = Random;
    t->atcrbsMode = Decrement;
    std::strcpy(t->modeS112.mask, "F000000000000000000000000000");
    Create(Pulse, 5);
    // The first gap is the plain 500, then each grows by 100: 500, 600, 700, 800.
    EXPECT_EQ(Starts(), (std::vector<double>{0, 500, 1100, 1800, 2600}));
    // The width of 0 is raised to 0.1 before the first entry, and the steps of 0.5 count from
    // there.
    const double widths[] = {0.1, 0.6, 1.1, 1.6, 2.1};
    // The fourth level would be -2 + 4 = 2, but it is held at 0 and stays there.
    const double levels[] = {-10, -6, -2, 0, 0};
    for (int i = 0; i < 5; i++) {
        const Entry* e = Korvane.EntryTable[i];
        // Repeated adding of 0.5 to 0.1 may round, so widths are compared with a tolerance; the
        // levels are whole numbers and compare exactly.
        EXPECT_DOUBLE_EQ(e->width.value, widths[i]);
        EXPECT_EQ(e->amplitude.value, levels[i]);
        // The variation is used up when an entry is made: it holds the result, and its modes go
        // back to Fixed.
        EXPECT_EQ(e->width.mode, Fixed);
        EXPECT_EQ(e->amplitude.mode, Fixed);
        EXPECT_EQ(e->spacing.mode, Fixed);
        EXPECT_EQ(e->atcrbsMode, Fixed);
        EXPECT_EQ(e->modeS112.dataMode, Fixed);
        EXPECT_EQ(e->modeS56.randomPreamble, 0);
        EXPECT_EQ(e->amplitude.step, 4.0); // steps and masks are kept
        EXPECT_STREQ(e->modeS112.mask, "F000000000000000000000000000");
    }
    EXPECT_EQ(t->width.mode, Increment); // the template keeps its modes
    // Five steps of 100 on the original 500: the gap after the last entry has been counted too.
    EXPECT_EQ(t->spacing.value, 1000.0);
}

TEST_F(CreationTest, AtcrbsCodeCountsUpAndDownInItsMask) {
    Korvane.EntryTemplate.atcrbsCode = 01;
    Korvane.EntryTemplate.atcrbsMode = Increment;
    Create(Atcrbs, 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(Korvane.EntryTable[i]->atcrbsCode, i + 1);
    // The entries took 1, 2 and 3, so the template holds the next code to use.
    EXPECT_EQ(Korvane.EntryTemplate.atcrbsCode, 04);

    Korvane.EntryTemplate.atcrbsCode = 01;
    // Octal, so the mask covers only the lowest digit.
    Korvane.EntryTemplate.atcrbsMask = 07;
    Korvane.EntryTemplate.atcrbsMode = Decrement;
    Create(Atcrbs, 3);
    EXPECT_EQ(Korvane.EntryTable[3]->atcrbsCode, 01);
    EXPECT_EQ(Korvane.EntryTable[4]->atcrbsCode, 00);
    // Counting down from 0 wraps to 7, the highest value within the mask, and leaves the other
    // digits alone.
    EXPECT_EQ(Korvane.EntryTable[5]->atcrbsCode, 07);
}

TEST_F(CreationTest, ModeSDataStepsUnderTheMask) {
    std::strcpy(Korvane.EntryTemplate.modeS56.data, "5800000000000E");
    // Only the last hex digit may change: E, F, then 0 again, with no carry into the digit before
    // it.
    std::strcpy(Korvane.EntryTemplate.modeS56.mask, "0000000000000F");
    Korvane.EntryTemplate.modeS56.dataMode = Increment;
    Create(ModeS56, 3);
    EXPECT_STREQ(Korvane.EntryTable[0]->modeS56.data, "5800000000000E");
    EXPECT_STREQ(Korvane.EntryTable[1]->modeS56.data, "5800000000000F");
    EXPECT_STREQ(Korvane.EntryTable[2]->modeS56.data, "58000000000000");

    // A mask of 3 frees the two lowest bits, so one step down from 0 gives 3.
    std::strcpy(Korvane.EntryTemplate.modeS112.mask, "0000000000000000000000000003");
    Korvane.EntryTemplate.modeS112.dataMode = Decrement;
    Create(ModeS112, 2);
    EXPECT_STREQ(Korvane.EntryTable[3]->modeS112.data, "8800000000000000000000000000");
    EXPECT_STREQ(Korvane.EntryTable[4]->modeS112.data, "8800000000000000000000000003");
}

TEST_F(CreationTest, RandomModeSBatchDrawsInTheStatedOrder) {
    Entry* t = &Korvane.EntryTemplate;
    std::strcpy(t->modeS112.mask, "00F0000000000000000000000001");
    t->modeS112.dataMode = Random;
    t->modeS112.randomPreamble = 1;
    // The values in the braces are value, lower bound, upper bound, step and mode.
    t->amplitude = {0, -40.0, -20.0, 0, Random, {}};
    t->spacing = {0, 100.0, 200.0, 0, Random, {}};

    SeedRandom(99);
    std::vector<Entry> expected;
    // Stands in for the template in this replay. Data, preamble and amplitude are drawn into the
    // copy e, so each entry starts from the same data, while spacing and start time move on in
    // next.
    Entry next = *t;
    for (int i = 0; i < 4; i++) {
        Entry e = next;
        // All draws come from one generator, so their order matters: data, preamble, amplitude,
        // spacing. Swapping two of them in CreateBatch would change every later value.
        RandomiseUnderMask(e.modeS112.data, e.modeS112.mask);
        e.modeS112.preamble = DrawPreamble();
        e.amplitude.value = DrawUniform(-40.0, -20.0, 0.5);
        next.spacing.value = DrawUniform(100.0, 200.0, 0.025);
        next.startTime += next.spacing.value;
        expected.push_back(e);
    }

    // The same seed again, so that the batch meets the very sequence used for the expected
    // entries.
    SeedRandom(99);
    Create(ModeS112, 4);
    for (int i = 0; i < 4; i++) {
        const Entry* e = Korvane.EntryTable[i];
        EXPECT_STREQ(e->modeS112.data, expected[i].modeS112.data) << i;
        EXPECT_EQ(e->modeS112.preamble, expected[i].modeS112.preamble) << i;
        EXPECT_EQ(e->amplitude.value, expected[i].amplitude.value) << i;
        EXPECT_EQ(e->startTime, expected[i].startTime) << i;
    }
    EXPECT_STREQ(t->modeS112.data, "8800000000000000000000000000"); // the template keeps its data
    EXPECT_EQ(t->startTime, next.startTime);
}

TEST_F(CreationTest, RandomPulsesAndCodesDrawWithinTheirBounds) {
    Korvane.EntryTemplate.width = {0, 0.5, 2.0, 0, Random, {}};
    Korvane.EntryTemplate.spacing.value = 10.0;
    SeedRandom(5);
    Create(Pulse, 200);
    Korvane.EntryTemplate.atcrbsCode = 07000;
    Korvane.EntryTemplate.atcrbsMask = 00077;
    Korvane.EntryTemplate.atcrbsMode = Random;
    Create(Atcrbs, 200);
    bool varied = false;
    for (int i = 0; i < Korvane.EntryCount; i++) {
        const Entry* e = Korvane.EntryTable[i];
        if (e->type == Pulse) {
            EXPECT_GE(e->width.value, 0.5);
            EXPECT_LE(e->width.value, 2.0);
            // Rounding to the step leaves the width unchanged, so it is already a multiple of
            // 0.025.
            EXPECT_EQ(RoundToStep(e->width.value, 0.025), e->width.value);
            varied |= e->width.value != Korvane.EntryTable[0]->width.value;
        } else {
            // Random codes may differ only in the bits of the mask; all others must still read
            // 07000.
            EXPECT_EQ(e->atcrbsCode & ~00077, 07000);
        }
    }
    // Without this, a generator that always gave the same width within the bounds would pass.
    EXPECT_TRUE(varied);
}

TEST_F(CreationTest, DelayModeStartsEachEntryLateWithinTheMaximumDelay) {
    // In Delay mode the step field holds the longest delay. At 9.975 it stays below the spacing of
    // 10, so a late entry cannot reach the next one's time and table index i is still the i-th
    // entry created.
    Korvane.EntryTemplate.spacing = {10.0, 0, 0, 9.975, Delay, {}};
    Korvane.EntryTemplate.startTime = 1000.0;
    Create(Atcrbs, 500);
    bool delayed = false;
    for (int i = 0; i < Korvane.EntryCount; i++) {
        double grid = 1000.0 + 10.0 * i;
        double t = Korvane.EntryTable[i]->startTime;
        EXPECT_GE(t, grid - 1e-6);
        EXPECT_LE(t, grid + 9.975 + 1e-6);
        double units = (t - grid) / 0.025;
        // Adding 0.5 and cutting off the fraction rounds to the nearest whole number, so this
        // checks that the delay is a multiple of 0.025.
        EXPECT_NEAR(units, static_cast<double>(static_cast<long>(units + 0.5)), 1e-6);
        delayed |= t > grid + 1e-6;
    }
    EXPECT_TRUE(delayed);
    // Delays do not add up: the template moves by the spacing alone, to 6000.
    EXPECT_EQ(Korvane.EntryTemplate.startTime, 1000.0 + 10.0 * 500);
}

TEST_F(CreationTest, BatchRunningBackwardsIsPutInOrderStably) {
    // Gaps 100, 40, -20, -80, -140, ...: the starts climb, then fall back to
    // the floor at 0, where later entries pile up at the same time.
    AddEntry(Atcrbs, 1050.0);
    // Later than any start in the batch, which climbs no higher than 1000 + 100 + 40 = 1140, so
    // this entry must stay last.
    AddEntry(Atcrbs, 2000.0);
    AnalyseTimeline(true);
    Entry* t = &Korvane.EntryTemplate;
    t->startTime = 1000.0;
    t->spacing = {100.0, 0, 0, 60.0, Decrement, {}};
    // Rises from -95 to -89.5 over the twelve entries, always below the limit of 0, so each level
    // is different.
    t->amplitude = {-95.0, 0, 0, 0.5, Increment, {}}; // tags the creation order
    Create(Pulse, 12);

    ASSERT_EQ(Korvane.EntryCount, 14);
    EXPECT_TRUE(
        std::is_sorted(Korvane.EntryTable, Korvane.EntryTable + Korvane.EntryCount,
                       [](const Entry* a, const Entry* b) { return a->startTime < b->startTime; }));
    for (int i = 1; i < Korvane.EntryCount; i++) {
        const Entry* a = Korvane.EntryTable[i - 1];
        const Entry* b = Korvane.EntryTable[i];
        if (a->type == Pulse && b->type == Pulse && a->startTime == b->startTime) {
            EXPECT_LT(a->amplitude.value, b->amplitude.value) << i; // creation order kept
        }
    }
    // The ninth entry starts at 120 and the next gap is -380, so the last three are held at 0.
    EXPECT_EQ(Korvane.EntryTable[0]->startTime, 0.0);
    EXPECT_EQ(Korvane.EntryTable[1]->startTime, 0.0);
    EXPECT_EQ(Korvane.EntryTable[Korvane.EntryCount - 1]->type, Atcrbs);
}

TEST_F(CreationTest, SelectionEndsWhenTheBatchStartsFromTheSelectedEntry) {
    Create(Atcrbs, 2);
    Entry* selected = Korvane.EntryTable[1];
    selected->atcrbsCode = 0123;
    // The number counts from 1, so 2 is the entry at index 1.
    Korvane.SelectedRecord = 2;
    // What the dialog does with a selected entry before creating the batch.
    Korvane.EntryTemplate = *selected;
    Korvane.EditTarget = &Korvane.EntryTemplate;
    Create(Atcrbs, 2);
    EXPECT_EQ(Korvane.SelectedRecord, 0);
    EXPECT_EQ(Korvane.EditTarget, &Korvane.EntryTemplate);
    // The copied template brings the selected entry's start time along, so the batch begins at 500
    // and not after the end of the list.
    EXPECT_EQ(Starts(), (std::vector<double>{0, 500, 500, 1000}));
    // The selected entry keeps its place ahead of its own copy at the same time, and its address
    // does not change.
    EXPECT_EQ(Korvane.EntryTable[1], selected);
    EXPECT_EQ(selected->atcrbsCode, 0123);
    EXPECT_EQ(Korvane.EntryTable[2]->atcrbsCode, 0123);
}
