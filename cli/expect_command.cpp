// korvane-cli expect: reads a playback file as it is (or an entry file,
// scheduled for the chassis given after convert's chassis check), analyses
// the schedule's expected results and writes them as a CSV or JSON table,
// with a count of each verdict on standard error.
#include "cli/expect_command.h"

#include "cli/cli_files.h"
#include "cli/cli_front_end.h"
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "files/entry_file_save.h"
#include "files/expected_table.h"
#include "model/entry_table.h"

#include <cstdio>

// The kind of table: as --format says, else as OUTPUT's name ends; CSV on
// standard output. False after the wrong usage's lines.
static bool ChooseTableFormat(const CommandLine& c, TableFormat* format) {
    const char* output = c.files[1];
    *format = CsvTable;
    if (c.given[FormatOption])
        return TableFormatNamed(c.word[FormatOption], format);
    if (IsStandardOutputName(output) || TableFormatOfPath(output, format))
        return true;
    ReportWrongUsage(c.command, "%s: expected a name ending in .csv or .json, or --format", output);
    return false;
}

static ExpectedResults Results; // some 10 MB: one row per entry of a full table

// A playback file is analysed as read, for the chassis given or else those
// the list needs (at most a file's); an entry file for the chassis given,
// once convert's check lets it through.
static bool AnalyseInput(const CommandLine& c, ExpectedResults* results) {
    bool playback = FileKindWithJson(c.files[0]) == PlaybackFile;
    if (playback && !c.given[ChassisOption])
        TakeChassisTheListNeeds();
    if (Korvane.EntryCount > 0 && ChassisCheckRefuses(nullptr))
        return false;
    if (!AnalyseExpected(results, Korvane.ChassisAvailable, playback))
        return Refuse("%s", "the schedule cannot be made for these chassis");
    return true;
}

bool LoadAndAnalyse(const CommandLine& c, ExpectedResults* results) {
    Korvane.ChassisAvailable =
        c.given[ChassisOption] ? static_cast<int>(c.number[ChassisOption]) : 1;
    return LoadEntryFile(c.files[0]) && MessagesShown == 0 && AnalyseInput(c, results);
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

int RunExpectCommand(const CommandLine& c) {
    TableFormat format;
    if (!ChooseTableFormat(c, &format))
        return ExitUsage;
    if (!LoadAndAnalyse(c, &Results))
        return ExitMessage;
    CliOutput out;
    if (!BeginOutput(&out, c.files[1], false))
        return ExitMessage;
    WriteExpectedTable(out.stream, format, Results);
    if (!FinishOutput(&out, true)) // a failed write shows its message here
        return ExitMessage;
    PrintSummary();
    return ExitDone;
}
