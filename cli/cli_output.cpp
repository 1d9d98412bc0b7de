// The output file of a command, or standard output for "-", and the check
// of standard output that every command ends with.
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

// Shows the write error of standard output, once: a command may meet it
// and main checks again at the end. Returns false.
static bool ReportStandardOutputError() {
    static bool reported = false;
    if (!reported)
        Refuse("%s", "korvane-cli: write error on standard output");
    reported = true;
    return false;
}

bool StandardOutputWritten() {
    bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    return written || ReportStandardOutputError();
}

bool FinishOutput(CliOutput* out, bool ok) {
    if (out->standardOutput)
        return ok && StandardOutputWritten();
    bool written = FinishSafeWrite(&out->file, ok);
    if (ok && !written)
        return Refuse("%s", "File Write Error");
    return written;
}

bool AbandonOutput(CliOutput* out) {
    if (out->standardOutput) {
        std::fflush(stdout);
        return ReportStandardOutputError();
    }
    FinishSafeWrite(&out->file, false);
    return Refuse("%s", "File Write Error");
}
