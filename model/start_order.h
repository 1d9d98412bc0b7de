// Ordering runs of table slots by start time: the check, the stable merge of
// two ordered runs, and the stable sort built on that merge. Only pointers
// move, and the caller supplies the scratch space, so nothing is allocated.
#pragma once

#include "model/entry.h"

// True when slots[0 .. count-1] are in non-decreasing startTime.
bool InStartOrder(Entry* const* slots, int count);

// Merges the ordered runs left and right into out (which overlaps neither);
// on equal start times the left run's entry goes first.
void MergeByStart(Entry* const* left, int nl, Entry* const* right, int nr, Entry** out);

// Sorts slots[0 .. count-1] stably by startTime, using scratch[0 .. count-1]
// as the merge buffer.
void SortByStart(Entry** slots, int count, Entry** scratch);
