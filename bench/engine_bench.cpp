// Benchmarks of the computing core on a full table of 36000 mixed entries:
// the timeline analysis with and without its sort, the dry run, writing a
// playback file and a JSON entry file, drawing the timeline picture, creating a full batch and
// a script's run of 36000 moves (one move with its analysis beside it). A
// neighbour-exchange sort stands beside them as the reference for the sort's figure.
#include "files/entry_file_save.h"
#include "files/playback_writer.h"
#include "model/creation.h"
#include "model/entry_table.h"
#include "model/position.h"
#include "model/random_source.h"
#include "model/timeline.h"
#include "plot/timeline_svg.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

// 36000 entries of all four types, 40 us apart, in start-time order.
static void FillMixedTable() {
    InitialiseModel();
    SeedRandom(1);
    for (int i = 0; i < MaxEntries; i++) {
        Entry* e = Korvane.EntryTable[i];
        *e = Korvane.DefaultEntry;
        e->type = 1 + i % 4;
        e->startTime = 40.0 * i;
        e->amplitude.value = -0.5 * (i % 190);
        e->width.value = 0.1 + 0.025 * (i % 400);
        e->atcrbsCode = i & 07777;
        e->modeS56.calcChecksum = i % 3 == 0;
        e->modeS112.calcChecksum = i % 2 == 0;
        e->modeS112.invertedBits[0] = static_cast<uint8_t>(i % 113);
    }
    Korvane.EntryCount = MaxEntries;
}

// Turns the ordered table into one that runs from the latest start to the
// earliest.
static void ReverseTable() {
    std::reverse(Korvane.EntryTable, Korvane.EntryTable + Korvane.EntryCount);
}

static void BM_AnalyseOrderedTable(benchmark::State& state) {
    FillMixedTable();
    for (auto _ : state)
        AnalyseTimeline(true);
    state.counters["chassis"] = Korvane.ChassisRequired;
}
BENCHMARK(BM_AnalyseOrderedTable)->Unit(benchmark::kMillisecond);

static void BM_AnalyseReversedTableWithSort(benchmark::State& state) {
    FillMixedTable();
    for (auto _ : state) {
        state.PauseTiming();
        ReverseTable();
        state.ResumeTiming();
        AnalyseTimeline(false);
    }
}
BENCHMARK(BM_AnalyseReversedTableWithSort)->Unit(benchmark::kMillisecond);

// The stable sort by exchanging neighbours: quadratic in the entries out of
// place, against the merging sort of the analysis.
static void NeighbourExchangeSort(Entry** t, int n) {
    int p = 0;
    while (p < n - 1) {
        if (t[p]->startTime > t[p + 1]->startTime) {
            std::swap(t[p], t[p + 1]);
            p = p > 0 ? p - 1 : 1;
        } else {
            p++;
        }
    }
}

static void BM_ReferenceNeighbourSortReversedTable(benchmark::State& state) {
    FillMixedTable();
    for (auto _ : state) {
        state.PauseTiming();
        ReverseTable();
        state.ResumeTiming();
        NeighbourExchangeSort(Korvane.EntryTable, Korvane.EntryCount);
    }
}
BENCHMARK(BM_ReferenceNeighbourSortReversedTable)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(1);

static void BM_DryRun(benchmark::State& state) {
    FillMixedTable();
    int chassis = static_cast<int>(state.range(0));
    int fits = 0;
    for (auto _ : state)
        fits = WritePlaybackSchedule(nullptr, chassis) == 0;
    state.counters["fits"] = fits;
}
BENCHMARK(BM_DryRun)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// The full table saved as the kind given, on three chassis.
static void WriteTable(benchmark::State& state, EntryFileKind kind) {
    FillMixedTable();
    Korvane.ChassisAvailable = 3;
    FILE* f = std::tmpfile();
    long bytes = 0;
    for (auto _ : state) {
        std::rewind(f);
        if (!WriteTableTo(f, kind))
            state.SkipWithError("write failed");
        bytes = std::ftell(f);
    }
    std::fclose(f);
    state.counters["bytes"] = static_cast<double>(bytes);
}

static void BM_WritePlaybackFile(benchmark::State& state) {
    WriteTable(state, PlaybackFile);
}
BENCHMARK(BM_WritePlaybackFile)->Unit(benchmark::kMillisecond);

// The timeline picture of the whole full table on three chassis, each bar
// with its tooltip; the target is under 200 ms and 20 MB.
static void BM_PlotFullTable(benchmark::State& state) {
    FillMixedTable();
    AnalyseTimeline(true);
    TimelineView view = {3, false, 0.0, false, 0.0, DefaultPlotWidth};
    FILE* f = std::tmpfile();
    long bytes = 0;
    for (auto _ : state) {
        std::rewind(f);
        if (!WriteTimelineSvg(f, view))
            state.SkipWithError("write failed");
        bytes = std::ftell(f);
    }
    std::fclose(f);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["chassis"] = Korvane.ChassisRequired;
}
BENCHMARK(BM_PlotFullTable)->Unit(benchmark::kMillisecond);
static void BM_WriteJsonFile(benchmark::State& state) {
    WriteTable(state, JsonEntryFile);
}
BENCHMARK(BM_WriteJsonFile)->Unit(benchmark::kMillisecond);

// A full batch of Mode S 112 entries with random data and level, created
// into an empty table, merged and analysed.
static void BM_CreateFullBatch(benchmark::State& state) {
    InitialiseModel();
    SeedRandom(1);
    for (auto _ : state) {
        state.PauseTiming();
        ClearEntries();
        Korvane.EntryTemplate = Korvane.DefaultEntry;
        Korvane.EntryTemplate.type = ModeS112;
        Korvane.EntryTemplate.batchCount = MaxEntries;
        Korvane.EntryTemplate.spacing.value = 40.0;
        Korvane.EntryTemplate.amplitude = {0, -60.0, -10.0, 0, Random, {}};
        Korvane.EntryTemplate.modeS112.dataMode = Random;
        std::strcpy(Korvane.EntryTemplate.modeS112.mask, "00FFFFFF000000000000000000FF");
        state.ResumeTiming();
        CreateBatch();
    }
    state.counters["entries"] = Korvane.EntryCount;
}
BENCHMARK(BM_CreateFullBatch)->Unit(benchmark::kMillisecond);

// The moves of a script's run: entry and new start (us) of each, spread
// over the whole table and its 1.44 s, the same every time.
static void DrawMoves(int n, std::vector<std::pair<int, double>>* moves) {
    uint32_t x = 12345;
    for (int i = 0; i < n; i++) {
        x = x * 1103515245u + 12345u;
        moves->push_back({static_cast<int>((x >> 8) % MaxEntries), 0.025 * ((x >> 4) % 57600000)});
    }
}

// A run of 36000 move steps on the full table as create runs it: each entry
// put in its place, then the table analysed once.
static void BM_RunOfMovesOnFullTable(benchmark::State& state) {
    std::vector<std::pair<int, double>> moves;
    DrawMoves(MaxEntries, &moves);
    for (auto _ : state) {
        state.PauseTiming();
        FillMixedTable();
        state.ResumeTiming();
        for (const auto& m : moves)
            PlaceEntry(m.first, m.second);
        AnalyseTimeline(true);
    }
}
BENCHMARK(BM_RunOfMovesOnFullTable)->Unit(benchmark::kMillisecond);

// One move with its analysis, as the position control makes it: the cost of
// each step when every move is analysed.
static void BM_MoveEntryOnFullTable(benchmark::State& state) {
    std::vector<std::pair<int, double>> moves;
    DrawMoves(1000, &moves);
    FillMixedTable();
    size_t i = 0;
    for (auto _ : state) {
        MoveEntry(moves[i].first, moves[i].second);
        i = (i + 1) % moves.size();
    }
}
BENCHMARK(BM_MoveEntryOnFullTable)->Unit(benchmark::kMillisecond);
