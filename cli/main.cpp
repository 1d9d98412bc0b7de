// korvane-cli: the engine's file reading, checking, listing, conversion,
// pictures, software playback and scripted creation for test rigs. The
// commands and their options are the table of cli_options.cpp. Exit status
// 0 when done, 1 when a message was shown, 2 on wrong usage.
#include "cli/cli_front_end.h"
#include "cli/cli_help.h"
#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "cli/cli_parse.h"
#include "cli/cli_store_pages.h"
#include "model/entry_table.h"

#include <csignal>
#include <cstdio>
#include <cstring>

static bool IsHelp(const char* arg) {
    return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0;
}

// Help goes to standard output, which must take it.
static int Helped() {
    return StandardOutputWritten() ? ExitDone : ExitMessage;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        ReportWrongUsage(nullptr, "expected a command");
        return ExitUsage;
    }
    if (IsHelp(argv[1])) {
        PrintUsage(stdout);
        return Helped();
    }
    const CommandRule* command = FindCommand(argv[1]);
    if (command == nullptr) {
        ReportWrongUsage(nullptr, "%s: not a command", argv[1]);
        return ExitUsage;
    }
    CommandLine c;
    ParseOutcome parsed = ParseCommandLine(*command, argc - 1, argv + 1, &c);
    if (parsed == HelpAsked) {
        PrintCommandHelp(*command, stdout);
        return Helped();
    }
    if (parsed == WrongUsage)
        return ExitUsage;
    // A closed pipe ends the command quietly, as it ends standard tools,
    // whatever the parent left the signal at.
    std::signal(SIGPIPE, SIG_DFL);
    AdviseStorePages();
    InitialiseModel();
    int status = command->run(c);
    return StandardOutputWritten() ? status : ExitMessage;
}
