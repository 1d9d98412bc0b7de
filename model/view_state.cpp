// Storage of the list position and the line map.
#include "model/view_state.h"

#include <cstring>

int TopIndex;
int LastShownIndex;
LineMapSlot LineMap[LineMapSlots];

void ClearLineMap() {
    std::memset(LineMap, 0, sizeof LineMap);
}
