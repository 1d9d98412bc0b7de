// Telling the kinds of entry file apart by their names.
#include "files/entry_file_kind.h"

#include "resources/file_name.h"

// The extension as LocateFileName finds it, or the whole path without one.
static const char* ExtensionOf(const char* path) {
    return path + LocateFileName(path).extension;
}

// True when extension is expected (lower case) in any case.
static bool ExtensionIs(const char* extension, const char* expected) {
    for (; *extension != '\0' && *expected != '\0'; extension++, expected++) {
        char c = *extension;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != *expected)
            return false;
    }
    return *extension == '\0' && *expected == '\0';
}

bool IsBinaryEntryName(const char* path) {
    return IsBinaryExtension(ExtensionOf(path));
}

bool IsBinaryExtension(const char* extension) {
    return ExtensionIs(extension, "fse");
}

bool IsJsonEntryName(const char* path) {
    return HasExtension(path, "json");
}

EntryFileKind FileKindWithJson(const char* path) {
    return IsJsonEntryName(path) ? JsonEntryFile : EntryFileKindOf(path);
}

bool HasExtension(const char* path, const char* expected) {
    return ExtensionIs(ExtensionOf(path), expected);
}

EntryFileKind EntryFileKindOf(const char* path) {
    return IsBinaryEntryName(path) ? BinaryEntryFile : PlaybackFile;
}

const char* NameExtension(const char* path) {
    int extension = LocateFileName(path).extension;
    return extension > 0 ? path + extension : "";
}
