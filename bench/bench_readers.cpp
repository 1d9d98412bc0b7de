// Benchmarks of reading a full table back: a 36000-entry playback file, binary
// entry file and JSON entry file, each read and analysed as File > Open with
// Replace does.
#include "bench/full_table.h"
#include "files/binary_file.h"
#include "files/entry_file_save.h"
#include "files/json_entry_file.h"
#include "files/playback_reader.h"
#include "files/playback_writer.h"
#include "model/creation.h"
#include "model/entry_table.h"
#include "model/timeline.h"

#include <benchmark/benchmark.h>

#include <cstdio>

// The full table written to a temporary file of the given kind.
static FILE* WrittenFile(EntryFileKind kind) {
    CreateFullTable();
    Korvane.ChassisAvailable = 3;
    FILE* f = std::tmpfile();
    if (f == nullptr || !WriteTableTo(f, kind) || Korvane.EntryCount != MaxEntries)
        return nullptr;
    return f;
}

static void ReadAndAnalyse(benchmark::State& state, EntryFileKind kind) {
    FILE* f = WrittenFile(kind);
    if (f == nullptr) {
        state.SkipWithError("could not write the file");
        return;
    }
    for (auto _ : state) {
        std::rewind(f);
        ClearEntries();
        if (kind == BinaryEntryFile && ReadBinaryHeader(f) == BinaryHeaderResult::Ok)
            ReadBinaryEntries(nullptr, f, "full.fse", 0.0);
        else if (kind == PlaybackFile)
            ReadPlaybackEntries(nullptr, f, 0.0);
        else if (kind == JsonEntryFile)
            ReadJsonEntries(nullptr, f, 0.0);
        AnalyseTimeline(false);
    }
    state.counters["entries"] = Korvane.EntryCount;
    state.counters["chassis"] = Korvane.ChassisRequired;
    std::fclose(f);
}

static void BM_ReadPlaybackFile(benchmark::State& state) {
    ReadAndAnalyse(state, PlaybackFile);
}
BENCHMARK(BM_ReadPlaybackFile)->Unit(benchmark::kMillisecond)->Repetitions(5);

static void BM_ReadBinaryFile(benchmark::State& state) {
    ReadAndAnalyse(state, BinaryEntryFile);
}
BENCHMARK(BM_ReadBinaryFile)->Unit(benchmark::kMillisecond)->Repetitions(5);

static void BM_ReadJsonFile(benchmark::State& state) {
    ReadAndAnalyse(state, JsonEntryFile);
}
BENCHMARK(BM_ReadJsonFile)->Unit(benchmark::kMillisecond)->Repetitions(5);
