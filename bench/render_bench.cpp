// Software playback of a dense full table at 2.4 MHz into a file, as
// korvane-cli render writes it, beside the yardstick of writing as many
// bytes with `head -c N /dev/zero > file` in the same run, and into
// /dev/null, which times the computation alone. The counters give the speed
// against real time (the scenario's duration over the wall time) and the
// memory the program has used at most.
#include "files/entry_file_open.h"
#include "files/entry_file_save.h"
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

constexpr double DenseSpacing = 25.0;    // us between starts: up to six on the air at once
constexpr double SparseSpacing = 1000.0; // us: a reply every millisecond, silence between
static const char RenderedPath[] = "/tmp/korvane-bench-render.out";
static const char NullPath[] = "/dev/null";
static const char YardstickPath[] = "/tmp/korvane-bench-zeros.out";

static SampleRender Render;
static SampleWriter Writer;
static long long RenderedBytes; // what the last render wrote, for the yardstick

// 36000 entries of all four types, spacing apart at levels down to -40 dBm,
// put through the playback file for three chassis as render does.
static bool FillFullTable(double spacing) {
    InitialiseModel();
    SeedRandom(1);
    for (int k = 0; k < MaxEntries; k++) {
        Entry* e = Korvane.EntryTable[k];
        *e = Korvane.DefaultEntry;
        e->type = 1 + k % 4;
        e->startTime = spacing * k;
        e->amplitude.value = -0.5 * (k % 80);
        e->width.value = 0.1 + 0.025 * (k % 400);
        e->atcrbsCode = k & 07777;
        e->modeS56.calcChecksum = 1;
        e->modeS112.calcChecksum = 1;
    }
    Korvane.EntryCount = MaxEntries;
    Korvane.ChassisAvailable = 3;
    FILE* schedule = std::tmpfile();
    bool ok = schedule != nullptr && WriteTableTo(schedule, PlaybackFile) &&
              std::fseek(schedule, 0, SEEK_SET) == 0 &&
              ReadEntryStream(nullptr, schedule, "schedule", PlaybackFile, true) == EntriesRead;
    if (schedule != nullptr)
        std::fclose(schedule);
    return ok && Korvane.EntryCount == MaxEntries;
}

static void RenderTo(benchmark::State& state, const char* path, double spacing, SampleFormat format,
                     bool noise) {
    if (!FillFullTable(spacing)) {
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
