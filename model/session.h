// The engine's state in one place: the entry store and its time-ordered
// table, the template and the selection, the timeline figures, the session
// flags, the message buffer and the random generator. The program has one
// Session, Korvane; assigning a fresh Session{} to it (then InitialiseModel)
// starts the engine over, which is how the tests reset it. The records
// themselves are static memory of the model (12 MB, too large to copy):
// a Session only points into it.
#pragma once

#include "model/entry.h"

#include <cstddef>
#include <random>

// The records and the two slot arrays lie together in whole huge pages (2 MB
// on x86-64 and arm64 Linux), so that a front end may ask the system to back
// them with huge pages: a full file then faults in a handful of pages where
// 4 KB pages would take some 2800.
constexpr std::size_t EntryMemoryAlignment = 2 * 1024 * 1024; // bytes

struct alignas(EntryMemoryAlignment) EntryMemory {
    Entry store[MaxEntries];     // the records
    Entry* slots[2][MaxEntries]; // the two pointer arrays
};

// The one store of the program, static memory that only the model owns.
EntryMemory& StoreMemory();

// The overlap analysis follows at most this many entries on the air at once.
constexpr int OverlapSlotCount = 12;

// The message buffer holds the longest message the program composes: a fixed
// text plus a token and a line of up to 1000 characters each, or a fixed
// text plus a path of up to 1000 characters.
constexpr int MessageTextSize = 2400; // bytes

struct Session;
extern Session Korvane; // the engine's state

struct Session {
    // --- the entry store and table (pointers into StoreMemory) -----------
    EntryMemory* EntryPages = &StoreMemory();    // the whole store, for a front end's paging advice
    Entry* EntryStore = StoreMemory().store;     // MaxEntries records; records never move
    Entry** EntryTable = StoreMemory().slots[0]; // the current pointer array, in start-time order
    Entry** MergeTable = StoreMemory().slots[1]; // the other one, scratch for merging a batch
    int EntryCount = 0;                          // live entries: EntryTable[0 .. EntryCount-1]

    // --- the template and the selection ------------------------------------
    Entry EntryTemplate{};                      // settings and start of the next batch
    Entry DefaultEntry{};                       // the template as set at start-up, never changed
    Entry* EditTarget = &Korvane.EntryTemplate; // &EntryTemplate or the selected record
    int SelectedRecord = 0;                     // 1-based record number, 0 = none
    int ChassisAvailable = 1;                   // chassis the user has, 1..MaxChassis

    // --- the timeline figures (AnalyseTimeline) ----------------------------
    int WorstOverlap = 0;    // most entries on the air at once (OverlapSlotCount + 1 = more)
    int OverlapAt = 0;       // 1-based record number where WorstOverlap was first reached
    int ChassisRequired = 0; // chassis the list needs (0 for an empty list)

    // --- the session flags -------------------------------------------------
    int AppReady = 0;      // 1 once the model is initialised; painting and commands wait for it
    int ModifiedFlag = 0;  // nonzero: the list holds unsaved changes
    int FileNameKnown = 0; // 1 once a file was opened or saved: dialogs start in its folder

    // --- talking to the user -----------------------------------------------
    char MessageText[MessageTextSize] = {}; // composed by callers, shown by ShowMessage

    // --- the pseudo-random generator (model/random_source.h) ---------------
    // std::mt19937 because the standard fixes its sequence, so a seeded
    // scenario is the same on every platform.
    std::mt19937 Generator;
};
