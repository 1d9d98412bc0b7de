// korvane-cli render: software playback of a scenario to I/Q samples.
#pragma once

#include "cli/cli_options.h"

// Runs "korvane-cli render [options] INPUT OUTPUT"; returns the exit status:
// 0 done, 1 a message was shown.
int RunRenderCommand(const CommandLine& c);
