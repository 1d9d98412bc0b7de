// The one table of korvane-cli's commands and options. Every option has one
// rule (its value's kind and range), the same on every command that takes
// it; every command lists the options it takes with their meaning and
// default. The parser, the usage text, --help, COMMAND --help and the
// messages of wrong usage all read these tables, and the man page is tested
// against them. A new option is a row of OptionRules (and its OptionId); a new
// command is a row of Commands with its list of options.
#pragma once

#include "model/schedule.h" // MaxChassis

enum OptionId {
    ChassisOption,
    FormatOption,
    RateOption,
    FullScaleOption,
    NoiseOption,
    SeedOption,
    LeadOption,
    FromOption,
    ToOption,
    WidthOption,
    ThreadsOption,
    ReportOption,
    OptionCount
};

enum ValueKind {
    WholeValue, // a whole number in decimal notation (2, 2.0, 3e0), within the range
    RealValue,  // a number in decimal notation, within the range
    WordValue,  // one of the words the command lists for the option
    FileValue,  // a file name: any text but the empty one
};

struct OptionRule {
    const char* name;      // as given, after "--"
    const char* valueName; // what the usage calls its value (N, HZ, US)
    ValueKind kind;
    double low, high; // range of a number, both ends included
    const char* unit; // what a number counts, after its range ("samples per second"); "" for none
};

// Indexed by OptionId.
extern const OptionRule OptionRules[OptionCount];

struct CommandOption {
    OptionId id;
    const char* meaning;      // what the option does for this command, for COMMAND --help
    const char* defaultValue; // taken as if given when it is not; nullptr: none
    const char* defaultNote;  // the default in words where no value stands for it; or nullptr
    const char* words;        // the words a WordValue takes here, "|" between them; or nullptr
};

constexpr int MaxFiles = 2; // file arguments of a command

struct CommandLine;

struct CommandRule {
    const char* name;
    const char* files[MaxFiles]; // what the usage calls its file arguments; nullptr past the last
    const char* summary;         // what it does, for --help and COMMAND --help
    int (*run)(const CommandLine& c); // returns the exit status
    const CommandOption* options;
    int optionCount;
};

extern const CommandRule Commands[];
extern const int CommandCount;

// A command line as the parser understood it.
struct CommandLine {
    const CommandRule* command;
    const char* files[MaxFiles];   // the file arguments, in order
    bool given[OptionCount];       // given on the command line
    bool set[OptionCount];         // given, or set by the command's default value
    double number[OptionCount];    // the value of a set number option
    const char* word[OptionCount]; // the value of a set word option
};

// The command named so; nullptr for none.
const CommandRule* FindCommand(const char* name);

// The number of file arguments the command takes.
int FileCount(const CommandRule& command);
