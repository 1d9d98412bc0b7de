// Moving one entry to a new start time and back into start-time order.
#include "model/position.h"

#include "model/entry_table.h"
#include "model/timeline.h"
#include "model/variation.h"

static void SwapSlots(int a, int b) {
    Entry* e = Korvane.EntryTable[a];
    Korvane.EntryTable[a] = Korvane.EntryTable[b];
    Korvane.EntryTable[b] = e;
}

void MoveEntry(int slot, double t) {
    if (slot < 0 || slot >= Korvane.EntryCount)
        return;
    Entry* e = Korvane.EntryTable[slot];
    e->startTime = NormalizeTime(t);
    // Strict comparisons: the entry stops behind equal start times when it
    // moves toward the front and in front of them when it moves back.
    int p = slot;
    while (p > 0 && Korvane.EntryTable[p - 1]->startTime > e->startTime) {
        SwapSlots(p - 1, p);
        p--;
    }
    while (p < Korvane.EntryCount - 1 && Korvane.EntryTable[p + 1]->startTime < e->startTime) {
        SwapSlots(p, p + 1);
        p++;
    }
    AnalyseTimeline(true);
}
