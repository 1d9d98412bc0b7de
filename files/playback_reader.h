// Reading a playback file back into entries, line by line, with its checks.
#pragma once

#include <cstdio>

struct Window;

void ReadPlaybackEntries(Window* owner, FILE* stream, double timeOffset);

// The number of the line being read, from 1, or of the line the last read
// stopped at; 0 before any line. A front end may name it in a message.
int PlaybackLineNumber();
