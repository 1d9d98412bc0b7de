// The plot command: its options, reading the input as convert does, the
// chassis count the picture is drawn for, and the picture written through
// the command's output.
#include "cli/plot_command.h"

#include "cli/cli_files.h"
#include "cli/cli_front_end.h"
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "model/entry_table.h"
#include "model/timeline.h"
#include "plot/timeline_svg.h"

struct PlotArguments {
    bool chassisGiven;
    TimelineView view;
    const char* input;
    const char* output;
};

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

// A window has a length: --to after --from, which is the first entry's
// start when not given. False after the wrong usage's lines.
static bool WindowHasLength(const CommandLine& c) {
    double from = c.given[FromOption] ? c.number[FromOption] : 0.0;
    if (!c.given[ToOption] || c.number[ToOption] > from)
        return true;
    ReportWrongUsage(c.command, "--to %.15g: expected a time after --from %.15g%s",
                     c.number[ToOption], from,
                     c.given[FromOption] ? "" : " (the first entry's start)");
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
    Korvane.ChassisAvailable = a.view.chassis;
    if (!LoadEntryFile(a.input) || MessagesShown > 0)
        return ExitMessage;
    ChooseChassis(&a);
    CliOutput out;
    if (!BeginOutput(&out, a.output))
        return ExitMessage;
    return FinishOutput(&out, WriteTimelineSvg(out.stream, a.view)) ? ExitDone : ExitMessage;
}
