// Moving an entry in time and re-positioning it in the ordered table.
#pragma once

// Sets the start time of the entry in slot (0-based) to t, held to the time
// limits and grid, moves it among its neighbours into start-time order and
// analyses the table. A slot outside the live entries does nothing.
void MoveEntry(int slot, double t);
