// The channel schedule as its users see it: each line's trigger and the
// channel, record and pattern delay of every entry on it, and where a table
// that does not fit breaks.
#include "model/schedule.h"

#include "table_fixture.h"

#include <vector>

namespace {

struct Placed {
    int record, line, channel, patternDelay;
    double trigger;
    bool operator==(const Placed& o) const {
        return record == o.record && line == o.line && channel == o.channel &&
               patternDelay == o.patternDelay && trigger == o.trigger;
    }
};

class ScheduleTest : public TableTest {
  protected:
    // Every placement of a run, in line and channel order, and how it ended.
    static std::vector<Placed> Walk(int chassis, bool count, ScheduleRun* run, ScheduleStep* end) {
        std::vector<Placed> placed;
        EXPECT_TRUE(BeginSchedule(run, chassis, count));
        ScheduleLine line;
        while ((*end = NextScheduleLine(run, &line)) == LineReady) {
            EXPECT_EQ(line.channels, 2 * chassis);
            for (int i = 0; i < line.channels; i++) {
                const ScheduledChannel& c = line.channel[i];
                EXPECT_EQ(c.entry == nullptr, c.record == 0);
                if (c.entry != nullptr) {
                    EXPECT_EQ(c.entry, Korvane.EntryTable[c.record - 1]);
                    placed.push_back({c.record, line.number, i, c.patternDelay, line.triggerTime});
                }
            }
        }
        return placed;
    }
};

TEST_F(ScheduleTest, EachEntryGetsItsLineChannelAndPatternDelay) {
    AddEntry(ModeS56, 1000.0);
    AddEntry(Atcrbs, 1010.0);
    AddEntry(Pulse, 3000.5, 1.0);
    AddEntry(ModeS112, 3001.0);
    AddEntry(ModeS112, 20003001.0); // beyond the largest trigger delay: a bridging line first
    ScheduleRun run;
    ScheduleStep end;
    std::vector<Placed> placed = Walk(1, false, &run, &end);
    EXPECT_EQ(end, ScheduleDone);
    std::vector<Placed> expected = {{1, 0, 0, 0, 0.0},
                                    {2, 0, 1, 400, 0.0},
                                    {3, 1, 0, 20, 2000.0},
                                    {4, 1, 1, 40, 2000.0},
                                    {5, 3, 0, 0, 20002001.0}};
    EXPECT_EQ(placed, expected);
}

TEST_F(ScheduleTest, BreakNamesTheEntryAndTheReason) {
    // Three short pulses in one microsecond: two channels take two of them,
    // the third would need a zero trigger delay.
    AddEntry(Pulse, 0.0, 0.1);
    AddEntry(Pulse, 0.3, 0.1);
    AddEntry(Pulse, 0.6, 0.1);
    ScheduleRun run;
    ScheduleStep end;
    std::vector<Placed> placed = Walk(1, true, &run, &end);
    EXPECT_EQ(end, ScheduleBroken);
    EXPECT_EQ(run.fault, ZeroTriggerDelay);
    EXPECT_EQ(run.faultRecord, 3);
    EXPECT_EQ(placed.size(), 2u); // the complete line before the break is given out
    EXPECT_FALSE(ScheduleFits(1));
    EXPECT_TRUE(ScheduleFits(2));
}

TEST_F(ScheduleTest, CountingRunStopsAfterTheLineLimit) {
    // ATCRBS replies 2000 us apart: beyond the largest pattern delay, so each
    // needs a line of its own, one more than the limit allows.
    for (int i = 0; i < MaxCountedLines + 1; i++)
        AddEntry(Atcrbs, 2000.0 * i);
    ScheduleRun run;
    ScheduleStep end;
    Walk(1, true, &run, &end);
    EXPECT_EQ(end, ScheduleBroken);
    EXPECT_EQ(run.fault, TooManyLines);
    Walk(1, false, &run, &end); // file mode counts no lines
    EXPECT_EQ(end, ScheduleDone);
}

TEST_F(ScheduleTest, EmptyTableFitsButCannotBeWalked) {
    ScheduleRun run;
    EXPECT_FALSE(BeginSchedule(&run, 1, true));
    EXPECT_TRUE(ScheduleFits(1));
    AddEntry(Pulse, 5.0);
    EXPECT_FALSE(BeginSchedule(&run, 0, true));
    EXPECT_FALSE(BeginSchedule(&run, 7, true));
}

} // namespace
