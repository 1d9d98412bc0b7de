// Software playback of a dense full table at 2.4 MHz into a file, as
// korvane-cli render writes it, beside the yardstick of writing as many
// bytes with `head -c N /dev/zero > file` in the same run, and into
// /dev/null, which times the computation alone: on one thread, with noise,
// and on 1, 2, 4 and 8 threads for a scenario of 30 s. The counters give
// the speed against real time (the scenario's duration over the wall time),
// the memory the program has used at most and the time of the plan.
#include "bench/full_table.h"
#include "model/entry_table.h"
#include "model/random_source.h"
#include "model/schedule.h"
#include "render/sample_render.h"
#include "render/sample_writer.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

constexpr double SparseSpacing = 1000.0;          // us: a reply every millisecond, silence between
constexpr double LongSpacing = 30e6 / MaxEntries; // us: the full table over 30 s
static const char RenderedPath[] = "/tmp/korvane-bench-render.out";
static const char NullPath[] = "/dev/null";
static const char YardstickPath[] = "/tmp/korvane-bench-zeros.out";

static RenderPlan Plan;
static SampleWriter Writer;
static long long RenderedBytes; // what the last render wrote, for the yardstick

// User and system time of the whole process, every thread included.
static double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

namespace {
// A render of the full table, spacing apart, at rate on threads threads.
struct RenderCase {
    const char* path;
    double spacing; // us between starts
    double rate;    // samples per second
    SampleFormat format;
    bool noise; // at -40 dBm
    int threads;
};
} // namespace

static void RenderTo(benchmark::State& state, RenderCase c) {
    if (!FillPlayedTable(c.spacing)) {
        state.SkipWithError("the full table does not fit three chassis");
        return;
    }
    RenderSettings settings = {c.rate, 0.0, c.noise, -40.0, 100.0};
    double cpuBefore = ProcessCpuSeconds();
    std::chrono::duration<double, std::milli> planning{0};
    for (auto _ : state) {
        FILE* out = std::fopen(c.path, "wb");
        SeedRandom(1);
        auto planStart = std::chrono::steady_clock::now();
        PlanRenderOnThreads(&Plan, &settings, c.threads);
        planning += std::chrono::steady_clock::now() - planStart;
        BeginSampleWriter(&Writer, c.format);
        if (!WriteRender(&Writer, &Plan, c.threads, out, nullptr, nullptr) || std::fclose(out) != 0)
            state.SkipWithError("write failed");
    }
    // The processor time of all threads, which grows with the number of
    // threads only by what sharing the work costs, whatever else the
    // machine is running.
    state.counters["cpu_ms_all_threads"] =
        1e3 * (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
    // The plan, made before any block: the records read on the render's
    // threads, the phases drawn on one.
    state.counters["plan_ms"] = planning.count() / static_cast<double>(state.iterations());
    RenderedBytes = Plan.totalSamples * SampleBytes(c.format);
    double seconds = Plan.totalSamples / settings.rate;
    state.counters["bytes"] = static_cast<double>(RenderedBytes);
    // The whole benchmark program so far, tables and render state included.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["max_rss_MB"] = usage.ru_maxrss / 1024.0;
    state.counters["x_real_time"] =
        benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
    if (c.path == RenderedPath)
        std::remove(RenderedPath);
}

static void RenderToFile(benchmark::State& state, double spacing, SampleFormat format, bool noise) {
    RenderTo(state, {RenderedPath, spacing, 2.4e6, format, noise, 1});
}

static void BM_RenderDenseTableUc8(benchmark::State& state) {
    RenderToFile(state, DenseSpacing, Uc8, false);
}

// The same render with nothing stored: the computation alone.
static void BM_RenderDenseTableUc8ToNull(benchmark::State& state) {
    RenderTo(state, {NullPath, DenseSpacing, 2.4e6, Uc8, false, 1});
}

// The plan alone, made on one thread before any block.
static void BM_PlanDenseTable(benchmark::State& state) {
    if (!FillPlayedTable(DenseSpacing)) {
        state.SkipWithError("the full table does not fit three chassis");
        return;
    }
    RenderSettings settings = {2.4e6, 0.0, false, -40.0, 100.0};
    for (auto _ : state) {
        SeedRandom(1);
        PlanRender(&Plan, &settings);
    }
}

static void BM_RenderDenseTableUc8WithNoiseToNull(benchmark::State& state) {
    RenderTo(state, {NullPath, DenseSpacing, 2.4e6, Uc8, true, 1});
}

// On state.range(0) threads: the dense table (0.9 s), the full table over
// 30 s (a transmission on the air a sixteenth of the time), and the dense
// table at 80 MHz (as many samples as 30 s at 2.4 MHz, none of them silent).
static void BM_RenderDenseTableUc8Threads(benchmark::State& state) {
    RenderTo(state, {NullPath, DenseSpacing, 2.4e6, Uc8, false, static_cast<int>(state.range(0))});
}

static void BM_Render30sTableUc8Threads(benchmark::State& state) {
    RenderTo(state, {NullPath, LongSpacing, 2.4e6, Uc8, false, static_cast<int>(state.range(0))});
}

static void BM_RenderDenseTable80MHzUc8Threads(benchmark::State& state) {
    RenderTo(state, {NullPath, DenseSpacing, 80e6, Uc8, false, static_cast<int>(state.range(0))});
}

static void BM_RenderDenseTable80MHzUc8WithNoiseThreads(benchmark::State& state) {
    RenderTo(state, {NullPath, DenseSpacing, 80e6, Uc8, true, static_cast<int>(state.range(0))});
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

// The thread counts the threaded renders are measured at.
static void ThreadCounts(benchmark::internal::Benchmark* b) {
    for (int threads : {1, 2, 4, 8})
        b->Arg(threads);
}

BENCHMARK(BM_RenderDenseTableUc8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_YardstickHeadZeros)
    ->Name("BM_YardstickForDenseUc8")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenderDenseTableUc8ToNull)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlanDenseTable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderDenseTableUc8WithNoiseToNull)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderDenseTableUc8Threads)
    ->Apply(ThreadCounts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Render30sTableUc8Threads)
    ->Apply(ThreadCounts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenderDenseTable80MHzUc8Threads)
    ->Apply(ThreadCounts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenderDenseTable80MHzUc8WithNoiseThreads)
    ->Apply(ThreadCounts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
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
