// Deleting a range of records from the table by their numbers.
#pragma once

// Deletes records first..last (1-based, inclusive) and analyses the table;
// 0, and nothing changed, when the range is outside the list or reversed.
// The selection stays on its number, held to the shorter list.
int DeleteRecords(int first, int last);
