// Open with Replace and Save for the command line, and the chassis check of
// Save with what the command line can add to it.
#include "cli/cli_files.h"

#include "cli/cli_front_end.h"
#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "files/entry_file_open.h"
#include "files/entry_file_save.h"
#include "model/entry_table.h"
#include "model/schedule.h"
#include "model/timeline.h"

#include <cstdio>
#include <cstring>

// Moves entries between files or standard streams and the shared table, reporting through messages
// instead of dialogs. Loading sets the name that messages carry before it reads, and takes
// standard input as a playback file because a stream has no extension to judge by. Saving passes
// its refusals before any output is begun. The chassis count the list needs drives both the
// playback refusal, with its hint, and the adjustment of the available count.
bool LoadEntryFile(const char* path) {
    NoteInput(path);
    if (!IsStandardOutputName(path)) {
        MessagesAbout(path);
        return ReadEntryFileAt(nullptr, path, FileKindWithJson(path), true) == EntriesRead;
    }
    const char* name = "standard input";
    MessagesAbout(name);
    return ReadEntryStream(nullptr, stdin, name, PlaybackFile, true) == EntriesRead;
}

// Why no count of chassis up to three can play the list: the entries on the
// air at once, else where the dry run for three breaks.
static void WhyNoChassisFits(char* out, size_t size) {
    int channels = ChannelsPerChassis * MaxChassis;
    // Too many simultaneous transmissions already settle the answer, so the dry run is skipped. A
    // count above OverlapSlotCount is reported as "more than" that limit, not as an exact figure.
    if (Korvane.WorstOverlap > channels) {
        std::snprintf(out, size,
                      "no configuration of up to %d chassis fits: %s%d transmissions are on the "
                      "air at once at entry %d, more than their %d channels",
                      MaxChassis, Korvane.WorstOverlap > OverlapSlotCount ? "more than " : "",
                      Korvane.WorstOverlap > OverlapSlotCount ? OverlapSlotCount
                                                              : Korvane.WorstOverlap,
                      Korvane.OverlapAt, channels);
        return;
    }
    ScheduleRun run;
    ScheduleLine line;
    BeginSchedule(&run, MaxChassis, true);
    // The body is empty because only the state left in run matters: its fault and faultRecord
    // describe where the schedule stopped.
    while (NextScheduleLine(&run, &line) == LineReady) {
    }
    // Each of these formats takes exactly one int, which lets the single snprintf below serve them
    // all; a new reason must keep to that.
    const char* why = run.fault == TooManyLines ? "the schedule needs more than %d trigger lines"
                      : run.fault == ZeroTriggerDelay ? "at entry %d no channel is free within the "
                                                        "microsecond of its trigger"
                                                      : "entry %d starts at a time no entry holds";
    char reason[200];
    std::snprintf(reason, sizeof reason, why,
                  run.fault == TooManyLines ? MaxCountedLines : run.faultRecord);
    std::snprintf(out, size, "no configuration of up to %d chassis fits: %s", MaxChassis, reason);
}

bool CliChassisCheckRefuses() {
    int needed = ComputeChassisNeeded();
    if (needed <= Korvane.ChassisAvailable)
        return false;
    char hint[400];
    if (needed <= MaxChassis)
        std::snprintf(hint, sizeof hint, "--chassis %d fits", needed);
    else
        WhyNoChassisFits(hint, sizeof hint);
    // The hint is queued first, because the check that follows issues the message it is added to.
    AddToNextMessage(hint);
    return ChassisCheckRefuses(nullptr);
}

bool SaveEntryFileAs(const char* path, EntryFileKind kind) {
    if (EmptyListRefuses(nullptr))
        return false;
    if (kind == PlaybackFile && CliChassisCheckRefuses())
        return false;
    CliOutput out;
    if (!BeginOutput(&out, path, kind == BinaryEntryFile))
        return false;
    if (!WriteTableTo(out.stream, kind))
        return AbandonOutput(&out);
    return FinishOutput(&out, true);
}

int TakeChassisTheListNeeds() {
    int needed = ComputeChassisNeeded();
    // A list needing more than MaxChassis still gets MaxChassis, so the returned count alone does
    // not prove that the list fits.
    int chassis = needed < MaxChassis ? needed : MaxChassis;
    // With the count unchanged, the existing analysis is kept and not repeated.
    if (chassis != Korvane.ChassisAvailable) {
        Korvane.ChassisAvailable = chassis;
        AnalyseTimeline(true);
    }
    return chassis;
}
