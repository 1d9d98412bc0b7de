// Reading a playback file back into entries, line by line, with its checks.
#pragma once

#include <cstdio>

struct Window;

void ReadPlaybackEntries(Window* owner, FILE* stream, double timeOffset);
