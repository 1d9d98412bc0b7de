// korvane-cli plot: the picture of the playback schedule of an entry file.
#pragma once

// Runs "plot [--chassis N] [--from US] [--to US] [--width PX] INPUT OUTPUT"
// from the whole command line (argv[1] is "plot"). Returns the exit status:
// 0 written, 1 after a message, 2 on wrong usage (nothing printed; the caller
// prints the usage).
int RunPlotCommand(int argc, char** argv);
