// Reading an entry file into the list: replace or append, the reader of the
// file's kind, then the sort and the analysis.
#include "files/entry_file_open.h"

#include "files/binary_file.h"
#include "files/json_entry_file.h"
#include "files/playback_reader.h"
#include "model/entry_table.h"
#include "model/front_end.h"
#include "model/refuse.h"
#include "model/timeline.h"

#include <cstdio>
#include <filesystem>

// Empties the list, or gives the time offset of appended entries: one
// spacing after the last entry.
static double PrepareTable(bool replace) {
    if (replace) {
        Korvane.SelectedRecord = 0;
        Korvane.EditTarget = &Korvane.EntryTemplate;
        ClearEntries();
        return 0.0;
    }
    if (Korvane.EntryCount == 0)
        return 0.0;
    return Korvane.EditTarget->spacing.value +
           Korvane.EntryTable[Korvane.EntryCount - 1]->startTime;
}

static OpenOutcome ReadStream(Window* owner, FILE* stream, const char* path, EntryFileKind kind,
                              bool replace) {
    if (kind == BinaryEntryFile && !CheckBinaryHeader(owner, stream, path))
        return HeaderRefused;
    double offset = PrepareTable(replace);
    if (kind == BinaryEntryFile)
        ReadBinaryEntries(owner, stream, path, offset);
    else if (kind == JsonEntryFile)
        ReadJsonEntries(owner, stream, offset);
    else
        ReadPlaybackEntries(owner, stream, offset);
    return EntriesRead;
}

OpenOutcome ReadEntryStream(Window* owner, FILE* stream, const char* path, EntryFileKind kind,
                            bool replace) {
    OpenOutcome outcome = ReadStream(owner, stream, path, kind, replace);
    AnalyseTimeline(false);
    return outcome;
}

// Opens path for reading; nullptr for a folder, which fopen would open but
// no read could take anything from.
static FILE* OpenForReading(const char* path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return nullptr;
    // Binary mode for both kinds: the playback reader takes CR LF itself.
    return std::fopen(path, "rb");
}

OpenOutcome ReadEntryFileAt(Window* owner, const char* path, EntryFileKind kind, bool replace) {
    FILE* stream = OpenForReading(path);
    if (stream == nullptr) {
        RefuseTo(owner, "Unable to open file: \n %s", path);
        return NotOpened;
    }
    OpenOutcome outcome = ReadEntryStream(owner, stream, path, kind, replace);
    std::fclose(stream);
    return outcome;
}
