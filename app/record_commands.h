// The Edit menu's record commands: go to a record by number, delete records
// by number, and the Multiple Delete dialog.
#pragma once

struct Window;

// Selects the record typed (0 or nothing: the template); 1 after OK, 0 after Cancel.
int GoToRecord(Window* owner);
// Deletes records first..last (1-based, inclusive); 0 when the range is outside the list.
int DeleteRecords(int first, int last);
// Asks for a range and deletes it; 1 after OK, 0 after Cancel.
int MultipleDelete(Window* owner);
