// Moving an entry in time and re-positioning it in the ordered table.
#pragma once

// Sets the start time of the entry in slot (0-based) to t, held to the time
// limits and grid, and moves it among its neighbours into start-time order
// (the table must be in that order), without analysing the table. A slot
// outside the live entries does nothing.
void PlaceEntry(int slot, double t);

// PlaceEntry, then the analysis of the table, as the position control does.
void MoveEntry(int slot, double t);
