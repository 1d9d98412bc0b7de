// korvane-cli expect: the expected result of each entry of a scenario.
#pragma once

#include "cli/cli_options.h"
#include "model/expected_results.h"

// Returns the exit status; ExitUsage after the wrong usage's lines.
int RunExpectCommand(const CommandLine& c);

// Reads INPUT (c.files[0]) and analyses its expected results: a playback
// file as read, for the chassis given or else those the list needs; an
// entry file for the chassis given (default 1) once convert's check lets it
// through. Times are those of the playback file that render plays. False
// after a message.
bool LoadAndAnalyse(const CommandLine& c, ExpectedResults* results);
