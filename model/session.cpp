// The entry store's memory and the engine's one Session.
#include "model/session.h"

// Defined before Korvane, whose table pointers are set from it.
static EntryMemory EntryMemoryPages;

EntryMemory& StoreMemory() {
    return EntryMemoryPages;
}

Session Korvane;
