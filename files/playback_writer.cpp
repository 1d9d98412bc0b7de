// The playback writer: the lines of the channel schedule, each written as
// its trigger head and one channel field per channel; a dry run only
// answers whether the table fits.
#include "files/playback_writer.h"

#include "files/playback_format.h"
#include "model/entry_table.h"
#include "model/mode_s.h"
#include "model/schedule.h"

#include <cstring>

// The line being written.
static ScheduleLine WrittenLine;

// The lines are formatted into a block that goes to the stream whenever it
// might not hold another line: a full file is a few dozen writes instead of
// a call into stdio for every field.
constexpr size_t TextBlockSize = 65536; // bytes
// Longer than any line: a head of at most 27 characters ("\r\n", 8 and 16
// hex digits) and 12 channel fields of at most 64 (a Mode S 112 field).
constexpr size_t LongestLine = 1024;

namespace {
struct TextBlock {
    size_t used; // bytes of data filled
    char data[TextBlockSize];
};
} // namespace

static TextBlock Block;

static const char HexDigits[] = "0123456789abcdef";

static void PutText(const char* text, size_t n) {
    std::memcpy(Block.data + Block.used, text, n);
    Block.used += n;
}

static void PutChar(char c) {
    Block.data[Block.used++] = c;
}

// v in lower-case hex without leading zeros, as printf's %x and %lx.
static void PutHex(unsigned long v) {
    char digits[2 * sizeof v];
    int n = 0;
    do {
        digits[n++] = HexDigits[v & 0xF];
        v >>= 4;
    } while (v != 0);
    while (n > 0)
        PutChar(digits[--n]);
}

// Two hex digits, as printf's %02x of a byte.
static void PutHexByte(uint8_t v) {
    PutChar(HexDigits[v >> 4]);
    PutChar(HexDigits[v & 0xF]);
}

// " %x %x ": a field's type word and pattern delay, and the space before
// its data.
static void PutWordAndDelay(int word, int delay) {
    PutChar(' ');
    PutHex(static_cast<unsigned>(word));
    PutChar(' ');
    PutHex(static_cast<unsigned>(delay));
    PutChar(' ');
}

// Writes the block to the stream; nonzero when a write failed.
static int WriteBlock(FILE* stream) {
    size_t n = Block.used;
    Block.used = 0;
    return std::fwrite(Block.data, 1, n, stream) != n;
}

// Puts the Mode S data of a channel field as the file carries it.
static void PutModeSData(const char* data, const uint8_t inverted[BitListSize], int calc,
                         int nbits) {
    char sent[ModeS112Digits + 1];
    ModeSDigitsSent(data, inverted, calc, nbits, sent);
    PutText(sent, std::strlen(sent));
}

static void PutChannelField(const ScheduledChannel* s) {
    const Entry* e = s->entry;
    if (e == nullptr) {
        PutText(" 0000", 5);
        return;
    }
    int word = TypeWord(e);
    switch (e->type) {
    case ModeS56:
        PutWordAndDelay(word, s->patternDelay);
        PutModeSData(e->modeS56.data, e->modeS56.invertedBits, e->modeS56.calcChecksum,
                     ModeS56Bits);
        return;
    case Atcrbs:
        PutWordAndDelay(word, s->patternDelay);
        PutHex(static_cast<unsigned>(e->atcrbsCode & 0xFFF));
        return;
    case ModeS112:
        PutWordAndDelay(word, s->patternDelay);
        PutModeSData(e->modeS112.data, e->modeS112.invertedBits, e->modeS112.calcChecksum,
                     ModeS112Bits);
        PutChar(' ');
        for (uint8_t bit : e->modeS112.droppedBits)
            PutHexByte(bit);
        return;
    case Pulse:
        PutWordAndDelay(word, s->patternDelay);
        PutHex(static_cast<unsigned long>(PulseWidthUnits(e)));
        return;
    default:
        PutText(" 0000", 5);
        return;
    }
}

// Puts the head of the line in WrittenLine and its channel fields.
static void PutLine() {
    if (WrittenLine.number != 0)
        PutText("\r\n", 2);
    PutHex(static_cast<unsigned>(WrittenLine.number));
    PutChar(' ');
    PutHex(static_cast<unsigned long>(WrittenLine.triggerDelay));
    for (int i = 0; i < WrittenLine.channels && i < MaxScheduleChannels; i++)
        PutChannelField(&WrittenLine.channel[i]);
}

int WritePlaybackSchedule(FILE* stream, int chassis) {
    if (!stream)
        return ScheduleFits(chassis) ? 0 : 1;
    ScheduleRun run;
    if (!BeginSchedule(&run, chassis, false))
        return 1; // a file needs at least one line
    Block.used = 0;
    ScheduleStep step;
    while ((step = NextScheduleLine(&run, &WrittenLine)) == LineReady) {
        if (TextBlockSize - Block.used < LongestLine && WriteBlock(stream))
            return 1;
        PutLine();
    }
    // What was formatted goes out even when a line could not be.
    bool failed = WriteBlock(stream) || step == ScheduleBroken;
    return failed || std::fflush(stream) != 0 || std::ferror(stream);
}
