// The plot command: its options, reading the input as convert does, the
// chassis count the picture is drawn for, and the picture written through
// the command's output.
#include "cli/plot_command.h"

#include "cli/cli_files.h"
#include "cli/cli_format.h"
#include "cli/cli_front_end.h"
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "model/entry_table.h"
#include "model/front_end.h"
#include "model/timeline.h"
#include "plot/timeline_svg.h"

#include <cstdio>

namespace {
struct PlotArguments {
    bool chassisGiven;
    TimelineView view;
    const char* input;
    const char* output;
};
} // namespace

static PlotArguments TakePlotArguments(const CommandLine& c) {
    PlotArguments a = {};
    a.chassisGiven = c.given[ChassisOption];
    a.view.chassis = a.chassisGiven ? static_cast<int>(c.number[ChassisOption]) : 1;
    a.view.width = static_cast<int>(c.number[WidthOption]);
    a.view.fromGiven = c.given[FromOption];
    a.view.from = c.number[FromOption];
    a.view.toGiven = c.given[ToOption];
    a.view.to = c.number[ToOption];
    a.input = c.files[0];
    a.output = c.files[1];
    return a;
}

// A window has a length and ends after the first entry's start: --to after
// --from (which is that start when not given) and after 0. False after the
// wrong usage's lines.
static bool WindowHasLength(const CommandLine& c) {
    double from = c.given[FromOption] ? c.number[FromOption] : 0.0, to = c.number[ToOption];
    if (!c.given[ToOption] || (to > from && to > 0.0))
        return true;
    if (to <= from)
        ReportWrongUsage(c.command, "--to %.15g: expected a time after --from %.15g%s", to, from,
                         c.given[FromOption] ? "" : " (the first entry's start)");
    else
        ReportWrongUsage(c.command, "--to %.15g: expected a time after the first entry's start, 0",
                         to);
    return false;
}

// The end of the scenario in the picture's time: the latest end of an
// entry's busy time, from the first entry's start.
static double ScenarioEnd() {
    double end = 0.0, t0 = Korvane.EntryTable[0]->startTime;
    for (int k = 0; k < Korvane.EntryCount; k++) {
        const Entry* e = Korvane.EntryTable[k];
        double busy = BusyUntil(e, e->startTime) - t0;
        end = busy > end ? busy : end;
    }
    return end;
}

// A window that begins after the scenario ends would show nothing: false
// after the message.
static bool WindowShowsTheScenario(const PlotArguments& a) {
    if (!a.view.fromGiven || Korvane.EntryCount == 0)
        return true;
    double end = ScenarioEnd();
    if (a.view.from < end)
        return true;
    std::snprintf(Korvane.MessageText, sizeof Korvane.MessageText,
                  "--from %.15g: the window is empty, the scenario ends at %.3f us", a.view.from,
                  end);
    ShowMessage(nullptr);
    return false;
}

// Without --chassis the picture shows the chassis the list needs, as the
// summary header counts them, at most as many as a playback file holds; the
// analysis then runs again so that the title is the header for that count.
static void ChooseChassis(PlotArguments* a) {
    if (!a->chassisGiven)
        a->view.chassis = TakeChassisTheListNeeds();
}

int RunPlotCommand(const CommandLine& c) {
    if (!WindowHasLength(c))
        return ExitUsage;
    PlotArguments a = TakePlotArguments(c);
    if (!IsPictureName(a.output)) {
        MessagesAbout(a.output);
        Refuse("%s", "plot writes SVG pictures: name the output .svg");
        return ExitMessage;
    }
    Korvane.ChassisAvailable = a.view.chassis;
    if (!LoadEntryFile(a.input) || MessagesShown > 0 || !WindowShowsTheScenario(a))
        return ExitMessage;
    ChooseChassis(&a);
    CliOutput out;
    if (!BeginOutput(&out, a.output, false))
        return ExitMessage;
    if (!WriteTimelineSvg(out.stream, a.view)) {
        AbandonOutput(&out);
        return ExitMessage;
    }
    return FinishOutput(&out, true) ? ExitDone : ExitMessage;
}
