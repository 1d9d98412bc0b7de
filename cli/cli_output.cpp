// The output file of a command: a temporary renamed over the target, or
// standard output for "-".
#include "cli/cli_output.h"

#include "cli/cli_front_end.h"

#include <cstring>

bool IsStandardOutputName(const char* path) {
    return std::strcmp(path, "-") == 0;
}

bool BeginOutput(CliOutput* out, const char* path) {
    out->standardOutput = IsStandardOutputName(path);
    if (out->standardOutput) {
        out->stream = stdout;
        return true;
    }
    if (!BeginSafeWrite(&out->file, path))
        return Refuse("Unable to create file: \n %s", path);
    out->stream = out->file.stream;
    return true;
}

bool FinishOutput(CliOutput* out, bool ok) {
    if (out->standardOutput) {
        bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
        if (ok && !written)
            return Refuse("%s", "korvane-cli: write error on standard output");
        return ok && written;
    }
    bool written = FinishSafeWrite(&out->file, ok);
    if (ok && !written)
        return Refuse("%s", "File Write Error");
    return written;
}
