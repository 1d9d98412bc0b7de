// Moving an entry in time and re-positioning it in the ordered table.
#pragma once

// Sets the start time of the entry in slot (0-based) to t (already
// normalised), moves it among its neighbours and analyses the table.
void MoveEntry(int slot, double t);
