// Open with Replace and Save for the command line.
#include "cli/cli_files.h"

#include "cli/cli_front_end.h"
#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "files/entry_file_open.h"
#include "files/entry_file_save.h"
#include "model/entry_table.h"
#include "model/timeline.h"

EntryFileKind CliFileKindOf(const char* path) {
    return IsJsonEntryName(path) ? JsonEntryFile : EntryFileKindOf(path);
}

bool LoadEntryFile(const char* path) {
    return ReadEntryFileAt(nullptr, path, CliFileKindOf(path), true) == EntriesRead;
}

bool SaveEntryFileAs(const char* path, EntryFileKind kind) {
    if (Korvane.EntryCount == 0)
        return Refuse("%s", "There is no data to save");
    if (kind == PlaybackFile && ChassisCheckRefuses(nullptr))
        return false;
    CliOutput out;
    if (!BeginOutput(&out, path))
        return false;
    if (!WriteTableTo(out.stream, kind))
        return AbandonOutput(&out);
    return FinishOutput(&out, true);
}

int TakeChassisTheListNeeds() {
    int needed = ComputeChassisNeeded();
    int chassis = needed < MaxChassis ? needed : MaxChassis;
    if (chassis != Korvane.ChassisAvailable) {
        Korvane.ChassisAvailable = chassis;
        AnalyseTimeline(true);
    }
    return chassis;
}
