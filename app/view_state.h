// Where the list stands in the window: the first entry shown, the last one
// the latest paint drew, and where each drawn entry landed, in pixels. The
// view's own state, which the GUI puts back when the list is cleared.
#pragma once

constexpr int LineMapSlots = 27;

struct LineMapSlot {
    int top;    // pixel y of the entry's first line
    int bottom; // pixel y just below its last line
    int record; // 1-based record number, 0 = empty slot
};

extern int TopIndex;       // 0-based index of the first entry drawn
extern int LastShownIndex; // 0-based index of the last entry drawn by the latest paint
extern LineMapSlot LineMap[LineMapSlots];

void ClearLineMap();
