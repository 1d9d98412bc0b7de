// Writes the bundled example scenario, in both file kinds, into a folder:
// all four transmission types, Mode S with and without a computed parity,
// and a burst of overlapping replies that needs a second chassis. The
// batches are created from the template as Create Entries does, with a fixed
// seed, and saved through the same writers as File > Save.
//   make_examples FOLDER   writes FOLDER/scenario.fse and FOLDER/scenario.pbf
#include "cli/cli_files.h"
#include "cli/cli_front_end.h"
#include "model/creation.h"
#include "model/entry_table.h"
#include "model/random_source.h"

#include <cstdio>
#include <cstring>
#include <string>

constexpr unsigned ExampleSeed = 20261218;

// Points the template at a new batch of count entries of type from start.
static Entry* Batch(int type, double start, double spacing, int count, double dBm) {
    Entry* t = &Korvane.EntryTemplate;
    t->type = type;
    t->startTime = start;
    t->spacing.value = spacing;
    t->batchCount = count;
    t->amplitude.value = dBm;
    t->amplitude.mode = Fixed;
    return t;
}

static void CreateScenario() {
    // Mode S 112 extended squitters with the parity computed on writing, two
    // digits of their message field counting up: strong enough for a
    // receiver to decode from the rendered samples.
    Entry* t = Batch(ModeS112, 1000.0, 500.0, 3, -12.5);
    std::strcpy(t->modeS112.data, "8D4840D6202CC371C32CE0000000");
    std::strcpy(t->modeS112.mask, "00000000000000000000FF000000");
    t->modeS112.dataMode = Increment;
    t->modeS112.calcChecksum = 1;
    CreateBatch();

    // Mode S 56 sent as it stands, with random preambles and amplitudes.
    t = Batch(ModeS56, 3000.0, 300.0, 3, -30.0);
    std::strcpy(t->modeS56.data, "5D4840D6F8740F");
    t->modeS56.randomPreamble = 1;
    t->amplitude.mode = Random;
    t->amplitude.min = -25.0;
    t->amplitude.max = -5.0;
    CreateBatch();

    // ATCRBS counting up in its low octal digit.
    t = Batch(Atcrbs, 5000.0, 100.0, 4, -20.0);
    t->atcrbsCode = 07700;
    t->atcrbsMask = 07;
    t->atcrbsMode = Increment;
    CreateBatch();

    // Pulses growing in width.
    t = Batch(Pulse, 7000.0, 200.0, 3, -10.0);
    t->width.value = 1.0;
    t->width.step = 0.5;
    t->width.mode = Increment;
    CreateBatch();

    // Three Mode S 112 replies 10 us apart: on the air together, so one
    // trigger line needs three channels and the list two chassis. They also
    // carry a dropped and an inverted bit, as a receiver test would.
    t = Batch(ModeS112, 9000.0, 10.0, 3, -40.0);
    t->modeS112.dataMode = Fixed;
    std::strcpy(t->modeS112.data, "8D4840D6202CC371C32CE0000000");
    t->modeS112.droppedBits[0] = 5;
    t->modeS112.invertedBits[0] = 90;
    CreateBatch();
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_examples FOLDER\n", stderr);
        return 2;
    }
    InitialiseModel();
    SeedRandom(ExampleSeed);
    CreateScenario();
    Korvane.ChassisAvailable = 2;
    std::string folder = argv[1];
    bool saved = SaveEntryFileAs((folder + "/scenario.fse").c_str(), BinaryEntryFile) &&
                 SaveEntryFileAs((folder + "/scenario.pbf").c_str(), PlaybackFile);
    return saved && MessagesShown == 0 ? 0 : 1;
}
