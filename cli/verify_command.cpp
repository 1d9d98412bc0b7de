// korvane-cli verify: checks a capture of complex samples against the
// scenario it should carry. The capture streams through the demodulator in
// blocks; the replies found are matched to the expected rows of the scenario.
#include "cli/verify_command.h"

#include "cli/cli_format.h"
#include "cli/cli_front_end.h"
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "cli/cli_progress.h"
#include "cli/expect_command.h"
#include "model/entry_table.h"
#include "render/capture_check.h"
#include "render/demodulator.h"
#include "render/sample_format.h"
#include "render/sample_render.h"
#include "render/verify_report.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
struct VerifyOptions {
    double rate; // samples per second
    SampleFormat format;
    double fullScale; // dBm at full scale
    const char* report;
    const char* input;
    const char* capture;
};
} // namespace

// The options as the command line gave them; false after a wrong-usage line.
static bool TakeVerifyOptions(const CommandLine& c, VerifyOptions* o) {
    *o = {c.number[RateOption],
          Uc8,
          c.number[FullScaleOption],
          c.set[ReportOption] ? c.word[ReportOption] : nullptr,
          c.files[0],
          c.files[1]};
    if (c.given[FormatOption])
        SampleFormatNamed(c.word[FormatOption], &o->format);
    else if (SampleFormatOfName(o->capture, &o->format) != FormatNamed)
        o->format = Uc8;
    if (o->rate >= MinDemodulatorRate)
        return true;
    ReportWrongUsage(c.command, "--rate %.15g: expected %.15g to %.15g samples per second", o->rate,
                     MinDemodulatorRate, MaxRenderRate);
    return false;
}

constexpr int ReadSamples = 1 << 16; // per block

static Demodulator Receiver;
static ExpectedResults Expected;

// Streams the capture through the demodulator; false after a message, which
// is about the capture.
static bool Demodulate(const VerifyOptions& o) {
    bool standardInput = IsStandardOutputName(o.capture);
    MessagesAbout(standardInput ? "standard input" : o.capture);
    FILE* in = standardInput ? stdin : std::fopen(o.capture, "rb");
    if (in == nullptr)
        return Refuse("Unable to open file: \n %s", o.capture);
    int bytes = SampleBytes(o.format);
    struct stat st {};
    long long total = !standardInput && fstat(fileno(in), &st) == 0 ? st.st_size / bytes : 0;
    Progress progress;
    BeginProgress(&progress, total, static_cast<unsigned long long>(total) * bytes);
    static unsigned char block[ReadSamples * MaxSampleBytes];
    BeginDemodulator(&Receiver, o.rate);
    size_t held = 0, got;
    while ((got = std::fread(block + held, 1, sizeof block - held, in)) > 0) {
        held += got;
        int samples = static_cast<int>(held / bytes);
        DemodulateSamples(&Receiver, o.format, block, samples);
        held -= static_cast<size_t>(samples) * bytes;
        std::memmove(block, block + static_cast<size_t>(samples) * bytes, held);
        ShowProgress(&progress, Receiver.samples);
    }
    EndProgress(&progress);
    bool failed = std::ferror(in) != 0;
    if (!standardInput)
        std::fclose(in);
    if (failed)
        return Refuse("%s", "read error");
    if (held != 0) {
        std::string message = std::to_string(Receiver.samples * bytes + held) +
                              " bytes are not a whole number of samples of " +
                              std::to_string(bytes) + " bytes";
        return Refuse("%s", message.c_str());
    }
    if (!CaptureLongEnough(&Receiver))
        return false;
    FinishDemodulator(&Receiver);
    return true;
}

// v rounded to the steps printed, so that a value that rounds to 0 prints
// as 0, not -0.
static double Shown(double v, double steps) {
    return std::round(v * steps) / steps + 0.0;
}

static void PrintSummary(const CaptureCheck& c) {
    auto percent = [](int part, int whole) { return whole > 0 ? 100.0 * part / whole : 100.0; };
    std::printf("found %d of %d clear replies (%.1f%%)\n", c.clearFound, c.clear,
                percent(c.clearFound, c.clear));
    std::printf("found %d of %d overlapped replies (%.1f%%)\n", c.overlappedFound, c.overlapped,
                percent(c.overlappedFound, c.overlapped));
    std::printf("differs %d, missed %d\n", c.differs, c.missed);
    std::printf("time offset %.3f us, spread %.3f us\n", Shown(c.timeOffset, 1e3), c.timeSpread);
    std::printf("level offset %.2f dB, spread %.2f dB\n", Shown(c.levelOffset, 1e2), c.levelSpread);
    std::printf("unexpected %d\n", c.unexpected);
}

static CaptureCheck Check;

int RunVerifyCommand(const CommandLine& c) {
    VerifyOptions o;
    if (!TakeVerifyOptions(c, &o))
        return ExitUsage;
    if (!LoadAndAnalyse(c, &Expected))
        return ExitMessage;
    // The report is begun first, so that one that may not be written is
    // refused before the work; it is CSV unless its name ends in .json.
    CliOutput report;
    TableFormat format = CsvTable;
    if (o.report != nullptr) {
        NoteInput(o.capture);
        TableFormatOfPath(o.report, &format);
        if (!BeginOutput(&report, o.report, false))
            return ExitMessage;
    }
    bool read = Demodulate(o);
    if (read)
        CheckCapture(Expected, Receiver.found, o.fullScale, &Check);
    if (read && o.report != nullptr)
        WriteVerifyReport(report.stream, format, Expected, Receiver.found, Check);
    if (o.report != nullptr) {
        MessagesAbout(o.report); // a failed write is the report's
        if (!FinishOutput(&report, read))
            return ExitMessage;
    }
    if (!read)
        return ExitMessage;
    PrintSummary(Check);
    if (!StandardOutputWritten())
        return ExitMessage;
    return CaptureHolds(Check) ? ExitDone : ExitMessage;
}
