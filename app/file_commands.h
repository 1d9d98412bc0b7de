// File > Open, File > Save and the open of the command-line file: the file
// dialogs, the Replace/Append and save questions, the choice of format by
// extension, and the messages of every failure.
#pragma once

#include "platform/platform.h"

constexpr int PathBufferSize = 1000; // 999 characters and the NUL

// The one file-dialog record both commands use for the whole run. The path,
// nFileOffset, nFileExtension and nFilterIndex one command leaves behind shape
// the next dialog: its folder, proposed name and proposed type.
struct FileDialogRecord {
    OpenFileName dialog;
    char path[PathBufferSize];
    char title[PathBufferSize];
    char initialDir[PathBufferSize];
};

extern FileDialogRecord FileDialogState;

// Fills FileDialogState for the next dialog; in open mode path, if not null,
// is the file to open (enclosing double quotes allowed). 0 when that path
// does not fit the path buffer.
int PrepareFileDialog(Window* owner, bool save, const char* path);

// With path null: File > Open with its questions and dialog; with a path:
// opens it replacing the list, without questions. 1 when a file was opened,
// whatever the reading achieved; 0 when cancelled or not opened.
int OpenEntryFile(Window* owner, const char* path);

// File > Save. ModifiedFlag tells the caller whether a file was written.
void SaveEntryFile(Window* owner);
