// korvane-cli run as a process from a test: its exit status and what it
// printed, in a scratch folder of the test's own.
#pragma once

#include "tests/support/scratch_files.h"

#include <sys/wait.h>

#include <string>

struct CliRun {
    int status;
    std::string out, err;
};

inline std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline CliRun RunProgram(const std::string& program, const std::string& args,
                         const std::string& folder) {
    std::string out = folder + "/stdout", err = folder + "/stderr";
    std::string command = Quoted(program) + " " + args + " >" + Quoted(out) + " 2>" + Quoted(err);
    int raw = std::system(command.c_str());
    CliRun r = {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadWholeFile(out), ReadWholeFile(err)};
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
