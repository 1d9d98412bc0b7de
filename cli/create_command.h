// The create command of korvane-cli: a scenario built from a script.
#pragma once

#include "cli/cli_options.h"

// Runs "korvane-cli create ..."; returns the exit status.
int RunCreateCommand(const CommandLine& c);
