// Telling the binary entry file from the playback file by its name.
#include "files/entry_file_kind.h"

#include "resources/file_name.h"

bool IsBinaryEntryName(const char* path) {
    return IsBinaryExtension(path + LocateFileName(path).extension);
}

bool IsBinaryExtension(const char* extension) {
    const char* expected = "fse";
    for (; *extension != '\0' && *expected != '\0'; extension++, expected++) {
        char c = *extension;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != *expected)
            return false;
    }
    return *extension == '\0' && *expected == '\0';
}

EntryFileKind EntryFileKindOf(const char* path) {
    return IsBinaryEntryName(path) ? BinaryEntryFile : PlaybackFile;
}
