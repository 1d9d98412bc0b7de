// The create command of korvane-cli: a scenario built from a script.
#pragma once

// Runs "korvane-cli create ..." (argv[1] is "create"); returns the exit
// status, 2 for wrong usage (the caller prints the usage).
int RunCreateCommand(int argc, char** argv);
