// Open with Replace and Save for the command line.
#include "cli/cli_files.h"

#include "files/binary_file.h"
#include "files/entry_file_kind.h"
#include "files/entry_file_save.h"
#include "files/playback_reader.h"
#include "model/entry_table.h"
#include "model/front_end.h"
#include "model/timeline.h"

#include <cstdio>

static bool Refuse(const char* format, const char* path) {
    std::snprintf(MessageText, sizeof MessageText, format, path);
    ShowMessage(nullptr);
    return false;
}

bool LoadEntryFile(const char* path) {
    bool binary = IsBinaryEntryName(path);
    FILE* stream = std::fopen(path, "rb");
    if (stream == nullptr)
        return Refuse("Unable to open file: \n %s", path);
    bool read = !binary || CheckBinaryHeader(nullptr, stream, path);
    if (read) {
        SelectedRecord = 0;
        EditTarget = &EntryTemplate;
        ClearEntries();
        if (binary)
            ReadBinaryEntries(nullptr, stream, 0.0);
        else
            ReadPlaybackEntries(nullptr, stream, 0.0);
    }
    std::fclose(stream);
    AnalyseTimeline(false);
    return read;
}

bool SaveEntryFileAs(const char* path) {
    if (EntryCount == 0)
        return Refuse("%s", "There is no data to save");
    bool binary = IsBinaryEntryName(path);
    if (!binary && ChassisCheckRefuses(nullptr))
        return false;
    switch (SaveTableAs(path, binary)) {
    case Saved:
        break;
    case NotCreated:
        return Refuse("Unable to create file: \n %s", path);
    case WriteFailed:
        return Refuse("%s", "File Write Error");
    }
    return true;
}
