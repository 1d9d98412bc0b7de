// Scheduling the table onto the channels of the chassis and writing the
// trigger lines, or a dry run that only tells whether the table fits.
#pragma once

#include <cstdio>

// With a stream: writes the file; 0 when written, 1 when a line could not be
// written well formed or a write failed. Without a stream (dry run): 0 when the
// table fits the chassis count, 1 when it does not.
int WritePlaybackSchedule(FILE* stream, int chassis);
void EmitChannelFields(FILE* stream, int channels);
