// The timeline analysis: the sort, the worst overlap, the chassis figures and
// the selection kept on its entry.
#include "model/timeline.h"

#include "model/start_order.h"
#include "table_fixture.h"

#include <algorithm>
#include <cstring>
#include <vector>

using TimelineTest = TableTest;

struct OverlapCase {
    int type;
    double width;
    std::vector<double> starts;
    int worst;
    int at;
};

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
        EXPECT_EQ(WorstOverlap, c.worst) << c.starts.size() << " entries of type " << c.type;
        EXPECT_EQ(OverlapAt, c.at) << c.starts.size() << " entries of type " << c.type;
    }
}

TEST_F(TimelineTest, ChassisRequiredIsTheFirstCountTheDryRunAccepts) {
    AnalyseTimeline(true);
    EXPECT_EQ(ChassisRequired, 0); // empty list

    AddEntry(Atcrbs, 0.0);
    AnalyseTimeline(true);
    EXPECT_EQ(ChassisRequired, 1);
    ChassisAvailable = 3;
    AnalyseTimeline(true);
    EXPECT_EQ(ChassisRequired, 3); // never below the chassis available
    ChassisAvailable = 1;

    // Pulses in the same whole microsecond: three need two chassis, nine
    // more than four.
    for (int i = 1; i < 9; i++)
        AddEntry(Pulse, 0.1 * i, 0.1);
    AnalyseTimeline(true);
    EXPECT_EQ(ChassisRequired, 5);
    EntryCount = 3;
    AnalyseTimeline(true);
    EXPECT_EQ(ChassisRequired, 2);
}

TEST_F(TimelineTest, MoreThan12000EntriesNeedASecondChassis) {
    // Two entries per line at most on one chassis: 12000 fill 6000 lines.
    for (int i = 0; i < 12001; i++)
        AddEntry(Atcrbs, 30.0 * i);
    EntryCount = 12000;
    AnalyseTimeline(true);
    EXPECT_EQ(ChassisRequired, 1);
    EXPECT_EQ(ComputeChassisNeeded(), 1);
    EntryCount = 12001;
    AnalyseTimeline(true);
    EXPECT_EQ(ChassisRequired, 2);
    EXPECT_EQ(ComputeChassisNeeded(), 2);
}

struct NeededCase {
    int entries;
    int worst;
    int required;
    int needed;
};

TEST_F(TimelineTest, ChassisNeededIsTheLargestOfTheThreeEstimates) {
    const NeededCase cases[] = {
        {0, 0, 0, 0},     {1, 1, 1, 1},     {12000, 1, 1, 1}, {12001, 1, 1, 2},
        {24000, 1, 1, 2}, {24001, 1, 1, 3}, {36000, 1, 1, 3}, {10, 3, 1, 2},
        {10, 12, 1, 6},   {10, 13, 1, 7},   {10, 1, 5, 5},
    };
    for (const NeededCase& c : cases) {
        EntryCount = c.entries;
        WorstOverlap = c.worst;
        ChassisRequired = c.required;
        EXPECT_EQ(ComputeChassisNeeded(), c.needed)
            << c.entries << " " << c.worst << " " << c.required;
    }
    EntryCount = 0;
}

// Every store record must appear exactly once among all slots of the table.
static bool TableHoldsEveryRecordOnce() {
    std::vector<int> seen(MaxEntries, 0);
    for (int i = 0; i < MaxEntries; i++)
        seen[EntryTable[i] - EntryStore]++;
    return std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; });
}

TEST_F(TimelineTest, SortMatchesTheStableOrderAndKeepsTheSelection) {
    for (int count : {0, 1, 2, 3, 17, 1000, 4097}) {
        ClearEntries();
        for (int i = 0; i < count; i++)
            AddEntry(Atcrbs, 25.0 * (NextRandom() % 40))->atcrbsCode = i; // many equal times
        std::vector<Entry*> expected(EntryTable, EntryTable + count);
        std::stable_sort(expected.begin(), expected.end(), [](const Entry* a, const Entry* b) {
            return a->startTime < b->startTime;
        });
        if (count > 0) {
            SelectedRecord = count;
            EditTarget = EntryTable[count - 1];
        }
        ClearFrontEndRecords();

        AnalyseTimeline(false);

        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), EntryTable)) << count;
        EXPECT_TRUE(TableHoldsEveryRecordOnce()) << count;
        if (count > 0) {
            int slot = static_cast<int>(std::find(expected.begin(), expected.end(), EditTarget) -
                                        expected.begin());
            EXPECT_EQ(SelectedRecord, slot + 1);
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
    EXPECT_EQ(EntryTable[0], late);
    AnalyseTimeline(false);
    EXPECT_EQ(EntryTable[0], early);
    EXPECT_EQ(EntryTable[1], late);
}

TEST_F(TimelineTest, SelectionOfAnEntryThatLeftTheListIsDropped) {
    AddEntry(Atcrbs, 0.0);
    AddEntry(Atcrbs, 100.0);
    EntryTemplate.spacing.value = 777.0;
    Entry before = EntryTemplate;

    // The selected entry is the last one, and the list shrinks below it.
    SelectedRecord = 2;
    EditTarget = EntryTable[1];
    EntryCount = 1;
    AnalyseTimeline(true);
    EXPECT_EQ(SelectedRecord, 0);
    EXPECT_EQ(EditTarget, &EntryTemplate);
    EXPECT_EQ(std::memcmp(&EntryTemplate, &before, sizeof before), 0);
    EXPECT_TRUE(ScrollTargets.empty());
}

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
    EXPECT_FALSE(InStartOrder(EntryTable, 3));
    EXPECT_TRUE(InStartOrder(EntryTable, 0));
}
