// Storage of the list position and the line map, and putting them back when
// the list is emptied.
#include "app/view_state.h"

#include "model/front_end.h"

#include <cstring>

int TopIndex;
int LastShownIndex;
LineMapSlot LineMap[LineMapSlots];

void ClearLineMap() {
    std::memset(LineMap, 0, sizeof LineMap);
}

void ListCleared() {
    LastShownIndex = TopIndex = 0;
    ClearLineMap();
}
