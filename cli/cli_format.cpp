// The table of --format names, one row per kind of entry file a command
// writes, and the table of the extensions that name sample formats.
#include "cli/cli_format.h"

#include "cli/cli_files.h"

#include <strings.h>

#include <cstring>

namespace {
struct OutputFormat {
    const char* name; // as given after --format
    EntryFileKind kind;
};
} // namespace

static const OutputFormat OutputFormats[] = {
    {"fse", BinaryEntryFile},
    {"pbf", PlaybackFile},
    {"json", JsonEntryFile},
};

bool FindOutputFormat(const char* name, EntryFileKind* kind) {
    if (name == nullptr)
        return false;
    for (const OutputFormat& f : OutputFormats) {
        if (std::strcmp(f.name, name) == 0) {
            *kind = f.kind;
            return true;
        }
    }
    return false;
}

EntryFileKind OutputKind(const CommandLine& c, const char* path) {
    EntryFileKind kind = FileKindWithJson(path);
    if (c.set[FormatOption])
        FindOutputFormat(c.word[FormatOption], &kind);
    return kind;
}

namespace {
struct SampleExtension {
    const char* name; // after the file name's last ".", in any case
    SampleFormat format;
};
} // namespace

// Ours, and the names other SDR tools give the same bytes.
static const SampleExtension SampleExtensions[] = {
    {"uc8", Uc8}, {"cu8", Uc8}, {"sc8", Sc8}, {"cs8", Sc8}, {"sc16", Sc16}, {"cs16", Sc16},
};

// Extensions that promise what render does not write: other sample formats,
// sound, pictures and the entry files.
static const char* const ForeignSampleExtensions[] = {
    "cu16", "cs32", "cf32", "fc32", "cf64", "wav", "svg", "png", "fse", "pbf", "json",
};

OutputName SampleFormatOfName(const char* path, SampleFormat* format) {
    const char* extension = NameExtension(path);
    for (const SampleExtension& e : SampleExtensions) {
        if (strcasecmp(e.name, extension) == 0) {
            *format = e.format;
            return FormatNamed;
        }
    }
    for (const char* foreign : ForeignSampleExtensions)
        if (strcasecmp(foreign, extension) == 0)
            return ForeignName;
    return PlainName;
}

bool IsPictureName(const char* path) {
    const char* extension = NameExtension(path);
    return extension[0] == '\0' || strcasecmp(extension, "svg") == 0;
}
