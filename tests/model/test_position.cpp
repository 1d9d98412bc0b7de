// Moving an entry in time: the neighbour moves, equal start times, and the
// selection that follows the moved entry.
#include "model/position.h"

#include "table_fixture.h"

#include <vector>

namespace {

class PositionTest : public TableTest {
  protected:
    // Entries at the given start times, record number i + 1 tagged with code i.
    static void Fill(const std::vector<double>& starts) {
        for (size_t i = 0; i < starts.size(); i++)
            AddEntry(Atcrbs, starts[i])->atcrbsCode = static_cast<int>(i);
    }

    static void Select(int record) {
        Korvane.SelectedRecord = record;
        Korvane.EditTarget = Korvane.EntryTable[record - 1];
    }

    static std::vector<int> Codes() {
        std::vector<int> codes;
        for (int i = 0; i < Korvane.EntryCount; i++)
            codes.push_back(Korvane.EntryTable[i]->atcrbsCode);
        return codes;
    }
};

struct MoveCase {
    std::vector<double> starts;
    int record;
    double to;
    std::vector<int> order; // codes in table order afterwards
    int selected;
};

TEST_F(PositionTest, MovesAmongNeighboursAndKeepsTheSelection) {
    const MoveCase cases[] = {
        {{0, 100, 200, 300}, 2, 250, {0, 2, 1, 3}, 3},
        {{0, 100, 100, 200}, 4, 100, {0, 1, 2, 3}, 4}, // behind the equal ones
        {{0, 100, 100, 200}, 1, 100, {0, 1, 2, 3}, 1}, // in front of the equal ones
        {{0, 100, 100, 200}, 4, 50, {0, 3, 1, 2}, 2},
        {{0, 100, 100, 200}, 1, 150, {1, 2, 0, 3}, 3},
        {{0, 100, 200, 300}, 1, 7000000000.0, {1, 2, 3, 0}, 4},
        {{0, 100, 200, 300}, 4, -5, {0, 3, 1, 2}, 2}, // 0 goes behind the entry at 0
        {{500}, 1, 20, {0}, 1},
    };
    for (const MoveCase& c : cases) {
        ClearEntries();
        Fill(c.starts);
        Select(c.record);
        Entry* moved = Korvane.EditTarget;
        MoveEntry(c.record - 1, c.to);
        EXPECT_EQ(Codes(), c.order) << c.record << " to " << c.to;
        EXPECT_EQ(Korvane.SelectedRecord, c.selected) << c.record << " to " << c.to;
        EXPECT_EQ(Korvane.EditTarget, moved);
    }
    EXPECT_EQ(Korvane.EntryTable[0]->startTime, 20.0);
}

TEST_F(PositionTest, TimeIsHeldToTheGridAndTheAnalysisRuns) {
    Fill({0, 100, 200});
    Korvane.WorstOverlap = 0;
    MoveEntry(2, 1234.5678);
    EXPECT_EQ(Korvane.EntryTable[2]->startTime, 1234.575);
    EXPECT_EQ(Korvane.WorstOverlap, 1);
    MoveEntry(2, 10.0);
    EXPECT_EQ(Korvane.WorstOverlap, 2);
    EXPECT_EQ(Korvane.OverlapAt, 1);
}

TEST_F(PositionTest, SlotOutsideTheListChangesNothing) {
    Fill({0, 100});
    MoveEntry(2, 50.0);
    MoveEntry(-1, 50.0);
    EXPECT_EQ(Korvane.EntryTable[0]->startTime, 0.0);
    EXPECT_EQ(Korvane.EntryTable[1]->startTime, 100.0);
    EXPECT_EQ(Korvane.EntryTable[2]->type, NoType);
}

} // namespace
