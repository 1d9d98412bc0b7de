// Benchmarks of reading a full table back: a 36000-entry playback file and
// a 36000-entry binary entry file, each read and analysed as File > Open with
// Replace does.
#include "bench/full_table.h"
#include "files/binary_file.h"
#include "files/playback_reader.h"
#include "files/playback_writer.h"
#include "model/entry_table.h"
#include "model/timeline.h"

#include <benchmark/benchmark.h>

#include <cstdio>

// The full table written to a temporary file of the given kind.
static FILE* WrittenFile(bool binary) {
    CreateFullTable();
    FILE* f = std::tmpfile();
    bool written = binary ? WriteBinaryEntries(f) : WritePlaybackSchedule(f, 3) == 0;
    if (f == nullptr || !written || EntryCount != MaxEntries)
        return nullptr;
    return f;
}

static void ReadAndAnalyse(benchmark::State& state, bool binary) {
    FILE* f = WrittenFile(binary);
    if (f == nullptr) {
        state.SkipWithError("could not write the file");
        return;
    }
    for (auto _ : state) {
        std::rewind(f);
        ClearEntries();
        if (binary && ReadBinaryHeader(f) == BinaryHeaderResult::Ok)
            ReadBinaryEntries(nullptr, f, 0.0);
        else if (!binary)
            ReadPlaybackEntries(nullptr, f, 0.0);
        AnalyseTimeline(false);
    }
    state.counters["entries"] = EntryCount;
    state.counters["chassis"] = ChassisRequired;
    std::fclose(f);
}

static void BM_ReadPlaybackFile(benchmark::State& state) {
    ReadAndAnalyse(state, false);
}
BENCHMARK(BM_ReadPlaybackFile)->Unit(benchmark::kMillisecond)->Repetitions(5);

static void BM_ReadBinaryFile(benchmark::State& state) {
    ReadAndAnalyse(state, true);
}
BENCHMARK(BM_ReadBinaryFile)->Unit(benchmark::kMillisecond)->Repetitions(5);
