// The full table of the benchmarks and of the file speed script.
#include "bench/full_table.h"

#include "files/entry_file_open.h"
#include "files/entry_file_save.h"
#include "model/creation.h"
#include "model/entry_table.h"
#include "model/random_source.h"

#include <cstdio>

// Builds two repeatable full tables in the shared Korvane model, each after initialising the model
// and seeding the random source with a fixed number. One runs the batch creation step once per
// type; the other fills the records directly, then replaces them with what a playback file gives
// back.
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

bool FillPlayedTable(double spacing) {
    InitialiseModel();
    SeedRandom(1);
    for (int k = 0; k < MaxEntries; k++) {
        Entry* e = Korvane.EntryTable[k];
        *e = Korvane.DefaultEntry;
        e->type = 1 + k % 4;
        e->startTime = spacing * k;
        e->amplitude.value = -0.5 * (k % 80);
        e->width.value = 0.1 + 0.025 * (k % 400);
        // Octal 07777 is 4095, so codes stay within twelve bits and start again from 0 at k =
        // 4096.
        e->atcrbsCode = k & 07777;
        e->modeS56.calcChecksum = 1;
        e->modeS112.calcChecksum = 1;
    }
    Korvane.EntryCount = MaxEntries;
    Korvane.ChassisAvailable = 3;
    FILE* schedule = std::tmpfile();
    // One stream is written and then read, so it must be rewound in between; a failed step skips
    // the later ones.
    bool ok = schedule != nullptr && WriteTableTo(schedule, PlaybackFile) &&
              std::fseek(schedule, 0, SEEK_SET) == 0 &&
              ReadEntryStream(nullptr, schedule, "schedule", PlaybackFile, true) == EntriesRead;
    if (schedule != nullptr)
        std::fclose(schedule);
    return ok && Korvane.EntryCount == MaxEntries;
}
