// The one parser of korvane-cli's command lines: the standard getopt_long
// over the command's rows of the option table, and one grammar for numbers.
#pragma once

#include "cli/cli_options.h"

#include <cstddef>

// A number in decimal notation: an optional sign, digits with an optional
// fraction, an optional exponent ("2", "-0.5", "10e6"). Nothing else: no
// spaces, no hexadecimal, no infinity. False when text is not one.
bool ReadNumber(const char* text, double* value);

// What an option takes on the command: "a whole number of chassis from 1 to
// 3", "1000 to 100000000 samples per second", "fse, pbf or json".
void DescribeValue(const OptionRule& rule, const CommandOption& option, char* out, size_t size);

enum ParseOutcome {
    ParsedCommand, // c is filled
    HelpAsked,     // --help or -h was given
    WrongUsage,    // its message and the line pointing to --help are printed
};

// Parses the command's arguments, args[0] being the command's name: the
// options in any place among the files, "--" ending them; the values of the
// options not given taken from their defaults.
ParseOutcome ParseCommandLine(const CommandRule& command, int count, char** args, CommandLine* c);
