// The table of --format names: one row per kind of file a command writes.
#include "cli/cli_format.h"

#include <cstring>

struct OutputFormat {
    const char* name; // as given after --format
    EntryFileKind kind;
};

static const OutputFormat OutputFormats[] = {
    {"fse", BinaryEntryFile},
    {"pbf", PlaybackFile},
};

bool FindOutputFormat(const char* name, EntryFileKind* kind) {
    for (const OutputFormat& f : OutputFormats) {
        if (std::strcmp(f.name, name) == 0) {
            *kind = f.kind;
            return true;
        }
    }
    return false;
}
