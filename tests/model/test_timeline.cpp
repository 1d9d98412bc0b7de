// The timeline analysis: the sort, the worst overlap, the chassis figures and
// the selection kept on its entry.
#include "model/timeline.h"

#include "model/start_order.h"
#include "table_fixture.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using TimelineTest = TableTest;

// Checks what AnalyseTimeline derives from the shared Korvane state: the order of EntryTable, the
// worst overlap, the chassis figures and the selection. Tests fill the table through the fixture,
// set any state they need directly, run the analysis and read the results from the same object. An
// argument of true skips the sort, so those tests must add entries in time order unless the order
// itself is under test. Record numbers such as OverlapAt and SelectedRecord count from 1, table
// slots from 0.
struct OverlapCase {
    int type;
    double width;
    std::vector<double> starts;
    int worst;
    int at;
};

// A pulse 1.0 wide still overlaps one starting 1.975 later but not one at 2.0, so an entry counts
// for some time past its own width. In the 56-bit row the entries at 100, 150 and 160 overlap, and
// the position given is that of the first, record 2. The figure stops at 13 however many entries
// coincide, and an empty list gives 1 at record 1.
TEST_F(TimelineTest, WorstOverlapAndWhereItWasFirstReached) {
    const OverlapCase cases[] = {
        {ModeS112, 1.0, {0.0, 120.0}, 2, 1},
        {ModeS112, 1.0, {0.0, 121.0}, 1, 1},
        {Atcrbs, 1.0, {0.0, 10.0, 20.0}, 3, 1},
        {Pulse, 1.0, {0.0, 1.975}, 2, 1},
        {Pulse, 1.0, {0.0, 2.0}, 1, 1},
        {ModeS56, 1.0, {0.0, 100.0, 150.0, 160.0, 300.0}, 3, 2},
        {Atcrbs, 1.0, std::vector<double>(13, 50.0), 13, 1},
        {Atcrbs, 1.0, std::vector<double>(20, 50.0), 13, 1},
        {Atcrbs, 1.0, std::vector<double>(12, 50.0), 12, 1},
        {Atcrbs, 1.0, {}, 1, 1},
    };
    for (const OverlapCase& c : cases) {
        ClearEntries();
        for (double t : c.starts)
            AddEntry(c.type, t, c.width);
        AnalyseTimeline(true);
        EXPECT_EQ(Korvane.WorstOverlap, c.worst)
            << c.starts.size() << " entries of type " << c.type;
        EXPECT_EQ(Korvane.OverlapAt, c.at) << c.starts.size() << " entries of type " << c.type;
    }
}

TEST_F(TimelineTest, ChassisRequiredIsTheFirstCountTheDryRunAccepts) {
    AnalyseTimeline(true);
    EXPECT_EQ(Korvane.ChassisRequired, 0); // empty list

    AddEntry(Atcrbs, 0.0);
    AnalyseTimeline(true);
    EXPECT_EQ(Korvane.ChassisRequired, 1);
    // The search starts at the chassis available, so raising that number raises the result
    // although one would do. It goes back to 1 below, or the later counts would start from 3.
    Korvane.ChassisAvailable = 3;
    AnalyseTimeline(true);
    EXPECT_EQ(Korvane.ChassisRequired, 3); // never below the chassis available
    Korvane.ChassisAvailable = 1;

    // Pulses in the same whole microsecond: three need two chassis, nine
    // more than four.
    for (int i = 1; i < 9; i++)
        AddEntry(Pulse, 0.1 * i, 0.1);
    AnalyseTimeline(true);
    EXPECT_EQ(Korvane.ChassisRequired, 5);
    // Lowering the count shortens the list without touching the entries behind it. Three entries
    // on two channels per chassis need two chassis.
    Korvane.EntryCount = 3;
    AnalyseTimeline(true);
    EXPECT_EQ(Korvane.ChassisRequired, 2);
}

TEST_F(TimelineTest, MoreThan12000EntriesNeedASecondChassis) {
    // Two entries per line at most on one chassis: 12000 fill 6000 lines.
    for (int i = 0; i < 12001; i++)
        AddEntry(Atcrbs, 30.0 * i);
    // All 12001 entries stay in the table and just the count changes, so the two runs differ by a
    // single entry. The dry run and the estimate must both change their answer at that point.
    Korvane.EntryCount = 12000;
    AnalyseTimeline(true);
    EXPECT_EQ(Korvane.ChassisRequired, 1);
    EXPECT_EQ(ComputeChassisNeeded(), 1);
    Korvane.EntryCount = 12001;
    AnalyseTimeline(true);
    EXPECT_EQ(Korvane.ChassisRequired, 2);
    EXPECT_EQ(ComputeChassisNeeded(), 2);
}

struct NeededCase {
    int entries;
    int worst;
    int required;
    int needed;
};

// The estimates are the entries divided by 12000, the overlap divided by two channels, both
// rounded up, and the result of the dry run. In turn they decide 24001 entries (3), an overlap of
// 13 (7) and a required count of 5 (5).
TEST_F(TimelineTest, ChassisNeededIsTheLargestOfTheThreeEstimates) {
    const NeededCase cases[] = {
        {0, 0, 0, 0},     {1, 1, 1, 1},     {12000, 1, 1, 1}, {12001, 1, 1, 2},
        {24000, 1, 1, 2}, {24001, 1, 1, 3}, {36000, 1, 1, 3}, {10, 3, 1, 2},
        {10, 12, 1, 6},   {10, 13, 1, 7},   {10, 1, 5, 5},
    };
    for (const NeededCase& c : cases) {
        Korvane.EntryCount = c.entries;
        Korvane.WorstOverlap = c.worst;
        Korvane.ChassisRequired = c.required;
        EXPECT_EQ(ComputeChassisNeeded(), c.needed)
            << c.entries << " " << c.worst << " " << c.required;
    }
    // The cases set counts without adding entries. The last one leaves 10, which must not outlive
    // this test.
    Korvane.EntryCount = 0;
}

// Every store record must appear exactly once among all slots of the table.
static bool TableHoldsEveryRecordOnce() {
    std::vector<int> seen(MaxEntries, 0);
    // The difference of the pointers is the index of the record in the store. A sort that wrote
    // one pointer twice would leave a 2 here and a 0 at the record it lost.
    for (int i = 0; i < MaxEntries; i++)
        seen[Korvane.EntryTable[i] - Korvane.EntryStore]++;
    return std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; });
}

TEST_F(TimelineTest, SortMatchesTheStableOrderAndKeepsTheSelection) {
    // Random times, and tables whose front (a loaded list) is in order
    // already with an appended part behind it; many equal times in both.
    const std::pair<int, int> cases[] = {{0, 0},   {1, 0},      {2, 0},       {3, 0},
                                         {17, 0},  {1000, 0},   {4097, 0},    {2, 1},
                                         {17, 12}, {1000, 999}, {4097, 3000}, {4097, 4096}};
    for (auto [count, ordered] : cases) {
        ClearEntries();
        for (int i = 0; i < count; i++) {
            // The front part rises in equal steps: with 12 ordered entries, number 5 gets 40 * 5 /
            // 12 = 16, so 400.0. The whole-number division also gives runs of equal times in long
            // fronts. With ordered at 0 the division is not reached.
            double t = i < ordered ? 25.0 * (40 * i / ordered) : 25.0 * (NextRandom() % 40);
            AddEntry(Atcrbs, t)->atcrbsCode = i;
        }
        // Taken before the analysis, which rearranges the table itself. A stable sort leaves one
        // correct order even for equal times, so the pointers can be compared directly.
        std::vector<Entry*> expected(Korvane.EntryTable, Korvane.EntryTable + count);
        std::stable_sort(expected.begin(), expected.end(), [](const Entry* a, const Entry* b) {
            return a->startTime < b->startTime;
        });
        if (count > 0) {
            Korvane.SelectedRecord = count;
            Korvane.EditTarget = Korvane.EntryTable[count - 1];
        }
        // Scroll requests recorded earlier would spoil the check for exactly one request below.
        ClearFrontEndRecords();

        AnalyseTimeline(false);

        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), Korvane.EntryTable)) << count;
        EXPECT_TRUE(TableHoldsEveryRecordOnce()) << count;
        if (count > 0) {
            // The selection must follow the entry and not the slot: EditTarget still points to the
            // same record, and SelectedRecord has to name its new place.
            int slot = static_cast<int>(
                std::find(expected.begin(), expected.end(), Korvane.EditTarget) - expected.begin());
            EXPECT_EQ(Korvane.SelectedRecord, slot + 1);
            // A scroll is demanded when the selected entry has moved. If it stayed in the last
            // slot, the test leaves open whether one was requested.
            if (slot != count - 1) {
                EXPECT_EQ(ScrollTargets, std::vector<int>{slot});
            }
        }
    }
}

TEST_F(TimelineTest, SkippingTheSortLeavesTheOrderAlone) {
    Entry* late = AddEntry(Atcrbs, 500.0);
    Entry* early = AddEntry(Atcrbs, 100.0);
    AnalyseTimeline(true);
    EXPECT_EQ(Korvane.EntryTable[0], late);
    AnalyseTimeline(false);
    EXPECT_EQ(Korvane.EntryTable[0], early);
    EXPECT_EQ(Korvane.EntryTable[1], late);
}

TEST_F(TimelineTest, SelectionOfAnEntryThatLeftTheListIsDropped) {
    AddEntry(Atcrbs, 0.0);
    AddEntry(Atcrbs, 100.0);
    // A recognisable value in the template, compared byte for byte at the end: dropping the
    // selection must point EditTarget at the template without writing the old entry into it.
    Korvane.EntryTemplate.spacing.value = 777.0;
    Entry before = Korvane.EntryTemplate;

    // The selected entry is the last one, and the list shrinks below it.
    Korvane.SelectedRecord = 2;
    Korvane.EditTarget = Korvane.EntryTable[1];
    Korvane.EntryCount = 1;
    AnalyseTimeline(true);
    EXPECT_EQ(Korvane.SelectedRecord, 0);
    EXPECT_EQ(Korvane.EditTarget, &Korvane.EntryTemplate);
    EXPECT_EQ(std::memcmp(&Korvane.EntryTemplate, &before, sizeof before), 0);
    EXPECT_TRUE(ScrollTargets.empty());
}

// The right run is used up first, so the rest of the left run must still be copied, with a before
// b although their times are equal. Equal neighbours count as in order, and so does an empty run.
TEST_F(TimelineTest, SortHelpersOnEdgeRuns) {
    Entry* a = AddEntry(Atcrbs, 5.0);
    Entry* b = AddEntry(Atcrbs, 5.0);
    Entry* c = AddEntry(Atcrbs, 1.0);
    Entry* out[3];
    Entry* left[] = {a, b};
    Entry* right[] = {c};
    MergeByStart(left, 2, right, 1, out);
    EXPECT_EQ(out[0], c);
    EXPECT_EQ(out[1], a);
    EXPECT_EQ(out[2], b);
    EXPECT_TRUE(InStartOrder(out, 3));
    EXPECT_FALSE(InStartOrder(Korvane.EntryTable, 3));
    EXPECT_TRUE(InStartOrder(Korvane.EntryTable, 0));
}

} // namespace
