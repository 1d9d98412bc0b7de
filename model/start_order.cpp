// Stable ordering of table slots by start time without allocation.
#include "model/start_order.h"

#include <cstring>

bool InStartOrder(Entry* const* slots, int count) {
    for (int i = 1; i < count; i++) {
        if (slots[i]->startTime < slots[i - 1]->startTime)
            return false;
    }
    return true;
}

void MergeByStart(Entry* const* left, int nl, Entry* const* right, int nr, Entry** out) {
    int a = 0, b = 0;
    // The right entry goes first only when it starts strictly earlier, which
    // keeps equal start times in their previous order.
    while (a < nl && b < nr)
        *out++ = right[b]->startTime < left[a]->startTime ? right[b++] : left[a++];
    while (a < nl)
        *out++ = left[a++];
    while (b < nr)
        *out++ = right[b++];
}

// Sorts slots[0 .. count-1] stably, bottom-up: runs of width 1, 2, 4, ...
// merged back and forth between the slots and the scratch space.
static void MergeSort(Entry** slots, int count, Entry** scratch) {
    Entry** from = slots;
    Entry** to = scratch;
    for (int width = 1; width < count; width *= 2) {
        for (int lo = 0; lo < count; lo += 2 * width) {
            int mid = lo + width < count ? lo + width : count;
            int hi = mid + width < count ? mid + width : count;
            MergeByStart(from + lo, mid - lo, from + mid, hi - mid, to + lo);
        }
        Entry** done = to;
        to = from;
        from = done;
    }
    if (from != slots)
        std::memcpy(slots, from, sizeof *slots * static_cast<size_t>(count));
}

void SortByStart(Entry** slots, int count, Entry** scratch) {
    // The table is mostly in order already: an append puts a file's entries
    // behind an ordered list. Only the part after the ordered front is
    // sorted, then merged with the front once (the front first on equal
    // times, as the full sort keeps them).
    int front = 1;
    while (front < count && !(slots[front]->startTime < slots[front - 1]->startTime))
        front++;
    if (front >= count)
        return;
    MergeSort(slots + front, count - front, scratch + front);
    MergeByStart(slots, front, slots + front, count - front, scratch);
    std::memcpy(slots, scratch, sizeof *slots * static_cast<size_t>(count));
}
