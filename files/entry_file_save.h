// Saving the table as an entry file: the chassis check a playback file must
// pass, and the write through a temporary beside the target.
#pragma once

struct Window;

enum SaveOutcome {
    Saved,       // the target now holds the table
    NotCreated,  // the temporary could not be created; nothing was written
    WriteFailed, // a write failed; the target is as it was
};

// True (after showing "%d Chassis Available\n%d Chassis Required") when the
// list needs more chassis than are available.
bool ChassisCheckRefuses(Window* owner);

// Writes the table to path as a binary entry file, or as a playback file for
// the available chassis.
SaveOutcome SaveTableAs(const char* path, bool binary);
