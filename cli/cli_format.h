// The kinds of entry file --format names, for an output whose name tells
// none (standard output) or tells another.
#pragma once

#include "cli/cli_options.h"
#include "files/entry_file_kind.h"

// The kind a --format name stands for ("fse", "pbf", "json"); false for any
// other, or for no name.
bool FindOutputFormat(const char* name, EntryFileKind* kind);

// The kind an output is written in: as --format says, else as its name says.
EntryFileKind OutputKind(const CommandLine& c, const char* path);
