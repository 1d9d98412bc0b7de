// korvane-cli render: software playback of a scenario to I/Q samples.
#pragma once

#include "cli/cli_options.h"

// Runs "korvane-cli render [options] INPUT OUTPUT"; returns the exit status:
// 0 done, 1 a message was shown.
int RunRenderCommand(const CommandLine& c);
// Reads INPUT into the table as the playback file to render (an entry file
// scheduled as Save writes it for Korvane.ChassisAvailable chassis and read
// back); false after a message.
bool LoadRenderInput(const char* path);
