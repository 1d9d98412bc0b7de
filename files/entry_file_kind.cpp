// Telling the binary entry file from the playback file by its name.
#include "files/entry_file_kind.h"

#include <cstring>

bool IsBinaryEntryName(const char* path) {
    const char* extension = path;
    const char* dot = std::strrchr(path, '.');
    if (dot != nullptr && dot > path)
        extension = dot + 1;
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
