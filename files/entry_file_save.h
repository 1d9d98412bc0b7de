// Saving the table as an entry file: the chassis check a playback file must
// pass, and the write through the safe write.
#pragma once

#include "files/entry_file_kind.h"

#include <cstdio>

struct Window;

enum SaveOutcome {
    Saved,       // the target now holds the table
    NotCreated,  // the target could not be written; nothing was written
    WriteFailed, // a write failed; a replaced file is as it was
};

// True (after showing "There is no data to save") when the list is empty:
// Save's first check, and that of everything that plays the list.
bool EmptyListRefuses(Window* owner);

// True (after showing "%d Chassis Available\n%d Chassis Required") when the
// list needs more chassis than are available.
bool ChassisCheckRefuses(Window* owner);

// Writes the whole table to an open stream as the kind given (a playback
// file for the available chassis); false when a write failed.
bool WriteTableTo(FILE* stream, EntryFileKind kind);

// Puts the table through the playback file that Save writes for the
// available chassis and reads it back, so that what plays it (a render)
// plays exactly what that file would. False after a message.
bool ScheduleAsPlayback(Window* owner);

// Writes the table to path as the kind given, through the safe write: a
// regular file by a temporary renamed over it, anything else in place.
SaveOutcome SaveTableAs(const char* path, EntryFileKind kind);
