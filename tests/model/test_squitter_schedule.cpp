// Squitter schedules: the intervals of each kind, the first offset, the end
// and the even/odd alternation of position squitters.
#include "model/squitter_schedule.h"

#include "model/random_source.h"

#include <gtest/gtest.h>

#include <map>

// Checks randomly spaced squitter times against the interval table and the requested span. Each
// call appends to the caller's list, so twenty aircraft collect in one vector, which is then split
// by aircraft and kind. Within such a group the squitters are expected in time order, as the gaps
// and the alternation are taken between neighbours. A fixed seed makes the runs repeatable.
TEST(ScheduleSquitters, IntervalsOffsetsAndAlternation) {
    SeedRandom(18);
    const double start = 1000000.0, duration = 120000000.0;
    std::vector<Squitter> all;
    for (int aircraft = 0; aircraft < 20; aircraft++)
        ScheduleSquitters(AllSquitters, aircraft, start, duration, &all);
    std::map<std::pair<int, int>, std::vector<Squitter>> byKind;
    for (const Squitter& q : all)
        byKind[{q.aircraft, q.kind}].push_back(q);
    // Twenty aircraft with four kinds each. A missing group would otherwise go unnoticed, because
    // the loop below visits just the groups that exist.
    ASSERT_EQ(byKind.size(), 80u);
    double lowestFirst = 1e99, highestFirst = 0;
    for (const auto& k : byKind) {
        const SquitterInterval& in = SquitterIntervals[k.first.second];
        const std::vector<Squitter>& q = k.second;
        double first = q.front().time - start;
        EXPECT_GE(first, 0.0);
        EXPECT_LE(first, in.longest);
        lowestFirst = std::min(lowestFirst, first / in.longest);
        highestFirst = std::max(highestFirst, first / in.longest);
        for (size_t i = 1; i < q.size(); i++) {
            double gap = q[i].time - q[i - 1].time;
            EXPECT_GE(gap, in.shortest - 1e-6);
            EXPECT_LE(gap, in.longest + 1e-6);
        }
        // The two checks bound the end from both sides: nothing is sent after it, and the schedule
        // does not stop while another longest interval would still fit.
        EXPECT_LE(q.back().time, start + duration);
        EXPECT_GT(q.back().time + in.longest, start + duration);
        // The alternation starts with even and runs separately for each aircraft. Other kinds keep
        // odd at 0.
        for (size_t i = 0; i < q.size(); i++)
            EXPECT_EQ(q[i].odd, k.first.second == PositionSquitter ? static_cast<int>(i % 2) : 0);
    }
    // The first offsets spread over the whole first interval.
    EXPECT_LT(lowestFirst, 0.1);
    EXPECT_GT(highestFirst, 0.7);
}

TEST(ScheduleSquitters, OnlyTheKindsAskedAndTheSameForTheSameSeed) {
    std::vector<Squitter> a, b;
    SeedRandom(7);
    ScheduleSquitters(1u << IdentificationSquitter, 3, 0.0, 60000000.0, &a);
    SeedRandom(7);
    ScheduleSquitters(1u << IdentificationSquitter, 3, 0.0, 60000000.0, &b);
    // Between 11 and 13 squitters in 60000000 means about 5000000 from one to the next. The range
    // allows for the random first offset and gaps.
    ASSERT_GE(a.size(), 11u);
    ASSERT_LE(a.size(), 13u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); i++) {
        EXPECT_EQ(a[i].kind, IdentificationSquitter);
        EXPECT_EQ(a[i].aircraft, 3);
        EXPECT_EQ(a[i].time, b[i].time);
    }
    std::vector<Squitter> none;
    // The first argument is a set of bits, one for each kind, so 0 asks for nothing and the list
    // stays empty.
    ScheduleSquitters(0, 0, 0.0, 60000000.0, &none);
    EXPECT_TRUE(none.empty());
}
