// The commands over entry files alone: convert, info, check and list.
#pragma once

#include "cli/cli_options.h"

// Each returns the exit status: 0 done, 1 after a message.
int RunConvertCommand(const CommandLine& c);
int RunInfoCommand(const CommandLine& c);
int RunCheckCommand(const CommandLine& c);
int RunListCommand(const CommandLine& c);
