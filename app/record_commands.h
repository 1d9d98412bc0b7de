// The Edit menu's record commands: go to a record by number, delete records
// by number, and the Multiple Delete dialog.
#pragma once

#include "model/deletion.h"

struct Window;

// Selects the record typed (0 or nothing: the template); 1 after OK, 0 after Cancel.
int GoToRecord(Window* owner);
// Asks for a range and deletes it; 1 after OK, 0 after Cancel.
int MultipleDelete(Window* owner);
