// korvane-cli verify's work on the dense full table rendered at 2.4 MHz
// (uc8, held in memory): the expected rows, the magnitudes, the demodulator
// and the matching, against real time (the capture's duration over the wall
// time, on one thread).
#include "bench/full_table.h"
#include "model/expected_results.h"
#include "model/random_source.h"
#include "render/capture_check.h"
#include "render/demodulator.h"
#include "render/sample_format.h"
#include "render/sample_render.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

constexpr double VerifyRate = 2.4e6;
constexpr int VerifyBlock = 1 << 16; // samples per block, as verify reads them

static SampleRender Render;
static ExpectedResults Expected;
static Demodulator Receiver;
static CaptureCheck Check;

// The render of the table now held, as uc8 bytes.
static std::vector<unsigned char> RenderedCapture() {
    RenderSettings settings = {VerifyRate, 0.0, false, 0.0, 100.0};
    SeedRandom(1);
    BeginRender(&Render, &settings);
    std::vector<unsigned char> bytes;
    while (RenderNextBlock(&Render) > 0) {
        size_t at = bytes.size();
        bytes.resize(at + 2 * static_cast<size_t>(Render.count));
        EncodeSamples(Uc8, Render.i, Render.q, Render.count, HUGE_VAL, bytes.data() + at);
    }
    return bytes;
}

static void BM_VerifyDenseTableUc8(benchmark::State& state) {
    if (!FillPlayedTable(DenseSpacing)) {
        state.SkipWithError("the dense table does not fit three chassis");
        return;
    }
    std::vector<unsigned char> capture = RenderedCapture();
    long long samples = static_cast<long long>(capture.size() / 2);
    std::vector<float> magnitudes(VerifyBlock);
    for (auto _ : state) {
        AnalyseExpected(&Expected, 3, true);
        BeginDemodulator(&Receiver, VerifyRate);
        for (long long k = 0; k < samples; k += VerifyBlock) {
            int n = static_cast<int>(std::min<long long>(VerifyBlock, samples - k));
            SampleMagnitudes(Uc8, capture.data() + 2 * k, n, magnitudes.data());
            DemodulateMagnitudes(&Receiver, magnitudes.data(), n);
        }
        FinishDemodulator(&Receiver);
        CheckCapture(Expected, Receiver.found, 0.0, &Check);
    }
    state.counters["replies_found"] = Check.clearFound + Check.overlappedFound;
    state.counters["replies"] = Check.clear + Check.overlapped;
    state.counters["x_real_time"] =
        benchmark::Counter(samples / VerifyRate, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_VerifyDenseTableUc8)->Unit(benchmark::kMillisecond)->UseRealTime();
