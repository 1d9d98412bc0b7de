// korvane-cli expect: reads a playback file as it is (or an entry file,
// scheduled for the chassis given after convert's chassis check), analyses
// the schedule's expected results and writes them as a CSV or JSON table,
// with a count of each verdict on standard error.
#include "cli/expect_command.h"

#include "cli/cli_files.h"
#include "cli/cli_format.h"
#include "cli/cli_front_end.h"
#include "cli/cli_output.h"
#include "cli/expected_table.h"
#include "files/entry_file_save.h"
#include "model/entry_table.h"
#include "model/timeline.h"

#include <cstdio>
#include <cstring>

constexpr int MostChassis = 3; // a playback file is written for at most this many

struct ExpectArguments {
    int chassis;
    bool chassisGiven;
    bool formatGiven;
    TableFormat format;
    const char* input;
    const char* output;
};

static bool ParseExpectArguments(int argc, char** argv, ExpectArguments* a) {
    *a = {1, false, false, CsvTable, nullptr, nullptr};
    int files = 0;
    for (int i = 2; i < argc; i++) {
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strcmp(argv[i], "--chassis") == 0) {
            if (!ParseChassisCount(value, &a->chassis))
                return false;
            a->chassisGiven = true;
            i++;
        } else if (std::strcmp(argv[i], "--format") == 0) {
            if (!TableFormatNamed(value, &a->format))
                return false;
            a->formatGiven = true;
            i++;
        } else if (std::strncmp(argv[i], "--", 2) == 0 || files == 2) {
            return false;
        } else {
            (files++ == 0 ? a->input : a->output) = argv[i];
        }
    }
    // Without --format the output's name must tell the kind; standard output is CSV.
    return files == 2 && (a->formatGiven || IsStandardOutputName(a->output) ||
                          TableFormatOfPath(a->output, &a->format));
}

static ExpectedResults Results; // some 10 MB: one row per entry of a full table

// A playback file is analysed as read, for the chassis given or else those
// the list needs (at most a file's); an entry file for the chassis given,
// once convert's check lets it through.
static bool AnalyseInput(const ExpectArguments& a) {
    bool playback = CliFileKindOf(a.input) == PlaybackFile;
    if (playback && !a.chassisGiven) {
        int needed = ComputeChassisNeeded();
        Korvane.ChassisAvailable = needed < MostChassis ? needed : MostChassis;
        AnalyseTimeline(true); // the chassis requirement for that count
    }
    if (Korvane.EntryCount > 0 && ChassisCheckRefuses(nullptr))
        return false;
    if (!AnalyseExpected(&Results, Korvane.ChassisAvailable, playback))
        return Refuse("%s", "korvane-cli: the schedule cannot be made for these chassis");
    return true;
}

static void WriteTable(FILE* stream, TableFormat format) {
    TableCell cells[ExpectedColumns];
    ExpectedRow none = {};
    ExpectedCells(&none, cells); // the names for the head
    TableText t;
    BeginTableText(&t, stream, format, cells, ExpectedColumns);
    for (int i = 0; i < Results.count; i++) {
        ExpectedCells(&Results.rows[i], cells);
        PutTableRow(&t, cells, ExpectedColumns);
    }
    EndTableText(&t);
}

// The counts of each verdict; pulses are entries but not replies.
static void PrintSummary() {
    const int* v = Results.verdicts;
    std::fprintf(stderr,
                 "korvane-cli: %d entries, %d replies: %d clear, %d overlapped, %d corrupt; "
                 "%d pulses\n",
                 Results.count, v[Clear] + v[Overlapped] + v[Corrupt], v[Clear], v[Overlapped],
                 v[Corrupt], v[NotReply]);
}

int RunExpectCommand(int argc, char** argv) {
    ExpectArguments a;
    if (!ParseExpectArguments(argc, argv, &a))
        return ExitUsage;
    InitialiseModel();
    Korvane.ChassisAvailable = a.chassis;
    if (!LoadEntryFile(a.input) || MessagesShown > 0 || !AnalyseInput(a))
        return ExitMessage;
    CliOutput out;
    if (!BeginOutput(&out, a.output))
        return ExitMessage;
    WriteTable(out.stream, a.format);
    if (!FinishOutput(&out, true)) // a failed write shows its message here
        return ExitMessage;
    PrintSummary();
    return ExitDone;
}
