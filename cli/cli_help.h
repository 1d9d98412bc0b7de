// The texts korvane-cli prints about itself, all from the option table: the
// usage and the commands (--help), one command's options with their meanings
// and defaults (COMMAND --help), and the two lines of a wrong usage.
#pragma once

#include "cli/cli_options.h"

#include <cstdio>

// The usage line of every command, what each does, the file kinds and the
// exit statuses.
void PrintUsage(FILE* stream);

// The command's usage line, what it does, and each of its options with its
// value, meaning and default.
void PrintCommandHelp(const CommandRule& command, FILE* stream);

// Prints "korvane-cli: " and the message on standard error, then one line
// pointing to --help (of the command, when there is one).
void ReportWrongUsage(const CommandRule* command, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
