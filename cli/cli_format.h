// The kinds of file --format names, for an output whose name tells none
// (standard output) or tells another.
#pragma once

#include "files/entry_file_kind.h"

// The kind a --format name stands for ("fse", "pbf"); false for any other.
bool FindOutputFormat(const char* name, EntryFileKind* kind);
