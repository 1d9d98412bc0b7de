// Reading and writing entry files as the Open (with Replace) and Save
// commands do, without their dialogs.
#pragma once

#include "files/entry_file_kind.h"

// Reads path ("-": standard input, a playback file) into the table, sorts
// and analyses it; the messages from then on are about this file. False, after its
// message, when the file could not be opened or its version word is wrong;
// messages of the readers leave what was read in the table.
bool LoadEntryFile(const char* path);

// Save's chassis check: false when the list fits the available chassis;
// else true after the message, which goes on with the --chassis count that
// fits or why none up to three does.
bool CliChassisCheckRefuses();

// Writes the table to path ("-": standard output) as the kind given, through
// the safe write, so that an existing file is replaced only by a complete
// write. False after a message (nothing to save, too few chassis, cannot
// create, write error); a regular file at path is then untouched.
bool SaveEntryFileAs(const char* path, EntryFileKind kind);

// Makes the available chassis those the list needs, as the summary header
// counts them, at most as many as a playback file holds, and analyses the
// table again for that count; returns it.
int TakeChassisTheListNeeds();
