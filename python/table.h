// A table of entries that lives in Python: the records in list order and the
// chassis it is meant for. The engine keeps one list at a time, so every call
// loads the table it needs into the engine before it runs the engine's code.
#pragma once

#include "model/entry.h"

#include <vector>

struct Table {
    std::vector<Entry> entries; // in list order, as the table held them
    int chassis;                // 1..3: the chassis a playback file is written and scheduled for
};

// The engine's list, as a table for the chassis the list needs (at most 3).
Table TakeTable();

// Puts t into the engine: its entries as the list in their order, the
// template as at start-up, chassis available as t says, the timeline analysed.
void LoadTable(const Table& t);
