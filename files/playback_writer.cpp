// The playback writer: the lines of the channel schedule, each written as
// its trigger head and one channel field per channel; a dry run only
// answers whether the table fits.
#include "files/playback_writer.h"

#include "files/playback_format.h"
#include "model/entry_table.h"
#include "model/mode_s.h"
#include "model/schedule.h"

#include <cstring>

// The line being written; EmitChannelFields completes it.
static ScheduleLine WrittenLine;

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
static int PutChannelField(FILE* stream, const ScheduledChannel* s) {
    const Entry* e = s->entry;
    if (e == nullptr)
        return std::fputs(" 0000", stream) < 0;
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
    case Pulse:
        return std::fprintf(stream, " %x %x %lx", word, s->patternDelay, PulseWidthUnits(e)) < 0;
    default:
        return std::fputs(" 0000", stream) < 0;
    }
}

int EmitChannelFields(FILE* stream, int channels) {
    if (!stream)
        return 0;
    int failed = 0;
    for (int i = 0; i < channels && i < MaxScheduleChannels; i++)
        failed |= PutChannelField(stream, &WrittenLine.channel[i]);
    return failed;
}

// Writes the head of the line in WrittenLine and its channel fields.
static int PutLine(FILE* stream) {
    const char* format = WrittenLine.number == 0 ? "%x %lx" : "\r\n%x %lx";
    if (std::fprintf(stream, format, WrittenLine.number, WrittenLine.triggerDelay) < 0)
        return 1;
    return EmitChannelFields(stream, WrittenLine.channels);
}

int WritePlaybackSchedule(FILE* stream, int chassis) {
    if (!stream)
        return ScheduleFits(chassis) ? 0 : 1;
    ScheduleRun run;
    if (!BeginSchedule(&run, chassis, false))
        return 1; // a file needs at least one line
    ScheduleStep step;
    while ((step = NextScheduleLine(&run, &WrittenLine)) == LineReady)
        if (PutLine(stream))
            return 1;
    if (step == ScheduleBroken)
        return 1;
    return std::fflush(stream) != 0 || std::ferror(stream);
}
