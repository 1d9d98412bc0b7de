// Where a command writes: its output file, through the safe write of Save,
// or standard output when the name given is "-"; and the one check that
// everything written to standard output arrived.
#pragma once

#include "files/safe_write.h"

#include <cstdio>

struct CliOutput {
    FILE* stream;        // where to write, once begun
    bool standardOutput; // "-" was given
    SafeWrite file;      // the write of a named output
};

// True when the name given is "-": the output goes to standard output.
bool IsStandardOutputName(const char* path);

// Opens the output; false after "Unable to create file: \n %s".
bool BeginOutput(CliOutput* out, const char* path);

// Completes the output: a replaced file is renamed into place when ok and
// every write succeeded, else discarded. False after "File Write Error", or
// for standard output "korvane-cli: write error on standard output"; nothing
// is shown when ok was false already (the caller has said why).
bool FinishOutput(CliOutput* out, bool ok);

// Discards the output after a write to it failed and shows that write
// error as FinishOutput does; returns false.
bool AbandonOutput(CliOutput* out);

// Flushes standard output; false when a write to it failed, after
// "korvane-cli: write error on standard output" (shown once per run).
bool StandardOutputWritten();
