// One option grammar for every command: the same odd values of an option get
// the same answer from every command that takes it, either accepted or
// refused with the option, the value and what it expects, then one line
// pointing to the command's --help. The commands and their options are read
// from --help, so a new command meets the same values.
#include "tests/cli/cli_fixture.h"
#include "tests/cli/usage_text.h"

#include <map>

namespace {

struct OddValue {
    std::string option, value;
    std::string refusal; // the first line of standard error after "korvane-cli: "; "" accepted
};

const std::string Chassis = ": expected a whole number of chassis from 1 to 3";
const std::string Seed = ": expected a whole number from 0 to 4294967295";

const OddValue OddValues[] = {
    {"--chassis", "2", ""},
    {"--chassis", "2.0", ""},
    {"--chassis", "3e0", ""},
    {"--chassis", "+2", ""},
    {"--chassis", "20E-1", ""},
    {"--chassis", " 2", "--chassis ' 2'" + Chassis},
    {"--chassis", "2 ", "--chassis '2 '" + Chassis},
    {"--chassis", "0x2", "--chassis 0x2" + Chassis},
    {"--chassis", "1e3", "--chassis 1e3" + Chassis},
    {"--chassis", "1.5", "--chassis 1.5" + Chassis},
    {"--chassis", "0", "--chassis 0" + Chassis},
    {"--chassis", "-2", "--chassis -2" + Chassis},
    {"--chassis", "", "--chassis ''" + Chassis},
    {"--chassis", "two", "--chassis two" + Chassis},
    {"--chassis", "inf", "--chassis inf" + Chassis},
    {"--chassis", "nan", "--chassis nan" + Chassis},
    {"--chassis", "2.", ""},
    {"--chassis", ".", "--chassis ." + Chassis},
    {"--seed", "1e3", ""},
    {"--seed", "2.0", ""},
    {"--seed", "4294967295", ""},
    {"--seed", "0", ""},
    {"--seed", " 2", "--seed ' 2'" + Seed},
    {"--seed", "0x2", "--seed 0x2" + Seed},
    {"--seed", "1.5", "--seed 1.5" + Seed},
    {"--seed", "4294967296", "--seed 4294967296" + Seed},
    {"--seed", "-1", "--seed -1" + Seed},
    {"--seed", "1e400", "--seed 1e400" + Seed},
    {"--width", "1e3", ""},
    {"--width", "0x200", "--width 0x200: expected a whole number of pixels from 400 to 100000"},
    {"--rate", "10e6", ""},
    {"--rate", " 2e6", "--rate ' 2e6': expected 1000 to 100000000 samples per second"},
    {"--rate", "0", "--rate 0: expected 1000 to 100000000 samples per second"},
    {"--lead", "-1", "--lead -1: expected 0 to 6000000000 us"},
};

// The file arguments each command is given; a command missing here fails the
// test until it has its row.
const std::map<std::string, std::string> FilesOf = {
    {"convert", "in.fse out.fse"},
    {"info", "in.fse"},
    {"check", "in.fse"},
    {"list", "in.fse"},
    {"plot", "in.pbf out.svg"},
    {"render", "in.pbf out.uc8"},
    {"create", "script.json out.fse"},
    {"expect", "in.pbf out.csv"},
    {"verify", "in.pbf capture.uc8"},
};

// Runs korvane-cli in folder with the arguments.
CliRun RunIn(const std::string& folder, const std::string& args) {
    std::string f = Quoted(folder);
    int status =
        ShellStatus("cd " + f + " && " + Quoted(KORVANE_CLI) + " " + args + " >stdout 2>stderr");
    return {status, ReadWholeFile(folder + "/stdout"), ReadWholeFile(folder + "/stderr")};
}

} // namespace

TEST_F(Cli, EveryCommandAnswersAnOddValueAlike) {
    int status;
    OptionSets commands = UsageOptions(CliOutputOf("--help", &status));
    ASSERT_EQ(status, 0);
    ASSERT_FALSE(commands.empty());
    ShellStatus("cd " + Quoted(scratch.path) + " && cp " + Quoted(Examples + "/scenario.fse") +
                " in.fse && cp " + Quoted(Examples + "/scenario.pbf") + " in.pbf && cp " +
                Quoted(Examples + "/scenario-script.json") + " script.json");
    for (const auto& [command, options] : commands)
        EXPECT_EQ(FilesOf.count(command), 1u) << "no files for " << command << " in FilesOf";
    for (const OddValue& v : OddValues) {
        int takers = 0;
        for (const auto& [command, options] : commands) {
            if (options.count(v.option) == 0 || FilesOf.count(command) == 0)
                continue;
            takers++;
            std::string args =
                command + " " + v.option + " " + Quoted(v.value) + " " + FilesOf.at(command);
            CliRun r = RunIn(scratch.path, args);
            SCOPED_TRACE(args);
            if (v.refusal.empty()) {
                EXPECT_NE(r.status, 2);
                EXPECT_EQ(r.err.find("usage:"), std::string::npos) << r.err;
                continue;
            }
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            std::vector<std::string> lines = Lines(r.err);
            ASSERT_EQ(lines.size(), 2u) << r.err;
            EXPECT_EQ(lines[0], "korvane-cli: " + v.refusal);
            EXPECT_EQ(lines[1].rfind("usage: korvane-cli " + command + " [OPTION]... ", 0), 0u);
            EXPECT_EQ(lines[1].substr(lines[1].find(';')),
                      "; see korvane-cli " + command + " --help");
        }
        EXPECT_GT(takers, 0) << v.option << " is an option of no command";
    }
}
