// korvane-cli verify: a capture of complex samples checked against its scenario.
#pragma once

// Runs "korvane-cli verify [options] INPUT CAPTURE" (argv[1] is "verify").
// Returns the exit status: 0 when every clear reply was found and nothing
// unexpected received, 1 otherwise or after a message, 2 wrong usage (the
// caller prints the usage).
int RunVerifyCommand(int argc, char** argv);
