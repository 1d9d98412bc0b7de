// korvane-cli: the engine's file reading, checking, listing and conversion
// for scripted test rigs. Exit status 0 when done, 1 when a message was
// shown, 2 on wrong usage.
#include "cli/cli_files.h"
#include "cli/cli_format.h"
#include "cli/cli_front_end.h"
#include "cli/cli_output.h"
#include "cli/cli_print.h"
#include "cli/cli_store_pages.h"
#include "cli/create_command.h"
#include "cli/plot_command.h"
#include "cli/render_command.h"
#include "cli/verify_command.h"
#include "model/entry_table.h"

#include <csignal>
#include <cstdio>
#include <cstring>

static const char Usage[] =
    "usage: korvane-cli convert [--chassis N] [--format fse|pbf|json] INPUT OUTPUT\n"
    "       korvane-cli info [--chassis N] FILE\n"
    "       korvane-cli check FILE\n"
    "       korvane-cli list FILE\n"
    "       korvane-cli plot [--chassis N] [--from US] [--to US] [--width PX] INPUT OUTPUT.svg\n"
    "       korvane-cli render [--rate HZ] [--format uc8|sc8|sc16] [--full-scale DBM]\n"
    "                          [--noise DBM] [--seed N] [--lead US] [--chassis N] INPUT OUTPUT\n"
    "       korvane-cli create [--seed N] [--chassis N] [--format fse|pbf|json]\n"
    "                          SCRIPT OUTPUT\n"
    "       korvane-cli verify [--rate HZ] [--format uc8|sc8|sc16] [--full-scale DBM]\n"
    "                          [--chassis N] [--report FILE] INPUT CAPTURE\n"
    "\n"
    "  convert  read INPUT as File > Open with Replace does and write OUTPUT as\n"
    "           File > Save does, for N chassis (1 to 3, default 1); OUTPUT -\n"
    "           is standard output, and --format the kind written (default: the\n"
    "           kind OUTPUT's name stands for, pbf for -)\n"
    "  info     print the summary header lines, one per line\n"
    "  check    silent, exit status 0, when FILE reads without a message\n"
    "  list     print the entry lines as the list view shows them\n"
    "  plot     draw the playback schedule of INPUT for N chassis (default the chassis\n"
    "           the list needs, at most 3) as an SVG picture; --from and --to pick a\n"
    "           window in us from the first entry's start, --width its pixels (1200)\n"
    "  render   play INPUT in software and write its I/Q samples (I then Q) to OUTPUT,\n"
    "           \"-\" for standard output; an entry file is scheduled for N chassis first.\n"
    "           Defaults: 2400000 samples/s, uc8 (127.5 is zero), 0 dBm at full scale,\n"
    "           no noise, seed 1, 100 us of silence before time 0 and after the last\n"
    "           transmission; a warning tells how many samples were clipped\n"
    "  create   build a scenario from a script of GUI steps, seeded with N (else the\n"
    "           script's seed, else the time, printed), and write OUTPUT (- for\n"
    "           standard output, in the kind --format names) as File > Save does\n"
    "  verify   demodulate CAPTURE (I/Q samples as render writes them, - for standard\n"
    "           input; rate from 2000000) and match its replies to what INPUT sends:\n"
    "           summary lines on standard output, each row's result in --report FILE\n"
    "           (CSV, or JSON for .json); exit status 0 when every clear reply was\n"
    "           found and nothing unexpected received\n"
    "\n"
    "A name ending in .fse (any case) is a binary entry file, .json a JSON entry\n"
    "file, any other a playback file.\n"
    "Exit status: 0 done, 1 a message was shown (on standard error), 2 wrong usage.\n";

constexpr int MaxFiles = 2;

struct Command {
    const char* name;
    int files;         // file arguments it takes
    bool takesChassis; // accepts --chassis N
    bool takesFormat;  // accepts --format F (the kind of its last file)
};

static const Command Commands[] = {{"convert", 2, true, true},
                                   {"info", 1, true, false},
                                   {"check", 1, false, false},
                                   {"list", 1, false, false}};

struct Arguments {
    const Command* command;
    const char* files[MaxFiles];
    int chassis;
    bool formatGiven;
    EntryFileKind format; // when given
};

static const Command* FindCommand(const char* name) {
    for (const Command& c : Commands)
        if (std::strcmp(c.name, name) == 0)
            return &c;
    return nullptr;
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
                !ParseChassisCount(i + 1 < argc ? argv[++i] : nullptr, &a->chassis))
                return false;
        } else if (std::strcmp(argv[i], "--format") == 0) {
            if (!a->command->takesFormat || i + 1 == argc ||
                !FindOutputFormat(argv[++i], &a->format))
                return false;
            a->formatGiven = true;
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

// The kind of the output file: as --format says, else as its name says.
static EntryFileKind OutputKind(const Arguments& a, const char* path) {
    return a.formatGiven ? a.format : CliFileKindOf(path);
}

static int Run(const Arguments& a) {
    const char* name = a.command->name;
    bool read = LoadEntryFile(a.files[0]);
    if (std::strcmp(name, "convert") == 0) {
        if (MessagesShown == 0)
            SaveEntryFileAs(a.files[1], OutputKind(a, a.files[1]));
    } else if (std::strcmp(name, "info") == 0 && read) {
        PrintSummaryHeader();
    } else if (std::strcmp(name, "list") == 0) {
        PrintEntryLines();
    }
    return MessagesShown == 0 ? ExitDone : ExitMessage;
}

constexpr int NotOwnCommand = -1;

// The commands that parse their own options, each in its own file; they
// return ExitUsage without a word. NotOwnCommand for the others.
static int RunOwnCommand(int argc, char** argv) {
    if (std::strcmp(argv[1], "plot") == 0)
        return RunPlotCommand(argc, argv);
    if (std::strcmp(argv[1], "render") == 0)
        return RunRenderCommand(argc, argv);
    if (std::strcmp(argv[1], "create") == 0)
        return RunCreateCommand(argc, argv);
    if (std::strcmp(argv[1], "verify") == 0)
        return RunVerifyCommand(argc, argv);
    return NotOwnCommand;
}

static int WrongUsage() {
    std::fputs(Usage, stderr);
    return ExitUsage;
}

int main(int argc, char** argv) {
    if (WantsHelp(argc, argv)) {
        std::fputs(Usage, stdout);
        return StandardOutputWritten() ? ExitDone : ExitMessage;
    }
    // A closed pipe then fails the write, which is reported, instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    AdviseStorePages();
    int own = argc >= 2 ? RunOwnCommand(argc, argv) : NotOwnCommand;
    if (own != NotOwnCommand)
        return own == ExitUsage ? WrongUsage() : own;
    Arguments a = {};
    if (!ParseArguments(argc, argv, &a))
        return WrongUsage();
    InitialiseModel();
    Korvane.ChassisAvailable = a.chassis;
    int status = Run(a);
    return StandardOutputWritten() ? status : ExitMessage;
}
