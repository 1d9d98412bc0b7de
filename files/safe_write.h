// Writing a file through a temporary beside it, renamed over the target only
// when everything was written, so a failed write never damages an existing file.
#pragma once

#include <cstdio>

struct SafeWrite {
    FILE* stream;         // the temporary, open for writing in binary mode
    char temporary[1100]; // its path
    char target[1100];    // the path it replaces (for a link, the file it names)
};

// Opens the temporary; false when it cannot be created.
bool BeginSafeWrite(SafeWrite* w, const char* target);
// Flushes, closes and renames over the target when ok and every write
// succeeded; otherwise removes the temporary. True when the target was replaced.
bool FinishSafeWrite(SafeWrite* w, bool ok);
