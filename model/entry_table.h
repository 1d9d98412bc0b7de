// The entry store, the time-ordered table of pointers into it, the template,
// the selection and the chassis and timeline figures: the model state that
// lives for the whole run.
#pragma once

#include "model/entry.h"

#include <cstddef>

// The records and the two slot arrays lie together in whole huge pages (2 MB
// on x86-64 and arm64 Linux), so that a front end may ask the system to back
// them with huge pages: a full file then faults in a handful of pages where
// 4 KB pages would take some 2800.
constexpr std::size_t EntryMemoryAlignment = 2 * 1024 * 1024; // bytes

struct alignas(EntryMemoryAlignment) EntryMemory {
    Entry store[MaxEntries];     // the records
    Entry* slots[2][MaxEntries]; // the two pointer arrays
};

extern EntryMemory EntryPages; // 12 MB of static memory, only the model touches it

// --- model state -----------------------------------------------------------
extern Entry (&EntryStore)[MaxEntries]; // EntryPages.store: records never move
extern Entry** EntryTable;              // the current one of the two pointer arrays
extern Entry** MergeTable;              // the other one, scratch for merging a batch
extern int EntryCount;                  // live entries: EntryTable[0 .. EntryCount-1]
extern Entry EntryTemplate;             // settings and start of the next batch
extern Entry DefaultEntry;              // the template as set at start-up, never changed
extern Entry* EditTarget;               // &EntryTemplate or the selected record
extern int SelectedRecord;              // 1-based record number, 0 = none
extern int ChassisAvailable;            // chassis the user has, 1..3
// The overlap analysis follows at most this many entries on the air at once.
constexpr int OverlapSlotCount = 12;
extern int WorstOverlap;    // most entries on the air at once (OverlapSlotCount + 1 = more)
extern int OverlapAt;       // record number where WorstOverlap was first reached
extern int ChassisRequired; // chassis the list needs (0 for an empty list)

// Sets the template defaults, empties the table, seeds the generator with the
// time and, last, sets AppReady.
void InitialiseModel();

// Empties the list: every record free and slot i pointing to record i. Leaves
// the template, the selection and the timeline figures alone.
void ClearEntries();

// Sets the template defaults of a fresh start into e.
void SetTemplateDefaults(Entry* e);

// Air time of an entry in us: 64, 22, 120 or width.value by type; 0 for NoType.
double EntryDuration(const Entry* e);

// End of the busy interval of e started at t (us): t + air time + 1 - 0.001;
// -1.001 for an entry without a type.
double BusyUntil(const Entry* e, double t);
