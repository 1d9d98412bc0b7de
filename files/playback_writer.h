// Scheduling the table onto the channels of the chassis and writing the
// trigger lines, or a dry run that only tells whether the table fits.
#pragma once

#include <cstdio>

// With a stream (opened in binary mode: lines end in an explicit CR LF, the
// last one without): writes the file; 0 when written, 1 when a line could
// not be written well formed (it would need a zero trigger delay), a write
// failed or the table is empty. Without a stream (dry run): 0 when the table
// fits the chassis count (1 to 6), 1 when it does not. The table must be in
// start-time order.
int WritePlaybackSchedule(FILE* stream, int chassis);
