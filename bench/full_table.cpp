// The full table of the benchmarks and of the file speed script.
#include "bench/full_table.h"

#include "model/creation.h"
#include "model/entry_table.h"
#include "model/random_source.h"

void CreateFullTable() {
    InitialiseModel();
    SeedRandom(7);
    for (int type = ModeS56; type <= Pulse; type++) {
        Entry* t = &Korvane.EntryTemplate;
        t->type = type;
        t->startTime = 40.0 * type;
        t->spacing.value = 160.0;
        t->batchCount = MaxEntries / 4;
        t->amplitude.mode = Random;
        t->amplitude.min = -90.0;
        t->amplitude.max = -10.0;
        t->width.value = 2.5;
        t->atcrbsMode = Increment;
        t->modeS112.calcChecksum = type == ModeS112;
        t->modeS56.randomPreamble = 1;
        CreateBatch();
    }
}
