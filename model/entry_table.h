// The entry table's operations: model start-up, emptying the list, the
// template defaults and the air time of an entry. The table itself is part
// of the Session (model/session.h).
#pragma once

#include "model/entry.h"
#include "model/enum_tables.h"
#include "model/session.h"

// Sets the template defaults, empties the table, seeds the generator with the
// time and, last, sets AppReady.
void InitialiseModel();

// Empties the list: every record free and slot i pointing to record i, then
// tells the front end (ListCleared). Leaves the template, the selection and
// the timeline figures alone.
void ClearEntries();

// Sets the template defaults of a fresh start into e.
void SetTemplateDefaults(Entry* e);

// Air time of an entry in us: the type's airTime (64, 22, 120), width.value
// for a pulse; 0 for NoType. Inline, as a render's plan takes it of every entry.
inline double EntryDuration(const Entry* e) {
    return e->type == Pulse ? e->width.value : TypeFacts(e->type).airTime;
}

// End of the busy interval of e started at t (us): t + air time + 1 - 0.001;
// -1.001 for an entry without a type.
double BusyUntil(const Entry* e, double t);
