// korvane-cli render: software playback of a scenario to I/Q samples.
#pragma once

// Runs "korvane-cli render [options] INPUT OUTPUT" (argv[1] is "render").
// Returns the exit status: 0 done, 1 a message was shown, 2 wrong usage
// (the caller prints the usage).
int RunRenderCommand(int argc, char** argv);
