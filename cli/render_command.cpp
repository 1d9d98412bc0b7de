// korvane-cli render: reads a playback file (or an entry file, scheduled as
// Save writes it for the chassis given) and writes the complex baseband
// samples of the channel sum, block by block, to a file or standard output.
#include "cli/render_command.h"

#include "cli/cli_files.h"
#include "cli/cli_format.h"
#include "cli/cli_front_end.h"
#include "cli/cli_output.h"
#include "cli/cli_progress.h"
#include "cli/cli_room.h"
#include "files/entry_file_open.h"
#include "files/entry_file_save.h"
#include "model/entry_table.h"
#include "model/random_source.h"
#include "render/sample_format.h"
#include "render/sample_render.h"
#include "render/sample_writer.h"

#include <cstdio>

namespace {
struct RenderOptions {
    RenderSettings settings;
    SampleFormat format;
    unsigned seed;
    int threads; // rendering blocks at once
    const char* input;
    const char* output;
};
} // namespace

static RenderOptions TakeRenderOptions(const CommandLine& c) {
    RenderOptions o;
    o.settings.rate = c.number[RateOption];
    o.settings.fullScale = c.number[FullScaleOption];
    o.settings.noise = c.set[NoiseOption];
    o.settings.noiseDbm = c.number[NoiseOption];
    o.settings.lead = c.number[LeadOption];
    o.seed = static_cast<unsigned>(c.number[SeedOption]);
    o.threads =
        c.set[ThreadsOption] ? static_cast<int>(c.number[ThreadsOption]) : DefaultRenderThreads();
    o.input = c.files[0];
    o.output = c.files[1];
    return o;
}

// The sample format: as --format says, else as the output's name says, else
// uc8. False after the message for a name that promises another format.
static bool TakeSampleFormat(const CommandLine& c, RenderOptions* o) {
    o->format = Uc8;
    if (c.given[FormatOption])
        return SampleFormatNamed(c.word[FormatOption], &o->format);
    if (SampleFormatOfName(o->output, &o->format) != ForeignName)
        return true;
    MessagesAbout(o->output);
    return Refuse("%s", "render writes I/Q samples: name the output .uc8, .cu8, .sc8, .cs8, .sc16 "
                        "or .cs16, or give --format");
}

// Reads INPUT into the table as the playback file to render; false after a message.
static bool LoadRenderInput(const char* path) {
    if (!LoadEntryFile(path) || MessagesShown > 0)
        return false;
    if (EmptyListRefuses(nullptr))
        return false;
    if (FileKindWithJson(path) == PlaybackFile)
        return true;
    return !CliChassisCheckRefuses() && ScheduleAsPlayback(nullptr);
}

static RenderPlan Plan; // what every block of the render needs
static SampleWriter Writer;

static void ShowRenderProgress(void* context, long long done) {
    ShowProgress(static_cast<Progress*>(context), done);
}

// Renders into the output when its file system has room for every sample.
static void RenderTo(const RenderOptions& o) {
    SeedRandom(o.seed);
    PlanRenderOnThreads(&Plan, &o.settings, o.threads);
    unsigned long long bytes =
        static_cast<unsigned long long>(Plan.totalSamples) * SampleBytes(o.format);
    CliOutput out;
    if (!OutputHasRoom(o.output, bytes) || !BeginOutput(&out, o.output, true))
        return;
    BeginSampleWriter(&Writer, o.format);
    Progress progress;
    BeginProgress(&progress, Plan.totalSamples, bytes);
    WriteRender(&Writer, &Plan, o.threads, out.stream, ShowRenderProgress, &progress);
    EndProgress(&progress);
    if (FinishOutput(&out, true) && Writer.clipped > 0)
        Warn("%lld samples clipped at full scale", Writer.clipped);
}

int RunRenderCommand(const CommandLine& c) {
    RenderOptions o = TakeRenderOptions(c);
    Korvane.ChassisAvailable = static_cast<int>(c.number[ChassisOption]);
    if (TakeSampleFormat(c, &o) && LoadRenderInput(o.input))
        RenderTo(o);
    return MessagesShown == 0 ? ExitDone : ExitMessage;
}
