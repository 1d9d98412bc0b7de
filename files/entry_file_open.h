// Reading an entry file into the list, as File > Open does after its
// questions and dialog: the counterpart of saving in entry_file_save.
#pragma once

#include "files/entry_file_kind.h"

#include <cstdio>

struct Window;

enum OpenOutcome {
    NotOpened,     // no file to open, or a folder ("Unable to open file: \n %s" shown)
    HeaderRefused, // a binary file's version word was unreadable or wrong (its message shown)
    EntriesRead,   // the reader ran; its own messages may have stopped it early
};

// Reads path as the kind given: with replace the list is emptied first (the
// selection dropped, the template edited), otherwise the entries are appended
// one spacing after the last one. Unless the file could not be opened, the
// table is sorted and analysed afterwards, whatever the reader found.
OpenOutcome ReadEntryFileAt(Window* owner, const char* path, EntryFileKind kind, bool replace);

// The same from a stream already open at its start (binary mode); path only
// names it in messages.
OpenOutcome ReadEntryStream(Window* owner, FILE* stream, const char* path, EntryFileKind kind,
                            bool replace);
