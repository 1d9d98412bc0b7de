// The entry store and table, the template defaults and model start-up.
#include "model/entry_table.h"

#include "model/random_source.h"
#include "model/session_flags.h"
#include "model/view_state.h"

#include <cstring>
#include <ctime>

EntryMemory EntryPages;
Entry (&EntryStore)[MaxEntries] = EntryPages.store;
Entry** EntryTable = EntryPages.slots[0];
Entry** MergeTable = EntryPages.slots[1];
int EntryCount;
Entry EntryTemplate;
Entry DefaultEntry;
Entry* EditTarget = &EntryTemplate;
int SelectedRecord;
int ChassisAvailable = 1;
int WorstOverlap;
int OverlapAt;
int ChassisRequired;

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
    EditTarget = &EntryTemplate;
    EntryTable = EntryPages.slots[0];
    MergeTable = EntryPages.slots[1];
    SeedRandom(static_cast<unsigned>(std::time(nullptr)));
    ChassisAvailable = 1;
    WorstOverlap = OverlapAt = 0;
    ChassisRequired = 0;
    SetTemplateDefaults(&EntryTemplate);
    SelectedRecord = 0;
    EditTarget = &EntryTemplate;
    ClearEntries();
    DefaultEntry = EntryTemplate;
    ModifiedFlag = 0;
    FileNameKnown = 0;
    AppReady = 1;
}

void ClearEntries() {
    LastShownIndex = TopIndex = EntryCount = 0;
    for (int i = 0; i < MaxEntries; i++) {
        EntryStore[i].type = NoType;
        EntryTable[i] = &EntryStore[i];
    }
    ClearLineMap();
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
