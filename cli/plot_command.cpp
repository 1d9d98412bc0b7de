// The plot command: its options, reading the input as convert does, the
// chassis count the picture is drawn for, and the picture written through
// the command's output.
#include "cli/plot_command.h"

#include "cli/cli_files.h"
#include "cli/cli_front_end.h"
#include "cli/cli_output.h"
#include "model/entry_table.h"
#include "model/timeline.h"
#include "plot/timeline_svg.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

constexpr int MostChassis = 3; // a playback file is written for at most this many

struct PlotArguments {
    bool chassisGiven;
    TimelineView view;
    const char* input;
    const char* output;
};

// A whole number in first .. last.
static bool ParseWhole(const char* text, int first, int last, int* value) {
    if (text == nullptr || *text == '\0')
        return false;
    char* end;
    long n = std::strtol(text, &end, 10);
    if (*end != '\0' || n < first || n > last)
        return false;
    *value = static_cast<int>(n);
    return true;
}

// A number of microseconds that the picture's axis can show.
static bool ParseTime(const char* text, double* value) {
    if (text == nullptr || *text == '\0')
        return false;
    char* end;
    *value = std::strtod(text, &end);
    return *end == '\0' && std::fabs(*value) <= LargestPlotTime; // NaN fails too
}

// One option and its value at argv[*i]; false when it is unknown or its
// value is missing or out of range.
static bool ParseOption(int argc, char** argv, int* i, PlotArguments* a) {
    const char* option = argv[*i];
    const char* value = *i + 1 < argc ? argv[++*i] : nullptr;
    TimelineView* v = &a->view;
    if (std::strcmp(option, "--chassis") == 0)
        return a->chassisGiven = ParseWhole(value, 1, MostChassis, &v->chassis);
    if (std::strcmp(option, "--width") == 0)
        return ParseWhole(value, MinPlotWidth, MaxPlotWidth, &v->width);
    if (std::strcmp(option, "--from") == 0)
        return v->fromGiven = ParseTime(value, &v->from);
    if (std::strcmp(option, "--to") == 0)
        return v->toGiven = ParseTime(value, &v->to);
    return false;
}

static bool ParsePlotArguments(int argc, char** argv, PlotArguments* a) {
    *a = {};
    a->view.chassis = 1;
    a->view.width = DefaultPlotWidth;
    int files = 0;
    for (int i = 2; i < argc; i++) {
        if (std::strncmp(argv[i], "--", 2) == 0) {
            if (!ParseOption(argc, argv, &i, a))
                return false;
        } else if (files == 0) {
            a->input = argv[i];
            files++;
        } else if (files == 1) {
            a->output = argv[i];
            files++;
        } else {
            return false;
        }
    }
    bool ordered = !a->view.fromGiven || !a->view.toGiven || a->view.from < a->view.to;
    return files == 2 && ordered;
}

// Without --chassis the picture shows the chassis the list needs, as the
// summary header counts them, at most as many as a playback file holds; the
// analysis then runs again so that the title is the header for that count.
static void ChooseChassis(PlotArguments* a) {
    if (a->chassisGiven)
        return;
    int needed = ComputeChassisNeeded();
    a->view.chassis = needed < MostChassis ? needed : MostChassis;
    if (a->view.chassis != Korvane.ChassisAvailable) {
        Korvane.ChassisAvailable = a->view.chassis;
        AnalyseTimeline(true);
    }
}

int RunPlotCommand(int argc, char** argv) {
    PlotArguments a;
    if (!ParsePlotArguments(argc, argv, &a))
        return ExitUsage;
    InitialiseModel();
    Korvane.ChassisAvailable = a.view.chassis;
    if (!LoadEntryFile(a.input) || MessagesShown > 0)
        return ExitMessage;
    ChooseChassis(&a);
    CliOutput out;
    if (!BeginOutput(&out, a.output))
        return ExitMessage;
    return FinishOutput(&out, WriteTimelineSvg(out.stream, a.view)) ? ExitDone : ExitMessage;
}
