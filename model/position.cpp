// Moving one entry to a new start time and back into start-time order.
#include "model/position.h"

#include "model/entry_table.h"
#include "model/timeline.h"
#include "model/variation.h"

#include <algorithm>

void PlaceEntry(int slot, double t) {
    if (slot < 0 || slot >= Korvane.EntryCount)
        return;
    Entry** table = Korvane.EntryTable;
    Entry* e = table[slot];
    e->startTime = NormalizeTime(t);
    // Strict comparisons: the entry stops behind equal start times when it
    // moves toward the front and in front of them when it moves back. The
    // rest of the table is in start-time order, so its place is found by
    // halving, not by stepping past each neighbour (a full table's move
    // would step past thousands).
    Entry** first = std::upper_bound(table, table + slot, e->startTime,
                                     [](double s, const Entry* x) { return s < x->startTime; });
    if (first < table + slot) {
        std::rotate(first, table + slot, table + slot + 1);
        return;
    }
    Entry** end = std::lower_bound(table + slot + 1, table + Korvane.EntryCount, e->startTime,
                                   [](const Entry* x, double s) { return x->startTime < s; });
    std::rotate(table + slot, table + slot + 1, end);
}

void MoveEntry(int slot, double t) {
    if (slot < 0 || slot >= Korvane.EntryCount)
        return;
    PlaceEntry(slot, t);
    AnalyseTimeline(true);
}
