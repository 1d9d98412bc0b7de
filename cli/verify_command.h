// korvane-cli verify: a capture of complex samples checked against its scenario.
#pragma once

#include "cli/cli_options.h"

// Runs "korvane-cli verify [options] INPUT CAPTURE". Returns the exit status:
// 0 when every clear reply was found and nothing unexpected received, 1
// otherwise or after a message, 2 for a rate below the demodulator's.
int RunVerifyCommand(const CommandLine& c);
