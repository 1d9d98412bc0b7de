// korvane-cli plot: the picture of the playback schedule of an entry file.
#pragma once

#include "cli/cli_options.h"

// Runs "plot [--chassis N] [--from US] [--to US] [--width PX] INPUT OUTPUT";
// returns the exit status: 0 written, 1 after a message.
int RunPlotCommand(const CommandLine& c);
