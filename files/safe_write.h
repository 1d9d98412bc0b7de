// Writing a file so that a failed write never damages an existing one: a
// regular file is written to a temporary beside it that is renamed over it
// only when everything was written; anything else is written in place. A
// signal that ends the program mid-write (SIGINT, SIGTERM, SIGHUP, SIGPIPE,
// where the program leaves them their default action) removes the temporary
// first.
#pragma once

#include <cstdio>

constexpr int SafeWritePathSize = 4096; // bytes, with the NUL: the longest path Linux takes

struct SafeWrite {
    FILE* stream;                      // open for writing in binary mode
    bool inPlace;                      // stream writes the target itself, not a temporary
    char temporary[SafeWritePathSize]; // the temporary's path, when not in place
    char target[SafeWritePathSize];    // the path written (for a link, the file it names)
};

// Opens the temporary, or the target itself for a target that is not a
// regular file (a pipe, a device), whose folder cannot hold a temporary or
// whose owner a replacement could not keep.
// False, with nothing changed, when the target could not be written: it is a
// folder, the user may not write it, or no file can be created there.
bool BeginSafeWrite(SafeWrite* w, const char* target);
// Flushes and closes; renames the temporary over the target when ok and
// every write succeeded, otherwise removes it. True when the target holds
// the whole write.
bool FinishSafeWrite(SafeWrite* w, bool ok);
