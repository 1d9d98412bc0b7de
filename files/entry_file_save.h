// Saving the table as an entry file: the chassis check a playback file must
// pass, and the write through a temporary beside the target.
#pragma once

#include "files/entry_file_kind.h"

#include <cstdio>

struct Window;

enum SaveOutcome {
    Saved,       // the target now holds the table
    NotCreated,  // the temporary could not be created; nothing was written
    WriteFailed, // a write failed; the target is as it was
};

// True (after showing "%d Chassis Available\n%d Chassis Required") when the
// list needs more chassis than are available.
bool ChassisCheckRefuses(Window* owner);

// Writes the whole table to an open stream as the kind given (a playback
// file for the available chassis); false when a write failed.
bool WriteTableTo(FILE* stream, EntryFileKind kind);

// Writes the table to path as the kind given, through a temporary.
SaveOutcome SaveTableAs(const char* path, EntryFileKind kind);
