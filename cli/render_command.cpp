// korvane-cli render: reads a playback file (or an entry file, scheduled as
// Save writes it for the chassis given) and writes the complex baseband
// samples of the channel sum, block by block, to a file or standard output.
#include "cli/render_command.h"

#include "cli/cli_files.h"
#include "cli/cli_front_end.h"
#include "cli/cli_number_option.h"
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
    double seed;    // whole, 0 .. 2^32 - 1
    double chassis; // whole, 1 .. 3
    const char* input;
    const char* output;
};

static bool ParseRenderArguments(int argc, char** argv, RenderOptions* o) {
    RenderSettings* s = &o->settings;
    *s = {2400000.0, 0.0, false, NAN, 100.0}; // no noise level until --noise gives one
    o->format = Uc8;
    o->seed = 1;
    o->chassis = 1;
    const NumberOption numbers[] = {
        {"--rate", 1000.0, MaxRenderRate, false, &s->rate},
        {"--full-scale", -200.0, 200.0, false, &s->fullScale},
        {"--noise", -200.0, 200.0, false, &s->noiseDbm},
        {"--seed", 0.0, 4294967295.0, true, &o->seed},
        {"--lead", 0.0, 6e9, false, &s->lead},
        {"--chassis", 1.0, 3.0, true, &o->chassis},
    };
    int files = 0;
    for (int k = 2; k < argc; k++) {
        const char* arg = argv[k];
        const char* value = k + 1 < argc ? argv[k + 1] : nullptr;
        const NumberOption* number =
            FindNumberOption(numbers, sizeof numbers / sizeof numbers[0], arg);
        if (number != nullptr) {
            if (!ParseNumber(*number, value))
                return false;
            k++;
        } else if (std::strcmp(arg, "--format") == 0) {
            if (value == nullptr || !SampleFormatNamed(value, &o->format))
                return false;
            k++;
        } else if ((std::strncmp(arg, "--", 2) == 0) || files == 2) {
            return false;
        } else {
            (files == 0 ? o->input : o->output) = arg;
            files++;
        }
    }
    s->noise = !std::isnan(s->noiseDbm);
    return files == 2;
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

bool LoadRenderInput(const char* path) {
    if (!LoadEntryFile(path) || MessagesShown > 0)
        return false;
    if (Korvane.EntryCount == 0)
        return Refuse("%s", "There is no data to save");
    if (EntryFileKindOf(path) == PlaybackFile)
        return true;
    return !ChassisCheckRefuses(nullptr) && ScheduleAsPlayback();
}

static SampleRender Render; // the transmissions on the air and the current block
static SampleWriter Writer;

// Renders every block into stream, stopping at the first failed write (the
// stream's error flag tells the caller).
static void WriteSamples(FILE* stream) {
    Progress progress;
    BeginProgress(&progress, Render.totalSamples);
    while (WriteNextBlock(&Writer, &Render, stream))
        ShowProgress(&progress, Render.done);
    EndProgress(&progress);
}

static void RenderTo(const RenderOptions& o) {
    CliOutput out;
    if (!BeginOutput(&out, o.output))
        return;
    SeedRandom(static_cast<unsigned>(o.seed));
    BeginRender(&Render, &o.settings);
    BeginSampleWriter(&Writer, o.format);
    WriteSamples(out.stream);
    if (FinishOutput(&out, true) && Writer.clipped > 0)
        std::fprintf(stderr, "korvane-cli: %lld samples clipped at full scale\n", Writer.clipped);
}

int RunRenderCommand(int argc, char** argv) {
    RenderOptions o;
    if (!ParseRenderArguments(argc, argv, &o))
        return ExitUsage;
    InitialiseModel();
    Korvane.ChassisAvailable = static_cast<int>(o.chassis);
    if (LoadRenderInput(o.input))
        RenderTo(o);
    return MessagesShown == 0 ? ExitDone : ExitMessage;
}
