// The JSON entry file: {"format": "korvane-entries", "version": 1,
// "entries": [...]} with every entry in the form of json_entry_fields, one
// line per record field, so that a diff of two scenarios shows what changed.
// A kind of entry file of the command line only.
#pragma once

#include <cstdio>

struct Window;

// Writes the table; false as soon as a write fails.
bool WriteJsonEntries(FILE* stream);

// Reads the entries of the file from the stream, each through the intake of
// every loaded entry with the time offset added. A syntax error, a bad value
// or a full table stops the reading after its message; the entries before
// stay.
void ReadJsonEntries(Window* owner, FILE* stream, double timeOffset);
