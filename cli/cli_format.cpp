// The table of --format names, one row per kind of file a command writes,
// and the chassis count.
#include "cli/cli_format.h"
#include "model/schedule.h"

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

bool ParseChassisCount(const char* text, int* chassis) {
    if (text == nullptr || text[0] < '1' || text[0] > '0' + MaxChassis || text[1] != '\0')
        return false;
    *chassis = text[0] - '0';
    return true;
}
