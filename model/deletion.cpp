// Deleting records. Deleted records are rotated to the free end of the
// table, so the table stays a permutation of the store and their storage is
// reused by later creation.
#include "model/deletion.h"

#include "model/entry_table.h"
#include "model/timeline.h"

#include <algorithm>

int DeleteRecords(int first, int last) {
    if (first > EntryCount || first < 1 || last > EntryCount || last < 1 || first > last)
        return 0;
    int n = last - first + 1;
    // Rotating first..end brings the records after last down by n and the
    // deleted ones, in order, to the positions just beyond the new count.
    std::rotate(EntryTable + first - 1, EntryTable + last, EntryTable + EntryCount);
    EntryCount -= n;
    for (int i = EntryCount; i < EntryCount + n; i++)
        EntryTable[i]->type = NoType;
    if (SelectedRecord > EntryCount)
        SelectedRecord = EntryCount;
    EditTarget = SelectedRecord != 0 ? EntryTable[SelectedRecord - 1] : &EntryTemplate;
    AnalyseTimeline(true);
    return 1;
}
