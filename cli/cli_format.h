// The kinds of entry file --format names, for an output whose name tells
// none (standard output) or tells another; the sample formats and pictures
// that output names stand for.
#pragma once

#include "cli/cli_options.h"
#include "files/entry_file_kind.h"
#include "render/sample_format.h"

// The kind a --format name stands for ("fse", "pbf", "json"); false for any
// other, or for no name.
bool FindOutputFormat(const char* name, EntryFileKind* kind);

// The kind an output is written in: as --format says, else as its name says.
EntryFileKind OutputKind(const CommandLine& c, const char* path);

enum OutputName {
    PlainName,   // its extension names no format (none, .bin, .iq)
    FormatNamed, // a sample format of ours (.uc8 .cu8 .sc8 .cs8 .sc16 .cs16, any case)
    ForeignName, // a format render does not write (.cf32, .wav, .png, .fse, ...)
};

// What an output's name says of its sample format; *format is set for FormatNamed.
OutputName SampleFormatOfName(const char* path, SampleFormat* format);

// True for a name a picture may take: .svg in any case, or no extension.
bool IsPictureName(const char* path);
