// The timeline analysis run after every change of the table: start-time
// order, the worst overlap, the chassis requirement, and the selection kept
// on its entry.
#include "model/timeline.h"

#include "model/entry_table.h"
#include "model/front_end.h"
#include "model/schedule.h"
#include "model/start_order.h"

namespace {
struct OverlapSlot {
    int record;       // 1-based record number
    double busyUntil; // us
};
} // namespace

// The entries that may still be on the air while the table is scanned, in
// no particular order: OverlapSlots[0 .. used-1].
static OverlapSlot OverlapSlots[OverlapSlotCount];

// Counts the entries on the air together; more than OverlapSlotCount at once
// shows as one more and ends the scan.
static void MeasureOverlap() {
    int used = 0;
    int worst = 1, at = 1;
    for (int i = 0; i < Korvane.EntryCount; i++) {
        const Entry* e = Korvane.EntryTable[i];
        int first = MaxEntries;
        // A slot whose entry has ended takes the last one in use, so that
        // only the slots in use are looked at.
        for (int k = 0; k < used;) {
            if (e->startTime > OverlapSlots[k].busyUntil) {
                OverlapSlots[k] = OverlapSlots[--used];
                continue;
            }
            if (OverlapSlots[k].record < first)
                first = OverlapSlots[k].record;
            k++;
        }
        if (used + 1 > worst) {
            worst = used + 1;
            at = first;
        }
        if (used == OverlapSlotCount)
            break;
        OverlapSlots[used++] = {i + 1, BusyUntil(e, e->startTime)};
    }
    Korvane.WorstOverlap = worst;
    Korvane.OverlapAt = at;
}

// The smallest chassis count, not below the available one, that the dry run
// accepts; 5 when even 4 do not suffice.
static void FindChassisRequired() {
    if (Korvane.EntryCount == 0) {
        Korvane.ChassisRequired = 0;
        return;
    }
    // A chassis carries two transmissions per line and the dry run accepts
    // MaxCountedLines lines: 12000 entries per chassis at most, so fewer
    // chassis than that estimate never fit.
    constexpr int PerChassis = 2 * MaxCountedLines;
    static_assert(MaxEntries <= MaxChassis * PerChassis, "the estimate stays within MaxChassis");
    int c = (Korvane.EntryCount + PerChassis - 1) / PerChassis;
    if (c < Korvane.ChassisAvailable)
        c = Korvane.ChassisAvailable;
    while (c <= 4 && !ScheduleFits(c))
        c++;
    Korvane.ChassisRequired = c;
}

// Finds the selected entry's new slot after a re-ordering, or drops the
// selection when the entry has left the list.
static void KeepSelection() {
    if (Korvane.SelectedRecord == 0)
        return;
    if (Korvane.SelectedRecord > 0 && Korvane.SelectedRecord <= Korvane.EntryCount &&
        Korvane.EntryTable[Korvane.SelectedRecord - 1] == Korvane.EditTarget)
        return;
    Korvane.SelectedRecord = 0;
    for (int k = 0; k < Korvane.EntryCount; k++) {
        if (Korvane.EntryTable[k] == Korvane.EditTarget) {
            Korvane.SelectedRecord = k + 1;
            ScrollToRecord(k);
            return;
        }
    }
    Korvane.EditTarget = &Korvane.EntryTemplate;
}

void AnalyseTimeline(bool skipSort) {
    if (!skipSort)
        SortByStart(Korvane.EntryTable, Korvane.EntryCount, Korvane.MergeTable);
    MeasureOverlap();
    FindChassisRequired();
    KeepSelection();
}

int ComputeChassisNeeded() {
    // Each channel carries at most one entry on each of MaxCountedLines
    // lines, and a chassis has two channels: the channels the entries need,
    // rounded up, then the chassis for them, rounded up. Entries on the air
    // together each need a channel of their own.
    int channels = (Korvane.EntryCount + MaxCountedLines - 1) / MaxCountedLines;
    int needed = (channels + ChannelsPerChassis - 1) / ChannelsPerChassis;
    int byOverlap = (Korvane.WorstOverlap + ChannelsPerChassis - 1) / ChannelsPerChassis;
    if (byOverlap > needed)
        needed = byOverlap;
    if (Korvane.ChassisRequired > needed)
        needed = Korvane.ChassisRequired;
    return needed;
}
