// Where a command writes: its output file, through the safe write of Save,
// or standard output when the name given is "-"; the refusal of an output
// that is one of the command's inputs or a terminal for binary bytes; and the
// one check that everything written to standard output arrived.
#pragma once

#include "files/safe_write.h"

#include <cstdio>

struct CliOutput {
    FILE* stream;        // where to write, once begun
    bool standardOutput; // "-" was given
    SafeWrite file;      // the write of a named output
};

// True when the name given is "-": standard output, or standard input as an INPUT.
bool IsStandardOutputName(const char* path);

// Remembers which file an input is ("-": standard input), so that no output
// replaces it.
void NoteInput(const char* path);

// Opens the output, after which the messages are about it. False after the
// message: "Unable to create file: \n %s"; the output is a file noted as
// input; binary is set and the output is a terminal.
bool BeginOutput(CliOutput* out, const char* path, bool binary);

// Completes the output: a replaced file is renamed into place when ok and
// every write succeeded, else discarded. False after "File Write Error", or
// for standard output "write error on standard output"; nothing is shown
// when ok was false already (the caller has said why).
bool FinishOutput(CliOutput* out, bool ok);

// Discards the output after a write to it failed and shows that write
// error as FinishOutput does; returns false.
bool AbandonOutput(CliOutput* out);

// Flushes standard output; false when a write to it failed, after
// "write error on standard output" (shown once per run).
bool StandardOutputWritten();
