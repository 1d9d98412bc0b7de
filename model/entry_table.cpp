// Model start-up, emptying the list and the template defaults.
#include "model/entry_table.h"

#include "model/enum_tables.h"
#include "model/front_end.h"
#include "model/random_source.h"

#include <cstring>
#include <ctime>

void SetTemplateDefaults(Entry* e) {
    std::memset(e, 0, sizeof *e);
    e->spacing.value = 500.0;
    e->atcrbsMask = 4095;
    std::strcpy(e->modeS112.data, "8800000000000000000000000000");
    std::strcpy(e->modeS112.mask, "0000000000000000000000000000");
    e->modeS112.preamble = 15;
    std::strcpy(e->modeS56.data, "58000000000000");
    std::strcpy(e->modeS56.mask, "00000000000000");
    e->modeS56.preamble = 15;
}

void InitialiseModel() {
    Korvane.EditTarget = &Korvane.EntryTemplate;
    Korvane.EntryTable = StoreMemory().slots[0];
    Korvane.MergeTable = StoreMemory().slots[1];
    SeedRandom(static_cast<unsigned>(std::time(nullptr)));
    Korvane.ChassisAvailable = 1;
    Korvane.WorstOverlap = Korvane.OverlapAt = 0;
    Korvane.ChassisRequired = 0;
    SetTemplateDefaults(&Korvane.EntryTemplate);
    Korvane.SelectedRecord = 0;
    Korvane.EditTarget = &Korvane.EntryTemplate;
    ClearEntries();
    Korvane.DefaultEntry = Korvane.EntryTemplate;
    Korvane.ModifiedFlag = 0;
    Korvane.FileNameKnown = 0;
    Korvane.AppReady = 1;
}

void ClearEntries() {
    // Until the first clear of the run the slots point nowhere, so no record
    // can have been given out: the store is as static memory starts, every
    // record free (NoType is 0). The first clear touches none of its 12 MB,
    // which a small file then never needs; later ones write only the
    // records that hold something, so that a record never used stays
    // untouched (and, on a fresh run, unbacked by memory).
    static_assert(NoType == 0, "static memory starts as free records");
    static bool recordsGivenOut = false;
    Korvane.EntryCount = 0;
    for (int i = 0; i < MaxEntries; i++) {
        if (recordsGivenOut && Korvane.EntryStore[i].type != NoType)
            Korvane.EntryStore[i].type = NoType;
        Korvane.EntryTable[i] = &Korvane.EntryStore[i];
    }
    recordsGivenOut = true;
    ListCleared();
}

double BusyUntil(const Entry* e, double t) {
    if (!IsTransmission(e->type))
        return -1.0 - 0.001;
    return t + EntryDuration(e) + 1.0 - 0.001;
}
