// Moving a table between Python and the engine's list.
#include "python/table.h"

#include "model/entry_table.h"
#include "model/schedule.h"
#include "model/timeline.h"

unsigned long SessionStarts;

void StartSession() {
    // The counter lies outside Korvane, so this reset leaves it alone.
    Korvane = Session{};
    InitialiseModel();
    SessionStarts++;
}

Table TakeTable(bool scheduled) {
    Table t;
    t.entries.reserve(Korvane.EntryCount);
    for (int i = 0; i < Korvane.EntryCount; i++)
        t.entries.push_back(*Korvane.EntryTable[i]);
    int needed = ComputeChassisNeeded();
    // Clamped to 1..MaxChassis: a need of 0 becomes 1, and with a maximum of 3 a need of 5 becomes
    // 3.
    t.chassis = needed < 1 ? 1 : needed > MaxChassis ? MaxChassis : needed;
    t.scheduled = scheduled;
    return t;
}

void LoadTable(const Table& t) {
    LoadTable(t, t.chassis);
}

void LoadTable(const Table& t, int chassis) {
    // This comes first because it would wipe the list; the analysis comes last, once entries and
    // chassis are in place.
    StartSession();
    int n = static_cast<int>(t.entries.size());
    for (int i = 0; i < n; i++)
        *Korvane.EntryTable[i] = t.entries[i];
    Korvane.EntryCount = n;
    Korvane.ChassisAvailable = chassis;
    AnalyseTimeline(true);
}
