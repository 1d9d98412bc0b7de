// A table of entries that lives in Python: the records in list order, the
// chassis it is meant for and whether it is a schedule already. The engine
// keeps one list at a time, so every call loads the table it needs into the
// engine before it runs the engine's code.
#pragma once

#include "model/entry.h"

#include <vector>

struct Table {
    std::vector<Entry> entries; // in list order, as the table held them
    int chassis;                // 1..3: the chassis a playback file is written and scheduled for
    bool scheduled;             // read from a playback file: it plays as it was read
};

// Starts the engine over from a fresh session, as at start-up; counts the
// starts, so that what was made from an earlier session knows it is gone.
void StartSession();
extern unsigned long SessionStarts;

// The engine's list, as a table for the chassis the list needs (at most 3).
Table TakeTable(bool scheduled);

// Starts a session and puts t into it: its entries as the list in their
// order, chassis available as t says (or as chassis says, without a copy
// of the table for it), the timeline analysed.
void LoadTable(const Table& t, int chassis);
void LoadTable(const Table& t);
