// The table of --format names, one row per kind of entry file a command writes.
#include "cli/cli_format.h"

#include "cli/cli_files.h"

#include <cstring>

struct OutputFormat {
    const char* name; // as given after --format
    EntryFileKind kind;
};

static const OutputFormat OutputFormats[] = {
    {"fse", BinaryEntryFile},
    {"pbf", PlaybackFile},
    {"json", JsonEntryFile},
};

bool FindOutputFormat(const char* name, EntryFileKind* kind) {
    if (name == nullptr)
        return false;
    for (const OutputFormat& f : OutputFormats) {
        if (std::strcmp(f.name, name) == 0) {
            *kind = f.kind;
            return true;
        }
    }
    return false;
}

EntryFileKind OutputKind(const CommandLine& c, const char* path) {
    EntryFileKind kind = CliFileKindOf(path);
    if (c.set[FormatOption])
        FindOutputFormat(c.word[FormatOption], &kind);
    return kind;
}
