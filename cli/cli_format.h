// The option values several commands share: the kinds of file --format
// names, for an output whose name tells none (standard output) or tells
// another, and the --chassis count.
#pragma once

#include "files/entry_file_kind.h"

// The kind a --format name stands for ("fse", "pbf", "json"); false for any
// other, or for no name.
bool FindOutputFormat(const char* name, EntryFileKind* kind);

// A chassis count: one digit, 1 to 3; false for anything else or no text.
bool ParseChassisCount(const char* text, int* chassis);
