// The expected results of the full table as Create Entries makes it, on the
// chassis it needs: the target is under 50 ms.
#include "bench/full_table.h"
#include "model/entry_table.h"
#include "model/expected_results.h"
#include "model/timeline.h"

#include <benchmark/benchmark.h>

static ExpectedResults Results;

static void BM_ExpectFullTable(benchmark::State& state) {
    CreateFullTable();
    int chassis = ComputeChassisNeeded();
    for (auto _ : state)
        if (!AnalyseExpected(&Results, chassis, false))
            state.SkipWithError("the schedule broke");
    state.counters["rows"] = Results.count;
    state.counters["chassis"] = chassis;
    state.counters["overlapped"] = Results.verdicts[Overlapped];
}
BENCHMARK(BM_ExpectFullTable)->Unit(benchmark::kMillisecond);
