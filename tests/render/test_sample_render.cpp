// Rendering the table to samples: each sample the mean of the envelope over
// its period (pulses across sample and block boundaries), levels relative to
// full scale, channels summing, the silence around the scenario and the noise.
#include "render/sample_render.h"

#include "tests/model/table_fixture.h"

#include <cmath>
#include <complex>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Sample = std::complex<double>;

class SampleRenderTest : public TableTest {
  protected:
    // One sample per microsecond and no silence: sample k covers k .. k+1 us.
    RenderSettings settings = {1e6, 0.0, false, 0.0, 0.0};

    std::vector<Sample> RenderAll(unsigned seed = 7) {
        static SampleRender r;
        SeedRandom(seed);
        BeginRender(&r, &settings);
        std::vector<Sample> samples;
        while (RenderNextBlock(&r) > 0)
            for (int k = 0; k < r.count; k++)
                samples.emplace_back(r.i[k], r.q[k]);
        EXPECT_EQ(static_cast<long long>(samples.size()), r.totalSamples);
        return samples;
    }
};

TEST_F(SampleRenderTest, PulseStraddlingSampleBoundariesKeepsItsArea) {
    AddEntry(Pulse, 0.25, 1.5); // covers 0.75 of sample 0 and of sample 1
    AddEntry(Pulse, 3.4, 0.1);  // well inside sample 3
    std::vector<Sample> s = RenderAll();
    ASSERT_EQ(s.size(), 4u); // up to the end of the last one, 3.5 us
    EXPECT_NEAR(std::abs(s[0]), 0.75, 1e-12);
    EXPECT_NEAR(std::abs(s[1]), 0.75, 1e-12);
    EXPECT_NEAR(std::abs(s[2]), 0.0, 1e-12);
    EXPECT_NEAR(std::abs(s[3]), 0.1, 1e-12);
    EXPECT_NEAR(std::arg(s[0]), std::arg(s[1]), 1e-12); // one carrier phase per transmission
}

TEST_F(SampleRenderTest, PulseAcrossABlockBoundaryIsSplitBetweenTheBlocks) {
    AddEntry(Pulse, RenderBlockSamples - 0.5, 1.0);
    std::vector<Sample> s = RenderAll();
    ASSERT_EQ(s.size(), RenderBlockSamples + 1u);
    EXPECT_NEAR(std::abs(s[RenderBlockSamples - 1]), 0.5, 1e-9);
    EXPECT_NEAR(std::abs(s[RenderBlockSamples]), 0.5, 1e-9);
    EXPECT_NEAR(std::abs(s[RenderBlockSamples - 2]), 0.0, 1e-12);
}

TEST_F(SampleRenderTest, LevelsAreLinearAmplitudesRelativeToFullScale) {
    struct Case {
        double level, fullScale, amplitude;
    } cases[] = {{0.0, 0.0, 1.0}, {-20.0, 0.0, 0.1}, {-20.0, -20.0, 1.0}, {-6.0, 0.0, 0.501187}};
    for (const Case& c : cases) {
        Korvane.EntryCount = 0;
        AddEntry(Pulse, 0.0, 1.0)->amplitude.value = c.level;
        settings.fullScale = c.fullScale;
        EXPECT_NEAR(std::abs(RenderAll()[0]), c.amplitude, 1e-6) << c.level << " " << c.fullScale;
    }
}

TEST_F(SampleRenderTest, SilenceLeadsAndTrailsTheScenario) {
    settings.lead = 100.0;
    AddEntry(Pulse, 0.0, 2.0);
    std::vector<Sample> s = RenderAll();
    ASSERT_EQ(s.size(), 202u); // 100 us before time 0, the pulse, 100 us after its end
    for (size_t k = 0; k < s.size(); k++)
        EXPECT_NEAR(std::abs(s[k]), k == 100 || k == 101 ? 1.0 : 0.0, 1e-12) << k;
}

TEST_F(SampleRenderTest, OverlappingTransmissionsSum) {
    // Each transmission draws its phase in table order, so the second one
    // moved clear of the first keeps its phase: the overlapped render must
    // be the sum of the two apart.
    Entry* a = AddEntry(ModeS112, 0.0);
    Entry* b = AddEntry(ModeS56, 30.0);
    a->amplitude.value = -3.0;
    b->amplitude.value = -6.0;
    std::vector<Sample> together = RenderAll();
    b->startTime = 30.0 + 200.0;
    std::vector<Sample> apart = RenderAll();
    ASSERT_EQ(together.size(), 120u);
    ASSERT_EQ(apart.size(), 294u);
    double largest = 0.0;
    for (int k = 0; k < 120; k++) {
        Sample expected = apart[k] + (k >= 30 && k < 94 ? apart[k + 200] : Sample());
        EXPECT_NEAR(std::abs(together[k] - expected), 0.0, 1e-12) << k;
        largest = std::max(largest, std::abs(together[k]));
    }
    EXPECT_GT(largest, 0.3); // the pulses are there at all
}

TEST_F(SampleRenderTest, PhasesAndNoiseFollowTheSeed) {
    AddEntry(Pulse, 0.0, 1.0);
    settings.noise = true;
    settings.noiseDbm = -20.0;
    settings.lead = 10000.0;
    std::vector<Sample> first = RenderAll(1), again = RenderAll(1), other = RenderAll(2);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // Complex Gaussian noise of -20 dB relative to full scale: power 0.01,
    // shared equally by I and Q, no mean.
    double power = 0.0, powerI = 0.0, meanI = 0.0;
    for (const Sample& s : first) {
        power += std::norm(s);
        powerI += s.real() * s.real();
        meanI += s.real();
    }
    double n = static_cast<double>(first.size());
    EXPECT_NEAR(power / n, 0.01, 0.0005);
    EXPECT_NEAR(powerI / n, 0.005, 0.0003);
    EXPECT_NEAR(meanI / n, 0.0, 0.002);
}

TEST_F(SampleRenderTest, LongPulseHoldsItsLevelAcrossChunksAndSilenceIsExactlyZero) {
    // 1600 us spans several chunks in which no edge falls; between and after
    // the transmissions the samples are exact zeros.
    settings.lead = 300.0;
    AddEntry(Pulse, 0.0, 1600.0)->amplitude.value = -6.0;
    AddEntry(ModeS56, 3000.3)->amplitude.value = -1.0;
    std::vector<Sample> s = RenderAll();
    ASSERT_EQ(s.size(), 3665u); // 3000.3 + 64 us and twice the lead, rounded up
    for (int k = 300; k < 1900; k++)
        ASSERT_NEAR(std::abs(s[k]), 0.501187, 1e-6) << k;
    for (int k : {0, 255, 2100, 3000, 3600, 3664}) // no transmission near
        EXPECT_EQ(s[k], Sample()) << k;
    for (int k : {1900, 3365}) // just after one
        EXPECT_NEAR(std::abs(s[k]), 0.0, 1e-12) << k;
    EXPECT_GT(std::abs(s[3308]), 0.1); // the first bit pulse of the Mode S reply
}

TEST_F(SampleRenderTest, GapsAmongManyOverlappingRepliesAreExactlyZero) {
    // Forty replies of all ones with the preamble pulses at 0 and 1 us only,
    // 1 us apart at random phases from 0.1 us: from 8.1 us on every
    // microsecond has a pulse in its first half and none in its second. At
    // 2.4 MHz the edges fall well inside samples, and a sample within a
    // second half is silence, however much the sums went through before (an
    // unsigned 8-bit zero is 127.5, so the least error shows).
    settings.rate = 2.4e6;
    for (int k = 0; k < 40; k++) {
        Entry* e = AddEntry(ModeS112, k + 0.1);
        std::strcpy(e->modeS112.data, "FFFFFFFFFFFFFFFFFFFFFFFFFFFF");
        e->modeS112.preamble = 12;
    }
    std::vector<Sample> s = RenderAll();
    ASSERT_EQ(s.size(), 382u); // the last ends at 39.1 + 120 us
    int gaps = 0;
    for (size_t k = 20; k < s.size(); k++) {
        double from = k / 2.4 - 0.1, to = (k + 1) / 2.4 - 0.1; // us after the grid of the replies
        if (from - std::floor(from) >= 0.5 && to <= std::floor(from) + 1.0) {
            EXPECT_EQ(s[k], Sample()) << k;
            gaps++;
        }
    }
    EXPECT_EQ(gaps, 30); // one second half in five holds a whole sample
}

TEST_F(SampleRenderTest, EdgesJustOutsideTheirOwnClosenessToABoundaryKeepTheirPart) {
    // Late in a render an edge closer to a sample boundary than 2^-46 of
    // its time is on it; a long pulse's later edges have a wider
    // closeness, which must not pass to its first. The rising edge of a
    // 1200 us pulse falls d samples before 2^33 (d = 2: the sample after
    // is the last of a block) at a part of its sample 2^-20 apart from the
    // least kept one, on either side, near either boundary.
    constexpr double Step = 0x1p-20; // the spacing of doubles just below 2^33
    struct Case {
        double part;  // of the sample the edge is computed in
        int shift;    // samples from that one to the sample the edge is on
        bool snapped; // the edge is on a boundary
    } cases[] = {{128 * Step, 0, false},
                 {127 * Step, 0, true},
                 {1.0 - 128 * Step, 0, false},
                 {1.0 - 127 * Step, 1, true}};
    for (double rate : {1e6, 4e6})
        for (double d : {2.0, 500.0})
            for (const Case& c : cases) {
                SetUp();
                double samplesPerUs = rate * 1e-6, at = 0x1p33 - d + c.part;
                AddEntry(Pulse, 0x1p32 / samplesPerUs, 1200.0);
                settings.rate = rate;
                settings.lead = (at - 0x1p32) / samplesPerUs;
                static RenderPlan plan;
                static BlockRender work;
                SeedRandom(3);
                PlanRender(&plan, &settings);
                ASSERT_EQ(plan.start[0], at) << "the edge is where the case puts it";
                // The samples before, at and after the one the edge is on.
                long long on = static_cast<long long>(0x1p33 - d) + c.shift;
                double i[3];
                ClearBlockRender(&plan, &work);
                for (int k = 0; k < 3; k++) {
                    RenderBlock(&plan, &work, (on - 1 + k) / RenderBlockSamples);
                    i[k] = work.i[(on - 1 + k) % RenderBlockSamples];
                }
                double a = plan.amplitude[0][0];
                double rise = c.snapped ? 0.0 : (a * c.part + plan.roundBias) - plan.roundBias;
                std::string where = "rate " + std::to_string(rate) + ", " + std::to_string(d) +
                                    " samples before 2^33, part " + std::to_string(c.part);
                ASSERT_NE(a, 0.0) << where;
                EXPECT_EQ(i[0], 0.0) << where;
                EXPECT_EQ(i[1], a - rise) << where;
                EXPECT_EQ(i[2], a) << where;
            }
}

} // namespace
