// The plan of a render: where each transmission starts and ends in samples,
// its amplitude at its carrier phase in whole quanta, the phases and the
// noise key drawn in table order, the length of the render and a quantum
// as fine as the loudest sum allows, for a table of every type at levels
// on and off the grid whose records lie anywhere in the store.
#include "render/sample_render.h"

#include "tests/model/table_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

class RenderPlanTest : public TableTest {
  protected:
    // A table of every type, starts in order with ties and gaps, levels on
    // the grid, between its steps, below it and above full scale, and the
    // table's slots pointing at the records in a shuffled order.
    void MakeMixedTable(int count) {
        std::mt19937 pick(5);
        std::vector<int> records(MaxEntries);
        std::iota(records.begin(), records.end(), 0);
        std::shuffle(records.begin(), records.end(), pick);
        const double offGrid[] = {-37.3, -96.25, 3.0, -0.01, -12.75};
        double start = 0.0;
        for (int k = 0; k < count; k++) {
            Korvane.EntryTable[k] = &Korvane.EntryStore[records[k]];
            start += pick() % 4 == 0 ? 0.0 : 0.025 * (pick() % 4000);
            Entry* e = AddEntry(ModeS56 + k % 4, start, 0.025 * (1 + pick() % 4000));
            e->amplitude.value = k % 3 == 0 ? offGrid[k % 5] : -0.5 * (pick() % RenderLevelSteps);
        }
    }

    // The most transmissions that reach one sample at once (the sample after
    // an end included), found entry by entry, times the loudest amplitude.
    static double LoudestSum(const RenderPlan* p) {
        double longest = 0.0, loudest = 0.0;
        for (int k = 0; k < p->entries; k++)
            longest = std::max(longest, EntryDuration(Korvane.EntryTable[k]));
        double reach = longest + 2.0 / p->samplesPerUs;
        int most = 0;
        for (int k = 0; k < p->entries; k++) {
            const Entry* e = Korvane.EntryTable[k];
            int reaching = 0;
            for (int j = 0; j <= k; j++)
                reaching += Korvane.EntryTable[j]->startTime >= e->startTime - reach;
            most = std::max(most, reaching);
            loudest = std::max(loudest, LinearAmplitude(e->amplitude.value, p->settings.fullScale));
        }
        return most * loudest;
    }

    static RenderPlan plan;
};

RenderPlan RenderPlanTest::plan;

// The cases are planned in turn, each at a full scale of its own: nothing of
// one plan's levels is left in the next.
TEST_F(RenderPlanTest, EachTransmissionIsPlacedAtItsLevelAndDrawnPhase) {
    const RenderSettings cases[] = {
        {2.4e6, 0.0, false, 0.0, 100.0},
        {80e6, -6.5, true, -40.0, 3.3},
        {1000.0, 10.0, false, 0.0, 0.0},
    };
    MakeMixedTable(3000);
    for (const RenderSettings& s : cases) {
        std::string where = "rate " + std::to_string(s.rate);
        SeedRandom(11);
        PlanRender(&plan, &s);
        ASSERT_EQ(plan.entries, Korvane.EntryCount) << where;
        SeedRandom(11);
        double lastEnd = 0.0, longest = 0.0;
        for (int k = 0; k < plan.entries; k++) {
            const Entry* e = Korvane.EntryTable[k];
            double duration = EntryDuration(e), start = (e->startTime + s.lead) * plan.samplesPerUs;
            lastEnd = std::max(lastEnd, e->startTime + duration);
            longest = std::max(longest, duration);
            ASSERT_EQ(plan.start[k], start) << where << ", entry " << k;
            ASSERT_EQ(plan.lastSample[k],
                      static_cast<long long>(start + duration * plan.samplesPerUs) + 1)
                << where << ", entry " << k;
            double phase = 2 * Pi * NextRandom() / RandomRange;
            double amplitude = LinearAmplitude(e->amplitude.value, s.fullScale);
            double tolerance = 1e-12 * amplitude + plan.quantum;
            for (int c = 0; c < 2; c++) {
                double part = plan.amplitude[k][c];
                ASSERT_EQ(std::trunc(part / plan.quantum), part / plan.quantum)
                    << where << ", entry " << k << ": whole quanta";
                ASSERT_NEAR(part, amplitude * (c == 0 ? std::cos(phase) : std::sin(phase)),
                            tolerance)
                    << where << ", entry " << k;
            }
        }
        uint64_t key = 0;
        for (int k = 0; k < 5; k++)
            key = key << 15 ^ static_cast<uint64_t>(NextRandom());
        EXPECT_EQ(plan.noiseKey, key) << where;
        EXPECT_EQ(plan.totalSamples,
                  static_cast<long long>(std::ceil((lastEnd + 2 * s.lead) * plan.samplesPerUs)))
            << where;
        EXPECT_EQ(plan.blocks, (plan.totalSamples + RenderBlockSamples - 1) / RenderBlockSamples)
            << where;
        EXPECT_EQ(plan.longest, longest * plan.samplesPerUs) << where;
        // The finest power of two that keeps twice the loudest sum within 2^51 quanta.
        double sum = 2.0 * LoudestSum(&plan);
        EXPECT_LT(sum, std::ldexp(plan.quantum, 51)) << where;
        EXPECT_GE(sum, std::ldexp(plan.quantum, 50)) << where;
        EXPECT_EQ(plan.roundBias, std::ldexp(1.5 * plan.quantum, 52)) << where;
    }
}

// The records are read in slices on the team's threads, and the phases
// drawn on one: the same plan whatever the number of threads.
TEST_F(RenderPlanTest, ThePlanIsTheSameOnAnyNumberOfThreads) {
    static RenderPlan alone;
    RenderSettings s = {2.4e6, -3.0, true, -40.0, 100.0};
    MakeMixedTable(MaxEntries / 3);
    SeedRandom(8);
    PlanRender(&alone, &s);
    int n = alone.entries;
    for (int threads : {2, 3, 8, 17}) {
        std::memset(&plan, 0, sizeof plan);
        SeedRandom(8);
        PlanRenderOnThreads(&plan, &s, threads);
        std::string where = std::to_string(threads) + " threads";
        EXPECT_EQ(plan.totalSamples, alone.totalSamples) << where;
        EXPECT_EQ(plan.longest, alone.longest) << where;
        EXPECT_EQ(plan.quantum, alone.quantum) << where;
        EXPECT_EQ(plan.noiseKey, alone.noiseKey) << where;
        EXPECT_EQ(std::memcmp(plan.start, alone.start, n * sizeof plan.start[0]), 0) << where;
        EXPECT_EQ(std::memcmp(plan.lastSample, alone.lastSample, n * sizeof plan.lastSample[0]), 0)
            << where;
        EXPECT_EQ(std::memcmp(plan.amplitude, alone.amplitude, n * sizeof plan.amplitude[0]), 0)
            << where;
    }
}

} // namespace
