// Where a path's file name and its extension begin: the one rule that the
// file dialogs, the file commands and the entry file kinds share. Standard
// C++ and header only, so every layer may include it (the engine included:
// it needs nothing from the rest of resources/).
#pragma once

#include <cstring>

struct FileNameStart {
    int fileName;  // offset of the file name: after the last '/', else 0
    int extension; // offset after the file name's last '.', else 0 (none)
};

// The extension is looked for in the file name only, so a dot in a folder's
// name is not taken for one; a dot that opens the whole path starts none.
inline FileNameStart LocateFileName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    int fileName = slash != nullptr ? static_cast<int>(slash - path) + 1 : 0;
    const char* dot = std::strrchr(path + fileName, '.');
    int extension = dot != nullptr && dot > path ? static_cast<int>(dot - path) + 1 : 0;
    return {fileName, extension};
}
