// korvane-cli: the engine's file reading, checking, listing and conversion
// for scripted test rigs. Exit status 0 when done, 1 when a message was
// shown, 2 on wrong usage.
#include "cli/cli_files.h"
#include "cli/cli_front_end.h"
#include "cli/cli_print.h"
#include "cli/create_command.h"
#include "model/entry_table.h"

#include <cstdio>
#include <cstring>

static const char Usage[] =
    "usage: korvane-cli convert [--chassis N] INPUT OUTPUT\n"
    "       korvane-cli info [--chassis N] FILE\n"
    "       korvane-cli check FILE\n"
    "       korvane-cli list FILE\n"
    "       korvane-cli create [--seed N] [--chassis N] [--format fse|pbf|json]\n"
    "                          SCRIPT OUTPUT\n"
    "\n"
    "  convert  read INPUT as File > Open with Replace does and write OUTPUT as\n"
    "           File > Save does, for N chassis (1 to 3, default 1)\n"
    "  info     print the summary header lines, one per line\n"
    "  check    silent, exit status 0, when FILE reads without a message\n"
    "  list     print the entry lines as the list view shows them\n"
    "  create   build a scenario from a script of GUI steps, seeded with N (else the\n"
    "           script's seed, else the time, printed), and write OUTPUT (- for\n"
    "           standard output, in the kind --format names) as File > Save does\n"
    "\n"
    "A name ending in .fse (any case) is a binary entry file, .json a JSON entry\n"
    "file, any other a playback file.\n"
    "Exit status: 0 done, 1 a message was shown (on standard error), 2 wrong usage.\n";

constexpr int ExitDone = 0, ExitMessage = 1, ExitUsage = 2;
constexpr int MaxFiles = 2;

struct Command {
    const char* name;
    int files;         // file arguments it takes
    bool takesChassis; // accepts --chassis N
};

static const Command Commands[] = {
    {"convert", 2, true}, {"info", 1, true}, {"check", 1, false}, {"list", 1, false}};

struct Arguments {
    const Command* command;
    const char* files[MaxFiles];
    int chassis;
};

static const Command* FindCommand(const char* name) {
    for (const Command& c : Commands)
        if (std::strcmp(c.name, name) == 0)
            return &c;
    return nullptr;
}

// A chassis count: one digit, 1 to 3.
static bool ParseChassis(const char* text, int* chassis) {
    if (text == nullptr || text[0] < '1' || text[0] > '3' || text[1] != '\0')
        return false;
    *chassis = text[0] - '0';
    return true;
}

// Fills a from the command line; false on wrong usage.
static bool ParseArguments(int argc, char** argv, Arguments* a) {
    if (argc < 2 || (a->command = FindCommand(argv[1])) == nullptr)
        return false;
    int files = 0;
    a->chassis = 1;
    for (int i = 2; i < argc; i++) {
        if (std::strcmp(argv[i], "--chassis") == 0) {
            if (!a->command->takesChassis ||
                !ParseChassis(i + 1 < argc ? argv[++i] : nullptr, &a->chassis))
                return false;
        } else if (std::strncmp(argv[i], "--", 2) == 0 || files == a->command->files) {
            return false;
        } else {
            a->files[files++] = argv[i];
        }
    }
    return files == a->command->files;
}

static bool WantsHelp(int argc, char** argv) {
    for (int i = 1; i < argc; i++)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

static int Run(const Arguments& a) {
    const char* name = a.command->name;
    bool read = LoadEntryFile(a.files[0]);
    if (std::strcmp(name, "convert") == 0) {
        if (MessagesShown == 0)
            SaveEntryFileAs(a.files[1], CliFileKindOf(a.files[1]));
    } else if (std::strcmp(name, "info") == 0 && read) {
        PrintSummaryHeader();
    } else if (std::strcmp(name, "list") == 0) {
        PrintEntryLines();
    }
    return MessagesShown == 0 ? ExitDone : ExitMessage;
}

int main(int argc, char** argv) {
    if (WantsHelp(argc, argv)) {
        std::fputs(Usage, stdout);
        return ExitDone;
    }
    if (argc >= 2 && std::strcmp(argv[1], "create") == 0) {
        int status = RunCreateCommand(argc, argv);
        if (status == ExitUsage)
            std::fputs(Usage, stderr);
        return status;
    }
    Arguments a = {};
    if (!ParseArguments(argc, argv, &a)) {
        std::fputs(Usage, stderr);
        return ExitUsage;
    }
    InitialiseModel();
    ChassisAvailable = a.chassis;
    int status = Run(a);
    if (std::fflush(stdout) != 0)
        return ExitMessage;
    return status;
}
