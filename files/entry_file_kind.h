// Which kind of entry file a name stands for: "fse" after the last dot, in
// any case, is the binary entry file; every other name a playback file. The
// command line also knows the JSON entry file by "json".
#pragma once

enum EntryFileKind {
    PlaybackFile,    // text trigger lines for the playback system
    BinaryEntryFile, // the version word, then raw records
    JsonEntryFile,   // the entries as JSON text (command line only)
};

// The kind a name stands for: BinaryEntryFile when IsBinaryEntryName holds.
EntryFileKind EntryFileKindOf(const char* path);

// True for a binary entry file. The extension is where LocateFileName puts
// it (after the file name's last "."); a path without one is compared whole.
bool IsBinaryEntryName(const char* path);

// True when the text, in any case, is "fse": the comparison both the name
// rule above and the file commands (which know where the extension begins) use.
bool IsBinaryExtension(const char* extension);

// True for a name whose extension, found as for IsBinaryEntryName, is
// "json" in any case.
bool IsJsonEntryName(const char* path);

// The kind a name stands for where the JSON entry file is known too (the
// command line and the Python module): JsonEntryFile for IsJsonEntryName,
// else as EntryFileKindOf.
EntryFileKind FileKindWithJson(const char* path);

// The extension of path's file name (after its last "."), or "" when it has
// none: for the command line's names of other formats.
const char* NameExtension(const char* path);

// True for a name whose extension, found as for IsBinaryEntryName, is
// expected (given in lower case) in any case: the rule for the other kinds
// of file the command line writes by name.
bool HasExtension(const char* path, const char* expected);
