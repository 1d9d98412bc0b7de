// Creating a batch of entries from the template: the copy and draws of each
// entry, the advance of the template between entries, and the merge of the
// batch into the ordered table.
#include "model/creation.h"

#include "model/entry_table.h"
#include "model/mode_s.h"
#include "model/start_order.h"
#include "model/timeline.h"
#include "model/variation.h"

#include <cstring>

// The table never overflows: count held to 0 .. the free room.
static int FreeRoomFor(int count) {
    if (count > MaxEntries - Korvane.EntryCount)
        count = MaxEntries - Korvane.EntryCount;
    return count < 0 ? 0 : count;
}

int HoldToFreeRoom(int n) {
    return FreeRoomFor(n <= 0 ? 1 : n);
}

static void DrawModeS(const ModeSBlock& b) {
    if (*b.dataMode == Random)
        RandomiseUnderMask(b.data, b.mask);
    if (*b.randomPreamble)
        *b.preamble = DrawPreamble();
}

void DrawEntry(Entry* e) {
    switch (e->type) {
    case ModeS56:
        DrawModeS(ModeSBlockOf(e->modeS56));
        break;
    case Atcrbs:
        if (e->atcrbsMode == Random)
            e->atcrbsCode = DrawCode(e->atcrbsCode, e->atcrbsMask);
        break;
    case ModeS112:
        DrawModeS(ModeSBlockOf(e->modeS112));
        break;
    case Pulse:
        if (e->width.mode == Random)
            e->width.value = DrawUniform(e->width.min, e->width.max, TimeGrid);
        break;
    default:
        break;
    }
    if (e->amplitude.mode == Random)
        e->amplitude.value = DrawUniform(e->amplitude.min, e->amplitude.max, LevelGrid);
}

static void StepModeS(const ModeSBlock& b) {
    if (*b.dataMode == Increment || *b.dataMode == Decrement)
        StepUnderMask(b.data, b.mask, *b.dataMode == Increment);
}

void AdvanceTemplate(Entry* t) {
    switch (t->type) {
    case ModeS56:
        StepModeS(ModeSBlockOf(t->modeS56));
        break;
    case Atcrbs:
        if (t->atcrbsMode == Increment || t->atcrbsMode == Decrement)
            t->atcrbsCode = StepCode(t->atcrbsCode, t->atcrbsMask, t->atcrbsMode == Increment);
        break;
    case ModeS112:
        StepModeS(ModeSBlockOf(t->modeS112));
        break;
    case Pulse:
        StepValue(&t->width);
        break;
    default:
        break;
    }
    StepValue(&t->amplitude);
    AdvanceStart(t);
}

// A created entry holds plain values: every variation is switched off, while
// bounds, steps, masks and bit lists stay as copied.
static void MakePlain(Entry* e) {
    e->spacing.mode = Fixed;
    e->modeS56.dataMode = Fixed;
    e->modeS112.dataMode = Fixed;
    e->width.mode = Fixed;
    e->atcrbsMode = Fixed;
    e->amplitude.mode = Fixed;
    e->modeS56.randomPreamble = 0;
    e->modeS112.randomPreamble = 0;
}

static void CreateEntry(Entry* record, Entry* t) {
    t->width.value = NormalizeWidth(t->width.value);
    t->amplitude.value = NormalizeLevel(t->amplitude.value);
    t->startTime = NormalizeTime(t->startTime);
    std::memcpy(record, t, sizeof *record);
    DrawEntry(record);
    MakePlain(record);
    AdvanceTemplate(t);
    if (t->spacing.mode == Delay)
        record->startTime += DrawUniform(0.0, t->spacing.step, TimeGrid);
}

// Merges the old run (slots 0 .. first-1) and the batch (first .. last-1)
// into the other pointer array, the free records following in their order,
// and makes it the table.
static void MergeBatch(int first, int last) {
    MergeByStart(Korvane.EntryTable, first, Korvane.EntryTable + first, last - first,
                 Korvane.MergeTable);
    std::memcpy(Korvane.MergeTable + last, Korvane.EntryTable + last,
                sizeof *Korvane.EntryTable * static_cast<size_t>(MaxEntries - last));
    Entry** merged = Korvane.MergeTable;
    Korvane.MergeTable = Korvane.EntryTable;
    Korvane.EntryTable = merged;
}

// Orders the new records (EntryCount .. last-1), merges them in and
// analyses the table.
static void MergeNewRecords(int last) {
    int first = Korvane.EntryCount;
    Korvane.EntryCount = last;
    // A Decrement spacing that runs below zero makes later entries start
    // earlier; the merge needs the batch in order.
    SortByStart(Korvane.EntryTable + first, last - first, Korvane.MergeTable + first);
    MergeBatch(first, last);
    AnalyseTimeline(true);
}

void CreateBatch() {
    if (Korvane.EntryTemplate.type == NoType)
        return;
    int last = Korvane.EntryCount + FreeRoomFor(Korvane.EntryTemplate.batchCount);
    for (int i = Korvane.EntryCount; i < last; i++)
        CreateEntry(Korvane.EntryTable[i], &Korvane.EntryTemplate);
    MergeNewRecords(last);
}

void CreateEntries(Entry* templates, int count) {
    int last = Korvane.EntryCount + FreeRoomFor(count);
    for (int i = Korvane.EntryCount; i < last; i++)
        CreateEntry(Korvane.EntryTable[i], &templates[i - Korvane.EntryCount]);
    MergeNewRecords(last);
}
