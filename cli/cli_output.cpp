// The output file of a command, or standard output for "-", the inputs it
// must not replace, and the check of standard output that every command
// ends with.
#include "cli/cli_output.h"

#include "cli/cli_front_end.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

constexpr int MaxInputs = 2; // files a command reads

namespace {
struct InputFile {
    dev_t device;
    ino_t inode;
    const char* path; // as given
};
} // namespace

static InputFile Inputs[MaxInputs]; // the regular files read, Inputs[0 .. InputCount-1]
static int InputCount;

bool IsStandardOutputName(const char* path) {
    return std::strcmp(path, "-") == 0;
}

// The status of a named file (links followed) or, for "-", of the standard
// stream fd; false when there is none.
static bool StatusOf(const char* path, int fd, struct stat* s) {
    return IsStandardOutputName(path) ? fstat(fd, s) == 0 : stat(path, s) == 0;
}

void NoteInput(const char* path) {
    struct stat s;
    if (InputCount < MaxInputs && StatusOf(path, STDIN_FILENO, &s) && S_ISREG(s.st_mode))
        Inputs[InputCount++] = {s.st_dev, s.st_ino, path};
}

// The input that the output at path is, or nullptr. Only a regular file
// can be both: a pipe or a device read and written is no loss.
static const InputFile* InputAt(const char* path) {
    struct stat s;
    if (!StatusOf(path, STDOUT_FILENO, &s) || !S_ISREG(s.st_mode))
        return nullptr;
    for (int k = 0; k < InputCount; k++)
        if (Inputs[k].device == s.st_dev && Inputs[k].inode == s.st_ino)
            return &Inputs[k];
    return nullptr;
}

// False after the message when the output must not be written: it is an
// input, or a terminal that binary bytes would reach.
static bool MayWrite(const char* path, bool binary) {
    if (const InputFile* input = InputAt(path))
        return Refuse("the output is the same file as the input %s; nothing written", input->path);
    if (binary && IsStandardOutputName(path) && isatty(STDOUT_FILENO))
        return Refuse("%s", "binary output to a terminal; redirect it to a file or pipe it into "
                            "a program");
    return true;
}

bool BeginOutput(CliOutput* out, const char* path, bool binary) {
    out->standardOutput = IsStandardOutputName(path);
    MessagesAbout(out->standardOutput ? "standard output" : path);
    if (!MayWrite(path, binary))
        return false;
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
    if (!reported) {
        MessagesAbout(nullptr);
        Refuse("%s", "write error on standard output");
    }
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
