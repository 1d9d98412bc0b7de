// The tables of korvane-cli's options and commands.
#include "cli/cli_options.h"

#include "cli/create_command.h"
#include "cli/expect_command.h"
#include "cli/file_commands.h"
#include "cli/plot_command.h"
#include "cli/render_command.h"
#include "cli/verify_command.h"
#include "plot/timeline_svg.h"
#include "render/sample_render.h"
#include "render/sample_writer.h"

#include <cstring>
#include <iterator>

// Holds the constant data that drives the command line: a value rule for each option, the option
// lists, and the command rows that tie a list to file arguments and a function. A command's name
// leads to its row; the parser walks that row's options, uses each id to index the rules, and then
// fills in default values. The help text is composed from the same rows, so a change here alters
// both what is accepted and what is printed.
constexpr double LargestSeed = 4294967295.0; // the generator takes 32 bits

// Rows are matched to OptionId by position alone, so both must keep the same order. A missing last
// row would still compile, as one with null pointers. An absent unit is "" and not nullptr because
// DescribeValue reads its first character. The zero ranges of word and file options are never
// tested.
const OptionRule OptionRules[OptionCount] = {
    {"chassis", "N", WholeValue, 1, MaxChassis, "chassis"},
    {"format", "K", WordValue, 0, 0, ""},
    {"rate", "HZ", RealValue, MinRenderRate, MaxRenderRate, "samples per second"},
    {"full-scale", "DBM", RealValue, -RenderLevelBound, RenderLevelBound, "dBm"},
    {"noise", "DBM", RealValue, -RenderLevelBound, RenderLevelBound, "dBm"},
    {"seed", "N", WholeValue, 0, LargestSeed, ""},
    {"lead", "US", RealValue, 0, MaxRenderLead, "us"},
    {"from", "US", RealValue, -LargestPlotTime, LargestPlotTime, "us"},
    {"to", "US", RealValue, -LargestPlotTime, LargestPlotTime, "us"},
    {"width", "PX", WholeValue, MinPlotWidth, MaxPlotWidth, "pixels"},
    {"threads", "N", WholeValue, 1, MaxRenderThreads, "threads"},
    {"report", "FILE", FileValue, 0, 0, ""},
};

// IsListedWord compares whole words and case, so "pbf" is taken but "pb" and "PBF" are not.
// DescribeWords shows this list as "fse, pbf or json".
static const char EntryFileFormats[] = "fse|pbf|json";
static const char SampleFormats[] = "uc8|sc8|sc16";

// A default value passes through TakeValue like typed text, and one outside its rule aborts the
// program. A default note is only printed: the option's set flag stays false. A WordValue row
// needs its word list, which the parser reads without a null check.
static const CommandOption ConvertOptions[] = {
    {ChassisOption, "the playback chassis a playback file is written for", "1", nullptr, nullptr},
    {FormatOption, "the kind written, whatever OUTPUT's name says", nullptr,
     "the kind OUTPUT's name stands for, pbf for -", EntryFileFormats},
};

static const CommandOption InfoOptions[] = {
    {ChassisOption, "the playback chassis available", "1", nullptr, nullptr},
};

// Without a default value, an absent --from leaves number at 0, the same as "--from 0"; only the
// set flag tells them apart. The parser checks each end against its own range and does not compare
// the two.
static const CommandOption PlotOptions[] = {
    {ChassisOption, "the chassis to schedule for", nullptr, "the chassis the list needs, at most 3",
     nullptr},
    {FromOption, "the start of the window drawn, from the first entry's start", nullptr,
     "the start of the scenario", nullptr},
    {ToOption, "the end of the window drawn, from the first entry's start", nullptr,
     "the end of the scenario", nullptr},
    {WidthOption, "the width of the picture", "1200", nullptr, nullptr},
};

// The row's position gives its getopt_long code, FirstOptionCode plus the index: --rate is 1000
// here and --format 1001. Rows can therefore be reordered freely, which changes only the order in
// the help.
static const CommandOption RenderOptions[] = {
    {RateOption, "the sample rate", "2400000", nullptr, nullptr},
    {FormatOption,
     "the sample format: unsigned 8-bit with 127.5 as zero, signed 8-bit or signed "
     "16-bit little-endian",
     nullptr, "the format OUTPUT's extension names (.uc8 .cu8 .sc8 .cs8 .sc16 .cs16), else uc8",
     SampleFormats},
    {FullScaleOption, "the level that reaches full scale", "0", nullptr, nullptr},
    {NoiseOption, "the power of complex Gaussian noise added", nullptr, "no noise", nullptr},
    {SeedOption, "the seed of the carrier phases and the noise", "1", nullptr, nullptr},
    {LeadOption, "the silence before time 0 and after the last transmission", "100", nullptr,
     nullptr},
    {ChassisOption, "the chassis an entry file is scheduled for", "1", nullptr, nullptr},
    {ThreadsOption, "the threads that render blocks at once (the bytes are the same for any)",
     nullptr, "the processor's cores", nullptr},
};

// The seed has only a note here, so a command line without --seed leaves it unset, whereas
// render's default sets it to 1.
static const CommandOption CreateOptions[] = {
    {SeedOption, "the seed of the random generator", nullptr,
     "the script's seed, else the time, printed", nullptr},
    {ChassisOption, "the chassis a playback OUTPUT is written for", nullptr,
     "the script's chassis, else 1", nullptr},
    {FormatOption, "the kind written, whatever OUTPUT's name says", nullptr,
     "the kind OUTPUT's name stands for, pbf for -", EntryFileFormats},
};

// The word list belongs to the command's row, not to the shared rule: "csv" is accepted here and
// refused by convert, "fse" the other way round.
static const CommandOption ExpectOptions[] = {
    {ChassisOption, "the chassis the schedule is made for", nullptr,
     "1; for a playback file the chassis the list needs, at most 3", nullptr},
    {FormatOption, "the kind of table written, whatever OUTPUT's name says", nullptr,
     "the kind OUTPUT's name ends in, csv for -", "csv|json"},
};

// For --rate the parser applies the shared range, MinRenderRate to MaxRenderRate; the 2000000 in
// the meaning is help text only.
static const CommandOption VerifyOptions[] = {
    {RateOption, "the capture's sample rate, at least 2000000", "2400000", nullptr, nullptr},
    {FormatOption, "the capture's sample format, as render writes it", nullptr,
     "the format CAPTURE's name ends in, else uc8", SampleFormats},
    {FullScaleOption, "the level that reaches full scale in the capture", "0", nullptr, nullptr},
    {ChassisOption, "the chassis the schedule is made for", nullptr,
     "1; for a playback file the chassis the list needs, at most 3", nullptr},
    {ReportOption, "where the result of each row goes: CSV, or JSON for a name ending in .json",
     nullptr, "none", nullptr},
};

// The usage prints the commands in this order. Summaries have no final period because
// PrintCommandHelp adds one. A command without options has nullptr and 0, and still accepts
// --help, whose row the parser adds itself.
const CommandRule Commands[] = {
    {"convert",
     {"INPUT", "OUTPUT"},
     "read INPUT as File > Open with Replace does and write OUTPUT as File > Save does; OUTPUT "
     "- "
     "is standard output",
     RunConvertCommand,
     ConvertOptions,
     static_cast<int>(std::size(ConvertOptions))},
    {"info",
     {"FILE", nullptr},
     "print the summary header lines, one per line",
     RunInfoCommand,
     InfoOptions,
     static_cast<int>(std::size(InfoOptions))},
    {"check",
     {"FILE", nullptr},
     "silent, exit status 0, when FILE reads without a message",
     RunCheckCommand,
     nullptr,
     0},
    {"list",
     {"FILE", nullptr},
     "print the entry lines as the list view shows them",
     RunListCommand,
     nullptr,
     0},
    {"plot",
     {"INPUT", "OUTPUT.svg"},
     "draw the playback schedule of INPUT as an SVG picture; OUTPUT.svg - is standard output",
     RunPlotCommand,
     PlotOptions,
     static_cast<int>(std::size(PlotOptions))},
    {"render",
     {"INPUT", "OUTPUT"},
     "play INPUT in software and write its I/Q samples (I then Q) to OUTPUT, - for standard "
     "output; an entry file is scheduled as convert writes its playback file; a warning tells "
     "how many samples were clipped",
     RunRenderCommand,
     RenderOptions,
     static_cast<int>(std::size(RenderOptions))},
    {"create",
     {"SCRIPT", "OUTPUT"},
     "build a scenario from a script of GUI steps and write OUTPUT (- for standard output) as "
     "File > Save does",
     RunCreateCommand,
     CreateOptions,
     static_cast<int>(std::size(CreateOptions))},
    {"expect",
     {"INPUT", "OUTPUT"},
     "write the expected result of each entry of INPUT in air order (schedule place, air "
     "time, bits sent, what a receiver reads, overlaps, verdict) as a CSV or JSON table to "
     "OUTPUT, - for standard output; a playback file as read, an entry file scheduled as "
     "convert writes it; the count of each verdict goes to standard error",
     RunExpectCommand,
     ExpectOptions,
     static_cast<int>(std::size(ExpectOptions))},
    {"verify",
     {"INPUT", "CAPTURE"},
     "demodulate CAPTURE (I/Q samples, - for standard input) and match its replies to what "
     "INPUT sends: summary lines on standard output; exit status 0 when every clear reply was "
     "found and nothing unexpected received",
     RunVerifyCommand,
     VerifyOptions,
     static_cast<int>(std::size(VerifyOptions))},
};

// Counted here because the header declares Commands without a size, so std::size cannot be applied
// to it elsewhere.
const int CommandCount = static_cast<int>(std::size(Commands));

const CommandRule* FindCommand(const char* name) {
    for (const CommandRule& c : Commands)
        if (std::strcmp(c.name, name) == 0)
            return &c;
    return nullptr;
}

int FileCount(const CommandRule& command) {
    int n = 0;
    // The bound is tested first because a row with two files has no nullptr after them: convert
    // stops at MaxFiles with 2, info at its nullptr with 1.
    while (n < MaxFiles && command.files[n] != nullptr)
        n++;
    return n;
}
