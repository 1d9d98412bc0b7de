// Running korvane-cli (or another program of the build) as a process from
// the CLI tests: its exit status and what it wrote on each stream.
#pragma once

#include "tests/support/scratch_files.h"

#include <sys/wait.h>

#include <cstdlib>
#include <string>

struct CliRun {
    int status;
    std::string out, err;
};

// s quoted for the shell, whatever it holds.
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

// Runs program with args (shell words); its streams go to folder/stdout and
// folder/stderr.
inline CliRun RunProgram(const std::string& program, const std::string& args,
                         const std::string& folder) {
    std::string out = folder + "/stdout", err = folder + "/stderr";
    int status =
        ShellStatus(Quoted(program) + " " + args + " >" + Quoted(out) + " 2>" + Quoted(err));
    CliRun r = {status, ReadWholeFile(out), ReadWholeFile(err)};
    return r;
}
