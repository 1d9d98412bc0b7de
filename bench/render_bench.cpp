// Software playback of a dense full table at 2.4 MHz into a file, as
// korvane-cli render writes it, beside the yardstick of writing as many
// bytes with `head -c N /dev/zero > file` in the same run, and into
// /dev/null, which times the computation alone. The counters give the speed
// against real time (the scenario's duration over the wall time) and the
// memory the program has used at most.
#include "bench/full_table.h"
#include "model/entry_table.h"
#include "model/random_source.h"
#include "model/schedule.h"
#include "render/sample_render.h"
#include "render/sample_writer.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

constexpr double SparseSpacing = 1000.0; // us: a reply every millisecond, silence between
static const char RenderedPath[] = "/tmp/korvane-bench-render.out";
static const char NullPath[] = "/dev/null";
static const char YardstickPath[] = "/tmp/korvane-bench-zeros.out";

static SampleRender Render;
static SampleWriter Writer;
static long long RenderedBytes; // what the last render wrote, for the yardstick

static void RenderTo(benchmark::State& state, const char* path, double spacing, SampleFormat format,
                     bool noise) {
    if (!FillPlayedTable(spacing)) {
        state.SkipWithError("the dense table does not fit three chassis");
        return;
    }
    RenderSettings settings = {2.4e6, 0.0, noise, -40.0, 100.0};
    for (auto _ : state) {
        FILE* out = std::fopen(path, "wb");
        SeedRandom(1);
        BeginRender(&Render, &settings);
        BeginSampleWriter(&Writer, format);
        while (WriteNextBlock(&Writer, &Render, out))
            ;
        if (std::ferror(out) || std::fclose(out) != 0)
            state.SkipWithError("write failed");
    }
    RenderedBytes = Render.totalSamples * SampleBytes(format);
    double seconds = Render.totalSamples / settings.rate;
    state.counters["bytes"] = static_cast<double>(RenderedBytes);
    // The whole benchmark program so far, tables and render state included.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["max_rss_MB"] = usage.ru_maxrss / 1024.0;
    state.counters["x_real_time"] =
        benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
    if (path == RenderedPath)
        std::remove(RenderedPath);
}

static void RenderToFile(benchmark::State& state, double spacing, SampleFormat format, bool noise) {
    RenderTo(state, RenderedPath, spacing, format, noise);
}

static void BM_RenderDenseTableUc8(benchmark::State& state) {
    RenderToFile(state, DenseSpacing, Uc8, false);
}

// The same render with nothing stored: the computation alone.
static void BM_RenderDenseTableUc8ToNull(benchmark::State& state) {
    RenderTo(state, NullPath, DenseSpacing, Uc8, false);
}

// The yardstick for the render registered just before it: the same number
// of bytes written by head from /dev/zero.
static void BM_YardstickHeadZeros(benchmark::State& state) {
    std::string command =
        "head -c " + std::to_string(RenderedBytes) + " /dev/zero > " + YardstickPath;
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("head failed");
    state.counters["bytes"] = static_cast<double>(RenderedBytes);
    std::remove(YardstickPath);
}

static void BM_RenderDenseTableSc16(benchmark::State& state) {
    RenderToFile(state, DenseSpacing, Sc16, false);
}

static void BM_RenderDenseTableSc16WithNoise(benchmark::State& state) {
    RenderToFile(state, DenseSpacing, Sc16, true);
}

static void BM_RenderSparseTableUc8(benchmark::State& state) {
    RenderToFile(state, SparseSpacing, Uc8, false);
}

BENCHMARK(BM_RenderDenseTableUc8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_YardstickHeadZeros)
    ->Name("BM_YardstickForDenseUc8")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenderDenseTableUc8ToNull)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderDenseTableSc16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_YardstickHeadZeros)
    ->Name("BM_YardstickForDenseSc16")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenderDenseTableSc16WithNoise)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderSparseTableUc8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_YardstickHeadZeros)
    ->Name("BM_YardstickForSparseUc8")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
