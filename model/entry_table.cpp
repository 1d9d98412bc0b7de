// Model start-up, emptying the list and the template defaults.
#include "model/entry_table.h"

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
    Korvane.EntryCount = 0;
    for (int i = 0; i < MaxEntries; i++) {
        Korvane.EntryStore[i].type = NoType;
        Korvane.EntryTable[i] = &Korvane.EntryStore[i];
    }
    ListCleared();
}

double EntryDuration(const Entry* e) {
    switch (e->type) {
    case ModeS56:
        return 64.0;
    case Atcrbs:
        return 22.0;
    case ModeS112:
        return 120.0;
    case Pulse:
        return e->width.value;
    default:
        return 0.0;
    }
}

double BusyUntil(const Entry* e, double t) {
    if (e->type < ModeS56 || e->type > Pulse)
        return -1.0 - 0.001;
    return t + EntryDuration(e) + 1.0 - 0.001;
}
