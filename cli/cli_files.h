// Reading and writing entry files as the Open (with Replace) and Save
// commands do, without their dialogs.
#pragma once

#include "files/entry_file_kind.h"

// The kind a name on the command line stands for: as in the GUI, and a
// name ending in .json (any case) is a JSON entry file.
EntryFileKind CliFileKindOf(const char* path);

// Reads path into the table, sorts and analyses it. False, after its
// message, when the file could not be opened or its version word is wrong;
// messages of the readers leave what was read in the table.
bool LoadEntryFile(const char* path);

// Writes the table to path ("-": standard output) as the kind given, through
// the safe write, so that an existing file is replaced only by a complete
// write. False after a message (nothing to save, too few chassis, cannot
// create, write error); a regular file at path is then untouched.
bool SaveEntryFileAs(const char* path, EntryFileKind kind);

// Makes the available chassis those the list needs, as the summary header
// counts them, at most as many as a playback file holds, and analyses the
// table again for that count; returns it.
int TakeChassisTheListNeeds();
