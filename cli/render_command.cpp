// korvane-cli render: reads a playback file (or an entry file, scheduled as
// Save writes it for the chassis given) and writes the complex baseband
// samples of the channel sum, block by block, to a file or standard output.
#include "cli/render_command.h"

#include "cli/cli_files.h"
#include "cli/cli_front_end.h"
#include "cli/cli_output.h"
#include "cli/cli_progress.h"
#include "files/entry_file_open.h"
#include "files/entry_file_save.h"
#include "model/entry_table.h"
#include "model/random_source.h"
#include "render/sample_format.h"
#include "render/sample_render.h"
#include "render/sample_writer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

struct RenderOptions {
    RenderSettings settings;
    SampleFormat format;
    unsigned seed;
    int threads; // rendering blocks at once
    const char* input;
    const char* output;
};

static RenderOptions TakeRenderOptions(const CommandLine& c) {
    RenderOptions o;
    o.settings.rate = c.number[RateOption];
    o.settings.fullScale = c.number[FullScaleOption];
    o.settings.noise = c.set[NoiseOption];
    o.settings.noiseDbm = c.number[NoiseOption];
    o.settings.lead = c.number[LeadOption];
    SampleFormatNamed(c.word[FormatOption], &o.format);
    o.seed = static_cast<unsigned>(c.number[SeedOption]);
    o.threads =
        c.set[ThreadsOption] ? static_cast<int>(c.number[ThreadsOption]) : DefaultRenderThreads();
    o.input = c.files[0];
    o.output = c.files[1];
    return o;
}

// Puts the table through the playback file that Save writes for the
// available chassis and reads it back, so the render plays exactly what
// that file would.
static bool ScheduleAsPlayback() {
    FILE* schedule = std::tmpfile();
    if (schedule == nullptr)
        return Refuse("%s", "korvane-cli: no temporary file for the schedule");
    bool written = WriteTableTo(schedule, PlaybackFile) && std::fseek(schedule, 0, SEEK_SET) == 0;
    if (written)
        ReadEntryStream(nullptr, schedule, "the schedule", PlaybackFile, true);
    std::fclose(schedule);
    if (!written)
        return Refuse("%s", "File Write Error");
    return MessagesShown == 0;
}

// Reads INPUT into the table as the playback file to render; false after a message.
static bool LoadRenderInput(const char* path) {
    if (!LoadEntryFile(path) || MessagesShown > 0)
        return false;
    if (Korvane.EntryCount == 0)
        return Refuse("%s", "There is no data to save");
    if (EntryFileKindOf(path) == PlaybackFile)
        return true;
    return !ChassisCheckRefuses(nullptr) && ScheduleAsPlayback();
}

static RenderPlan Plan; // what every block of the render needs
static SampleWriter Writer;

static void ShowRenderProgress(void* context, long long done) {
    ShowProgress(static_cast<Progress*>(context), done);
}

static void RenderTo(const RenderOptions& o) {
    CliOutput out;
    if (!BeginOutput(&out, o.output))
        return;
    SeedRandom(o.seed);
    PlanRender(&Plan, &o.settings);
    BeginSampleWriter(&Writer, o.format);
    Progress progress;
    BeginProgress(&progress, Plan.totalSamples);
    WriteRender(&Writer, &Plan, o.threads, out.stream, ShowRenderProgress, &progress);
    EndProgress(&progress);
    if (FinishOutput(&out, true) && Writer.clipped > 0)
        std::fprintf(stderr, "korvane-cli: %lld samples clipped at full scale\n", Writer.clipped);
}

int RunRenderCommand(const CommandLine& c) {
    RenderOptions o = TakeRenderOptions(c);
    Korvane.ChassisAvailable = static_cast<int>(c.number[ChassisOption]);
    if (LoadRenderInput(o.input))
        RenderTo(o);
    return MessagesShown == 0 ? ExitDone : ExitMessage;
}
