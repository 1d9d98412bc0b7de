// Writing whole renders: the same bytes whatever the number of threads and
// whichever vector path the processor takes, with noise too, and silence
// written as the exact zero of every format, also beside pulse edges that
// fall on sample boundaries.
#include "render/sample_writer.h"
#include "render/vector_path.h"

#include "tests/model/table_fixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

class SampleWriterTest : public TableTest {
  protected:
    RenderSettings settings = {2.4e6, 0.0, false, -30.0, 100.0};

    // The bytes of the whole render of the table, seeded with seed.
    Bytes RenderBytes(SampleFormat format, int threads, long long* clipped = nullptr) {
        static RenderPlan plan;
        static SampleWriter writer;
        SeedRandom(5);
        PlanRender(&plan, &settings);
        BeginSampleWriter(&writer, format);
        FILE* stream = std::tmpfile();
        EXPECT_NE(stream, nullptr);
        if (stream == nullptr)
            return {};
        long long last = -1;
        EXPECT_TRUE(WriteRender(&writer, &plan, threads, stream, Told, &last));
        EXPECT_EQ(last, plan.totalSamples); // progress told of every sample at the end
        Bytes bytes(static_cast<size_t>(std::ftell(stream)));
        std::rewind(stream);
        EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), stream), bytes.size());
        std::fclose(stream);
        EXPECT_EQ(static_cast<long long>(bytes.size()), plan.totalSamples * SampleBytes(format));
        if (clipped != nullptr)
            *clipped = writer.clipped;
        return bytes;
    }

    static void Told(void* context, long long done) {
        long long* last = static_cast<long long*>(context);
        EXPECT_GT(done, *last); // in order, never back
        *last = done;
    }

    // Some forty blocks of all four types, overlapping, loud enough to clip,
    // with pulses longer than a block.
    static void FillBusyTable() {
        for (int k = 0; k < 6000; k++) {
            Entry* e = AddEntry(1 + k % 4, 50.0 * k + 0.025 * (k % 37), 0.1 + 0.025 * (k % 400));
            e->amplitude.value = -0.5 * (k % 12);
            e->atcrbsCode = (k * 37) & 07777;
        }
        AddEntry(Pulse, 150100.0, 1600.0);
    }
};

TEST_F(SampleWriterTest, AnyNumberOfThreadsWritesTheSameBytes) {
    FillBusyTable();
    for (bool noise : {false, true}) {
        settings.noise = noise;
        for (SampleFormat format : {Uc8, Sc16}) {
            long long clippedAlone = 0, clipped = 0;
            Bytes alone = RenderBytes(format, 1, &clippedAlone);
            EXPECT_GT(alone.size(), 40u * RenderBlockSamples);
            EXPECT_GT(clippedAlone, 0);
            for (int threads : {3, 8}) {
                EXPECT_EQ(RenderBytes(format, threads, &clipped), alone)
                    << threads << " threads, noise " << noise << ", format " << format;
                EXPECT_EQ(clipped, clippedAlone);
            }
        }
    }
}

TEST_F(SampleWriterTest, JobsOfSeveralBlocksWriteTheSameBytes) {
    // A long silence after the replies: some three hundred blocks, which
    // two, three and eight threads take eight, six and two at a time.
    FillBusyTable();
    settings.lead = 0.9e6;
    settings.noise = true;
    Bytes alone = RenderBytes(Uc8, 1);
    EXPECT_GT(alone.size(), 300u * RenderBlockSamples * 2);
    for (int threads : {2, 3, 8})
        EXPECT_EQ(RenderBytes(Uc8, threads), alone) << threads << " threads";
}

TEST_F(SampleWriterTest, AFailedWriteStopsEveryThread) {
    // A device that takes no byte: the render ends at the first write,
    // on any number of threads, and a render after it is whole again.
    FillBusyTable();
    for (int threads : {1, 3, 8}) {
        static RenderPlan plan;
        static SampleWriter writer;
        SeedRandom(5);
        PlanRender(&plan, &settings);
        BeginSampleWriter(&writer, Sc16);
        FILE* full = std::fopen("/dev/full", "wb");
        ASSERT_NE(full, nullptr);
        std::setvbuf(full, nullptr, _IONBF, 0);
        long long last = -1;
        EXPECT_FALSE(WriteRender(&writer, &plan, threads, full, Told, &last)) << threads;
        EXPECT_EQ(last, -1) << threads; // no write succeeded
        std::fclose(full);
        EXPECT_EQ(RenderBytes(Sc16, threads), RenderBytes(Sc16, 1)) << threads;
    }
}

TEST_F(SampleWriterTest, PortableAndVectorPathsWriteTheSameBytes) {
    FillBusyTable();
    for (bool noise : {false, true}) {
        settings.noise = noise;
        for (SampleFormat format : {Uc8, Sc8, Sc16}) {
            UseVectorPath(PortablePath);
            Bytes portable = RenderBytes(format, 2);
            UseVectorPath(Avx2Path);
            EXPECT_EQ(RenderBytes(format, 2), portable)
                << "noise " << noise << ", format " << format;
        }
    }
    EXPECT_EQ(CurrentVectorPath(), BestVectorPath());
}

TEST_F(SampleWriterTest, NoiseOfEachBlockIsItsOwn) {
    // Noise alone, over many blocks: no two blocks share their noise, and
    // the seed changes it.
    AddEntry(Pulse, 0.0, 1.0);
    settings.noise = true;
    settings.lead = 10.0 * RenderBlockSamples / 2.4;
    Bytes bytes = RenderBytes(Sc16, 4);
    size_t block = RenderBlockSamples * 4;
    ASSERT_GT(bytes.size(), 19 * block);
    for (size_t b = 1; b < 19; b++)
        EXPECT_NE(std::memcmp(&bytes[0], &bytes[b * block], block), 0) << b;
}

// Times in 1/120 us, on which the 0.025 us grid of start times, the
// 1/2.4 us samples and every pulse edge fall exactly.
constexpr long long TimeUnits = 120;

TEST_F(SampleWriterTest, SilenceIsTheExactZeroOfEachFormatBesideEdgesOnSampleBoundaries) {
    // Starts and widths on multiples of 0.25 us, half of them a second
    // later, one at a time: at 2.4 MHz an edge on a multiple of 1.25 us (a pulse's, an
    // ATCRBS reply's first, every fifth Mode S slot boundary) falls on a
    // sample boundary. The start times are reckoned as a playback file's
    // are, in steps of 0.025 us, so that an edge there is a hair off it.
    for (long long k = 0, at = 0; k < 400; k++) {
        // 125 to 132.5 us apart, on multiples of 0.25 us: no overlaps
        at += 30 * (500 + k * 7 % 31) + (k == 200 ? 999000 * TimeUnits : 0);
        Entry* e = AddEntry(1 + k % 4, 0.025 * static_cast<double>(at / 3), 0.25 * (1 + k % 13));
        e->amplitude.value = -0.5 * (k % 30);
        e->atcrbsCode = (k * 53) & 07777;
    }
    std::vector<char> covered;
    long long lead = static_cast<long long>(settings.lead * TimeUnits);
    for (int k = 0; k < Korvane.EntryCount; k++) {
        const Entry* e = Korvane.EntryTable[k];
        EnvelopePulse pulses[MaxEnvelopePulses];
        long long start = std::llround(e->startTime * TimeUnits) + lead;
        for (int n = EnvelopeOf(e, pulses), p = 0; p < n; p++) {
            long long from = start + std::llround(pulses[p].start * TimeUnits);
            long long to = start + std::llround(pulses[p].end * TimeUnits);
            // Samples of 50 units: those the pulse overlaps at all.
            covered.resize(std::max(covered.size(), static_cast<size_t>(to / 50 + 1)));
            for (long long s = from / 50; s * 50 < to; s++)
                covered[s] = 1;
        }
    }
    struct Case {
        SampleFormat format;
        Bytes zero;
    } cases[] = {{Uc8, {128, 128}}, {Sc8, {0, 0}}, {Sc16, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        Bytes bytes = RenderBytes(c.format, 3);
        size_t size = c.zero.size(), silent = 0, wrong = 0;
        ASSERT_GE(bytes.size(), covered.size() * size);
        for (size_t s = 0; s < bytes.size() / size; s++)
            if (s >= covered.size() || covered[s] == 0) {
                silent++;
                wrong += !std::equal(c.zero.begin(), c.zero.end(), &bytes[s * size]);
            }
        EXPECT_EQ(wrong, 0u) << c.format;
        EXPECT_GT(silent, bytes.size() / size / 2); // most of the second is silence
    }
}

TEST_F(SampleWriterTest, NoiseIsComplexGaussianOfItsPower) {
    // A second of noise alone at -20 dB of full scale: each component a
    // Gaussian of half the power (its fourth moment three times the square
    // of its second, 4.55 % beyond two standard deviations), I and Q alike
    // and uncorrelated, every direction alike. The bounds are some five
    // standard errors of the estimates.
    static SampleRender r;
    settings.noise = true;
    settings.noiseDbm = -20.0;
    settings.lead = 5e5;
    AddEntry(Pulse, 0.0, 0.1)->amplitude.value = -95.0;
    SeedRandom(3);
    BeginRender(&r, &settings);
    double n = 0, powerI = 0, powerQ = 0, fourthI = 0, cross = 0, beyond = 0, firstQuarter = 0;
    const double sigma = std::sqrt(0.005);
    while (RenderNextBlock(&r) > 0)
        for (int k = 0; k < r.count; k++) {
            double i = r.i[k], q = r.q[k];
            n++;
            powerI += i * i;
            powerQ += q * q;
            fourthI += i * i * i * i;
            cross += i * q;
            beyond += std::fabs(i) > 2 * sigma;
            firstQuarter += i > 0 && q > 0 && q < i; // the first eighth of a turn
        }
    ASSERT_GT(n, 2e6);
    EXPECT_NEAR((powerI + powerQ) / n, 0.01, 0.01 * 0.004);
    EXPECT_NEAR(powerI / powerQ, 1.0, 0.006);
    EXPECT_NEAR(fourthI / n / (powerI / n * powerI / n), 3.0, 0.015);
    EXPECT_NEAR(cross / n, 0.0, 0.005 * 0.004);
    EXPECT_NEAR(beyond / n, 0.0455, 0.0007);
    EXPECT_NEAR(firstQuarter / n, 0.125, 0.0012);
}

} // namespace
