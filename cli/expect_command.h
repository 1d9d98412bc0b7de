// korvane-cli expect: the expected result of each entry of a scenario.
#pragma once

// argv[1] is "expect". Returns the exit status; ExitUsage without a word on
// wrong usage.
int RunExpectCommand(int argc, char** argv);
