// The playback writer: schedules the ordered table onto the channels of the
// chassis, trigger line by trigger line, and writes each line's channel
// fields; a dry run only answers whether the table fits.
#include "files/playback_writer.h"

#include "files/playback_format.h"
#include "model/entry_table.h"
#include "model/mode_s.h"
#include "model/variation.h"

#include <cmath>
#include <cstring>

constexpr int MaxChannels = 12;
constexpr int MaxCountedLines = 6000;              // a dry run accepts no more lines
constexpr double MaxTriggerDelay = 16777200.0;     // us, the largest gap one line can bridge
constexpr double MaxPatternOffset = 65532 * 0.025; // us after the trigger, 1638.3000000000002
constexpr double DelayUnit = 0.025;                // us per pattern-delay step

struct ChannelSlot {
    double endTime;   // busy until, relative us
    double start;     // relative start of the transmission last placed here
    int used;         // carries a transmission on the current line, or blocked for it
    int patternDelay; // units of 0.025 us after the line's trigger
    Entry entry;      // copy of the entry placed on the current line; type 0 = empty
};

// The channels of the running schedule; reset at the start of every run.
static ChannelSlot ChannelSlots[MaxChannels];

static void ResetChannelSlots() {
    for (ChannelSlot& s : ChannelSlots) {
        s.endTime = -1.0;
        s.start = -5.0;
        s.used = 0;
        s.patternDelay = 0;
        s.entry.type = NoType;
    }
}

// Truncates toward zero to a count in 0 .. limit; anything else, NaN
// included, gives 0 or limit, so the conversion is always defined.
static long CountIn(double x, long limit) {
    if (!(x >= 0.0))
        return 0;
    if (x >= static_cast<double>(limit))
        return limit;
    return static_cast<long>(x);
}

// Writes the Mode S data of a channel field: with a computed checksum, the
// parity and the inverted bits go into a copy; otherwise the digits as the
// entry holds them, at most the digits of one message.
static int PutModeSData(FILE* stream, const char* data, const uint8_t inverted[8], int calc,
                        int nbits) {
    int digits = nbits / 4;
    if (!calc)
        return std::fprintf(stream, "%.*s", digits, data) < 0;
    char work[32];
    std::memcpy(work, data, static_cast<size_t>(digits));
    work[digits] = '\0';
    ApplyModeSParity(work, nbits);
    InvertListedBits(work, inverted, nbits);
    return std::fputs(work, stream) < 0;
}

// Writes one channel field; nonzero when a write failed.
static int PutChannelField(FILE* stream, const ChannelSlot* s) {
    const Entry* e = &s->entry;
    int word = TypeWord(e);
    switch (e->type) {
    case ModeS56:
        if (std::fprintf(stream, " %x %x ", word, s->patternDelay) < 0)
            return 1;
        return PutModeSData(stream, e->modeS56.data, e->modeS56.invertedBits,
                            e->modeS56.calcChecksum, 56);
    case Atcrbs:
        return std::fprintf(stream, " %x %x %x", word, s->patternDelay, e->atcrbsCode & 0xFFF) < 0;
    case ModeS112: {
        const uint8_t* dropped = e->modeS112.droppedBits;
        if (std::fprintf(stream, " %x %x ", word, s->patternDelay) < 0 ||
            PutModeSData(stream, e->modeS112.data, e->modeS112.invertedBits,
                         e->modeS112.calcChecksum, 112))
            return 1;
        return std::fprintf(stream, " %02x%02x%02x%02x%02x%02x%02x%02x", dropped[0], dropped[1],
                            dropped[2], dropped[3], dropped[4], dropped[5], dropped[6],
                            dropped[7]) < 0;
    }
    case Pulse: {
        long units = CountIn(e->width.value / DelayUnit + 0.5, 0xFFFFFFF);
        return std::fprintf(stream, " %x %x %lx", word, s->patternDelay, units) < 0;
    }
    default:
        return std::fputs(" 0000", stream) < 0;
    }
}

int EmitChannelFields(FILE* stream, int channels) {
    if (!stream)
        return 0;
    int failed = 0;
    for (int i = 0; i < channels && i < MaxChannels; i++)
        failed |= PutChannelField(stream, &ChannelSlots[i]);
    return failed;
}

// The state of one run, relative to the first entry's start.
struct ScheduleRun {
    FILE* stream;   // null for a dry run
    int channels;   // 2 per chassis
    double t0;      // start time of the first entry
    double trigger; // current trigger time, whole us
    int lines;      // lines written or counted
    bool newLine;   // the next entry needs a new line
};

// Places the entry on the first channel free for it on the current line.
static bool PlaceOnChannel(const ScheduleRun* run, const Entry* e, double rel) {
    for (int i = 0; i < run->channels; i++) {
        ChannelSlot* s = &ChannelSlots[i];
        if (s->used || !(s->endTime < rel) || !(rel - run->trigger <= MaxPatternOffset))
            continue;
        s->entry = *e;
        s->endTime = BusyUntil(e, rel);
        s->used = 1;
        s->start = rel;
        s->patternDelay = static_cast<int>(CountIn((rel - run->trigger) / DelayUnit + 0.5, 65532));
        return true;
    }
    return false;
}

// Completes the open line, if any, and begins the next one for an entry at
// rel. Nonzero when the line cannot be begun (a zero trigger delay, too many
// lines in a dry run) or a write failed.
static int BeginLine(ScheduleRun* run, double rel) {
    run->newLine = false;
    if (run->lines > 0) {
        if (EmitChannelFields(run->stream, run->channels))
            return 1;
        for (int i = 0; i < run->channels; i++) {
            ChannelSlots[i].entry.type = NoType;
            ChannelSlots[i].used = ChannelSlots[i].start + 1.0 > rel;
        }
    }
    double prev = run->trigger;
    run->trigger = std::trunc(rel + 0.0125);
    double d = run->trigger - prev + 0.5;
    if (d > MaxTriggerDelay) {
        d = MaxTriggerDelay + 0.5;
        run->trigger = prev + MaxTriggerDelay;
    }
    long delay = CountIn(d, static_cast<long>(MaxTriggerDelay));
    // Triggers must be at least 1 us apart: a line that needs a zero delay
    // cannot be written, and in a dry run the table does not fit.
    if (run->lines > 0 && delay == 0)
        return 1;
    if (run->stream) {
        const char* format = run->lines == 0 ? "%x %lx" : "\r\n%x %lx";
        if (std::fprintf(run->stream, format, run->lines, delay) < 0)
            return 1;
    }
    run->lines++;
    return !run->stream && run->lines > MaxCountedLines;
}

int WritePlaybackSchedule(FILE* stream, int chassis) {
    if (chassis < 1 || 2 * chassis > MaxChannels)
        return 1;
    if (EntryCount <= 0) // nothing fits trivially, but a file needs at least one line
        return stream ? 1 : 0;
    ResetChannelSlots();
    ScheduleRun run = {stream, 2 * chassis, EntryTable[0]->startTime, 0.0, 0, false};
    for (int k = 0; k < EntryCount; k++) {
        const Entry* e = EntryTable[k];
        double rel = e->startTime - run.t0;
        // No entry the program holds starts later than the time limit plus a
        // delay below one spacing; a start beyond that (or not a number) would
        // make the bridging lines run on without end.
        if (!(rel <= 2.0 * MaxTime))
            return 1;
        for (;;) {
            if ((run.lines == 0 || run.newLine) && BeginLine(&run, rel))
                return 1;
            if (PlaceOnChannel(&run, e, rel))
                break;
            for (int i = 0; i < run.channels; i++)
                ChannelSlots[i].used = 1;
            run.newLine = true;
        }
    }
    if (EmitChannelFields(stream, run.channels))
        return 1;
    return stream && (std::fflush(stream) != 0 || std::ferror(stream));
}
