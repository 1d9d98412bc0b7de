// Deleting records. Deleted records are rotated to the free end of the
// table, so the table stays a permutation of the store and their storage is
// reused by later creation.
#include "model/deletion.h"

#include "model/entry_table.h"
#include "model/timeline.h"

#include <algorithm>

int DeleteRecords(int first, int last) {
    if (first > Korvane.EntryCount || first < 1 || last > Korvane.EntryCount || last < 1 ||
        first > last)
        return 0;
    int n = last - first + 1;
    // Rotating first..end brings the records after last down by n and the
    // deleted ones, in order, to the positions just beyond the new count.
    std::rotate(Korvane.EntryTable + first - 1, Korvane.EntryTable + last,
                Korvane.EntryTable + Korvane.EntryCount);
    Korvane.EntryCount -= n;
    for (int i = Korvane.EntryCount; i < Korvane.EntryCount + n; i++)
        Korvane.EntryTable[i]->type = NoType;
    if (Korvane.SelectedRecord > Korvane.EntryCount)
        Korvane.SelectedRecord = Korvane.EntryCount;
    Korvane.EditTarget = Korvane.SelectedRecord != 0
                             ? Korvane.EntryTable[Korvane.SelectedRecord - 1]
                             : &Korvane.EntryTemplate;
    AnalyseTimeline(true);
    return 1;
}
