// Saving the table as an entry file.
#include "files/entry_file_save.h"

#include "files/binary_file.h"
#include "files/entry_file_open.h"
#include "files/json_entry_file.h"
#include "files/playback_writer.h"
#include "files/safe_write.h"
#include "model/entry_table.h"
#include "model/front_end.h"
#include "model/refuse.h"
#include "model/timeline.h"

#include <cstdio>

// Checks whether the list can be saved, and writes the entry table in one of three formats.
// SaveTableAs and ScheduleAsPlayback both write through WriteTableTo, the first into a safe write,
// the second into a temporary file that is read back over the list. Neither runs the two refusal
// checks itself.
bool EmptyListRefuses(Window* owner) {
    if (Korvane.EntryCount > 0)
        return false;
    std::snprintf(Korvane.MessageText, sizeof Korvane.MessageText, "There is no data to save");
    ShowMessage(owner);
    return true;
}

bool ChassisCheckRefuses(Window* owner) {
    // The figure is computed here, never taken from what was last painted.
    int needed = ComputeChassisNeeded();
    if (needed <= Korvane.ChassisAvailable)
        return false;
    std::snprintf(Korvane.MessageText, sizeof Korvane.MessageText,
                  "%d Chassis Available\n%d Chassis Required", Korvane.ChassisAvailable, needed);
    ShowMessage(owner);
    return true;
}

bool WriteTableTo(FILE* stream, EntryFileKind kind) {
    if (kind == BinaryEntryFile)
        return WriteBinaryEntries(stream);
    if (kind == JsonEntryFile)
        return WriteJsonEntries(stream);
    return WritePlaybackSchedule(stream, Korvane.ChassisAvailable) == 0;
}

bool ScheduleAsPlayback(Window* owner) {
    FILE* schedule = std::tmpfile();
    if (schedule == nullptr)
        return RefuseTo(owner, "%s", "no temporary file for the schedule");
    // Taken before the read back, which empties the list and counts it anew.
    int entries = Korvane.EntryCount;
    // The seek puts the reader at the first byte, and C requires it between writing and reading
    // one stream. If either step fails, the list is still untouched.
    bool written = WriteTableTo(schedule, PlaybackFile) && std::fseek(schedule, 0, SEEK_SET) == 0;
    if (written)
        ReadEntryStream(owner, schedule, "the schedule", PlaybackFile, true);
    std::fclose(schedule);
    if (!written)
        return RefuseTo(owner, "%s", "File Write Error");
    // The reader stops at a message; every entry it read back is one that plays.
    return Korvane.EntryCount == entries;
}

SaveOutcome SaveTableAs(const char* path, EntryFileKind kind) {
    SafeWrite w;
    if (!BeginSafeWrite(&w, path))
        return NotCreated;
    bool ok = WriteTableTo(w.stream, kind);
    // Called after a failed write too, since ok decides the outcome.
    return FinishSafeWrite(&w, ok) ? Saved : WriteFailed;
}
