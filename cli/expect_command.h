// korvane-cli expect: the expected result of each entry of a scenario.
#pragma once

#include "cli/cli_options.h"

// Returns the exit status; ExitUsage after the wrong usage's lines.
int RunExpectCommand(const CommandLine& c);
