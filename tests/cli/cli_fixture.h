// Running korvane-cli (or another program of the build) as a process: its
// exit status and what it printed on each stream, and the fixture of the
// command-line suites with a scratch folder and the bundled examples.
#pragma once

#include "tests/support/scratch_files.h"

#include <sys/wait.h>

#include <cstdlib>
#include <string>

inline const std::string Examples = KORVANE_EXAMPLES; // the bundled example scenarios

struct CliRun {
    int status;
    std::string out, err;
};

// s in single quotes for the shell.
inline std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The exit status of a shell command, or -1 when it did not exit.
inline int ShellStatus(const std::string& command) {
    int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Runs program with the arguments (already quoted where needed); its
// standard output and error go through files in folder.
inline CliRun RunProgram(const std::string& program, const std::string& args,
                         const std::string& folder) {
    std::string out = folder + "/stdout", err = folder + "/stderr";
    int status =
        ShellStatus(Quoted(program) + " " + args + " >" + Quoted(out) + " 2>" + Quoted(err));
    CliRun r = {status, ReadWholeFile(out), ReadWholeFile(err)};
    return r;
}

class Cli : public testing::Test {
  protected:
    ScratchFolder scratch;
    std::string Path(const std::string& name) const { return scratch.path + "/" + name; }
    CliRun Run(const std::string& args) const {
        return RunProgram(KORVANE_CLI, args, scratch.path);
    }
};
