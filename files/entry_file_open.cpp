// Reading an entry file into the list: replace or append, the reader of the
// file's kind, then the sort and the analysis.
#include "files/entry_file_open.h"

#include "files/binary_file.h"
#include "files/json_entry_file.h"
#include "files/playback_reader.h"
#include "model/entry_table.h"
#include "model/front_end.h"
#include "model/timeline.h"

#include <cstdio>

// Empties the list, or gives the time offset of appended entries: one
// spacing after the last entry.
static double PrepareTable(bool replace) {
    if (replace) {
        SelectedRecord = 0;
        EditTarget = &EntryTemplate;
        ClearEntries();
        return 0.0;
    }
    if (EntryCount == 0)
        return 0.0;
    return EditTarget->spacing.value + EntryTable[EntryCount - 1]->startTime;
}

static OpenOutcome ReadStream(Window* owner, FILE* stream, const char* path, EntryFileKind kind,
                              bool replace) {
    if (kind == BinaryEntryFile && !CheckBinaryHeader(owner, stream, path))
        return HeaderRefused;
    double offset = PrepareTable(replace);
    if (kind == BinaryEntryFile)
        ReadBinaryEntries(owner, stream, offset);
    else if (kind == JsonEntryFile)
        ReadJsonEntries(owner, stream, offset);
    else
        ReadPlaybackEntries(owner, stream, offset);
    return EntriesRead;
}

OpenOutcome ReadEntryFileAt(Window* owner, const char* path, EntryFileKind kind, bool replace) {
    // Binary mode for both kinds: the playback reader takes CR LF itself.
    FILE* stream = std::fopen(path, "rb");
    if (stream == nullptr) {
        std::snprintf(MessageText, sizeof MessageText, "Unable to open file: \n %s", path);
        ShowMessage(owner);
        return NotOpened;
    }
    OpenOutcome outcome = ReadStream(owner, stream, path, kind, replace);
    std::fclose(stream);
    AnalyseTimeline(false);
    return outcome;
}
