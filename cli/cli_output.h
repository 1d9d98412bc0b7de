// Where a command writes its output file: through the safe write of Save, or
// to standard output when the name given is "-".
#pragma once

#include "files/safe_write.h"

#include <cstdio>

struct CliOutput {
    FILE* stream;        // where to write, once begun
    bool standardOutput; // "-" was given
    SafeWrite file;      // the temporary of a named output
};

// True when the name given is "-": the output goes to standard output.
bool IsStandardOutputName(const char* path);

// Opens the output; false after "Unable to create file: \n %s".
bool BeginOutput(CliOutput* out, const char* path);

// Completes the output: renames the temporary over the target when ok and
// every write succeeded, else discards it. False after "File Write Error", or
// for standard output "korvane-cli: write error on standard output"; nothing
// is shown when ok was false already (the caller has said why).
bool FinishOutput(CliOutput* out, bool ok);
