// The Open and Save commands. The format follows the extension: "fse" in any
// case is the binary entry file, anything else a playback file. A save goes
// to a temporary beside the target, renamed over it only once everything was
// written, so a failed save never damages the file it was meant to replace.
#include "app/file_commands.h"

#include "app/shared_dialogs.h"
#include "files/entry_file_kind.h"
#include "files/entry_file_open.h"
#include "files/entry_file_save.h"
#include "model/entry_table.h"
#include "model/front_end.h"
#include "model/session.h"
#include "resources/file_name.h"

#include <cstdio>
#include <cstring>

FileDialogRecord FileDialogState;

namespace {

constexpr unsigned OpenFlags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
constexpr unsigned SaveFlags =
    OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NONETWORKBUTTON | OFN_EXPLORER | OFN_LONGNAMES;
constexpr char OpenFilters[] = "All Playback, FSE\0*.pbf;*.fse\0All\0*.*\0";
constexpr char SaveFilters[] = "Playback\0*.pbf\0Binary\0*.fse\0";
constexpr int RecordSize = 76;

// The text between one leading double quote and the next one.
void StripQuotes(const char* given, const char** start, int* length) {
    const char* p = given[0] == '"' ? given + 1 : given;
    const char* end = std::strchr(p, '"');
    *start = p;
    *length = static_cast<int>(end != nullptr ? end - p : std::strlen(p));
}

void ShowPathMessage(Window* owner, const char* format, int length, const char* path) {
    std::snprintf(Korvane.MessageText, sizeof Korvane.MessageText, format, length, path);
    ShowMessage(owner);
}

void ResetWhenUnknown() {
    OpenFileName& d = FileDialogState.dialog;
    if (Korvane.FileNameKnown == 0) {
        std::memset(&FileDialogState, 0, sizeof FileDialogState);
        d.lStructSize = RecordSize;
        d.nFilterIndex = 1;
    } else if (d.nFileOffset > 1 && d.nFileOffset < PathBufferSize) {
        std::memcpy(FileDialogState.initialDir, FileDialogState.path, PathBufferSize);
        FileDialogState.initialDir[d.nFileOffset - 1] = '\0';
    } else {
        FileDialogState.initialDir[0] = '\0';
    }
}

// The questions before File > Open replaces or extends the list. 0 when the
// user cancelled; otherwise *replace says what to do.
int AskHowToOpen(Window* owner, bool* replace) {
    *replace = true;
    if (Korvane.EntryCount == 0)
        return 1;
    int r = AskReplaceAppend(owner);
    if (r == 1) {
        *replace = false;
        return 1;
    }
    if (r == 0)
        return SettleUnsavedChanges(owner);
    return 0;
}

// Gives a name without extension the filter's extension; false when the name
// would no longer fit the path buffer.
bool AppendFilterExtension(EntryFileKind* kind) {
    OpenFileName& d = FileDialogState.dialog;
    int length = static_cast<int>(std::strlen(FileDialogState.path));
    if (length + 4 >= PathBufferSize)
        return false;
    d.nFileExtension = length + 1;
    std::strcat(FileDialogState.path, d.nFilterIndex == 1 ? ".pbf" : ".fse");
    *kind = d.nFilterIndex == 1 ? PlaybackFile : BinaryEntryFile;
    return true;
}

// Writes the list through a temporary. ModifiedFlag is cleared only once the
// target holds the whole file; a failed write leaves the list unsaved, and a
// file that cannot be created leaves the flag as it was.
void WriteEntryFile(Window* owner, EntryFileKind kind) {
    SaveOutcome outcome = SaveTableAs(FileDialogState.path, kind);
    if (outcome == NotCreated) {
        ShowPathMessage(owner, "Unable to create file: \n %.*s", PathBufferSize,
                        FileDialogState.path);
        return;
    }
    Korvane.FileNameKnown = 1;
    Korvane.ModifiedFlag = outcome == Saved ? 0 : 1;
    if (outcome == WriteFailed) {
        std::snprintf(Korvane.MessageText, sizeof Korvane.MessageText, "File Write Error");
        ShowMessage(owner);
    }
}

} // namespace

int PrepareFileDialog(Window* owner, bool save, const char* path) {
    ResetWhenUnknown();
    OpenFileName& d = FileDialogState.dialog;
    d.hwndOwner = owner;
    d.lpstrFile = FileDialogState.path;
    d.nMaxFile = PathBufferSize;
    d.lpstrFileTitle = FileDialogState.title;
    d.nMaxFileTitle = PathBufferSize;
    d.lpstrInitialDir = FileDialogState.initialDir;
    if (save) {
        d.lpstrFilter = SaveFilters;
        // Propose the last name without its extension; the filter chosen decides it.
        if (Korvane.FileNameKnown == 1 && d.nFileExtension > 1 &&
            d.nFileExtension < PathBufferSize) {
            FileDialogState.path[d.nFileExtension - 1] = '\0';
            d.nFileExtension = 0;
        }
        d.Flags = SaveFlags;
        return 1;
    }
    FileDialogState.path[0] = '\0';
    d.lpstrFilter = OpenFilters;
    d.nFilterIndex = 1;
    d.Flags = OpenFlags;
    if (path == nullptr)
        return 1;
    const char* start;
    int length;
    StripQuotes(path, &start, &length);
    if (length >= PathBufferSize)
        return 0; // never open a cut-down name by mistake
    std::memcpy(FileDialogState.path, start, length);
    FileDialogState.path[length] = '\0';
    // Where the file name and extension begin, as the file dialogs report them.
    FileNameStart name = LocateFileName(FileDialogState.path);
    d.nFileOffset = name.fileName;
    d.nFileExtension = name.extension;
    return 1;
}

int OpenEntryFile(Window* owner, const char* path) {
    bool replace = true;
    if (path == nullptr) {
        // The questions come first: answering Yes runs a save, which uses
        // the same dialog record.
        if (AskHowToOpen(owner, &replace) == 0)
            return 0;
        PrepareFileDialog(owner, false, nullptr);
        if (!GetOpenFileName(&FileDialogState.dialog))
            return 0;
    } else if (PrepareFileDialog(owner, false, path) == 0) {
        const char* start;
        int length;
        StripQuotes(path, &start, &length);
        ShowPathMessage(owner, "Unable to open file: \n %.*s", length, start);
        return 0;
    }
    OpenFileName& d = FileDialogState.dialog;
    bool binary = IsBinaryExtension(FileDialogState.path + d.nFileExtension);
    d.nFilterIndex = binary ? 2 : 1; // the next Save proposes the same kind
    Korvane.FileNameKnown = 1;
    OpenOutcome outcome = ReadEntryFileAt(owner, FileDialogState.path,
                                          binary ? BinaryEntryFile : PlaybackFile, replace);
    if (outcome == NotOpened)
        return 0;
    if (outcome == EntriesRead)
        Korvane.ModifiedFlag = replace ? 0 : 1;
    return 1;
}

void SaveEntryFile(Window* owner) {
    if (EmptyListRefuses(owner))
        return;
    PrepareFileDialog(owner, true, nullptr);
    if (!GetSaveFileName(&FileDialogState.dialog))
        return;
    OpenFileName& d = FileDialogState.dialog;
    EntryFileKind kind = PlaybackFile;
    if (d.nFileExtension != 0) {
        kind = IsBinaryExtension(FileDialogState.path + d.nFileExtension) ? BinaryEntryFile
                                                                          : PlaybackFile;
    } else if (!AppendFilterExtension(&kind)) {
        ShowPathMessage(owner, "Unable to create file: \n %.*s", PathBufferSize,
                        FileDialogState.path);
        return;
    }
    if (kind == PlaybackFile && ChassisCheckRefuses(owner))
        return;
    WriteEntryFile(owner, kind);
}
