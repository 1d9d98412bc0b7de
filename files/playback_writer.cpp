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

// Each field is put at a cursor into the block and gives the cursor after
// it: kept in a local, the cursor is not read back from the block after
// every character, as a character store may change any object.
static char* PutText(char* at, const char* text, size_t n) {
    std::memcpy(at, text, n);
    return at + n;
}

// v in lower-case hex without leading zeros, as printf's %x and %lx: the
// digits counted first, then written from the last.
static char* PutHex(char* at, unsigned long v) {
    int n = 1;
    for (unsigned long rest = v >> 4; rest != 0; rest >>= 4)
        n++;
    for (int i = n - 1; i >= 0; i--, v >>= 4)
        at[i] = HexDigits[v & 0xF];
    return at + n;
}

// Two hex digits, as printf's %02x of a byte.
static char* PutHexByte(char* at, uint8_t v) {
    at[0] = HexDigits[v >> 4];
    at[1] = HexDigits[v & 0xF];
    return at + 2;
}

// " %x %x ": a field's type word and pattern delay, and the space before
// its data.
static char* PutWordAndDelay(char* at, int word, int delay) {
    *at++ = ' ';
    at = PutHex(at, static_cast<unsigned>(word));
    *at++ = ' ';
    at = PutHex(at, static_cast<unsigned>(delay));
    *at++ = ' ';
    return at;
}

// Writes the block to the stream; nonzero when a write failed.
static int WriteBlock(FILE* stream) {
    size_t n = Block.used;
    Block.used = 0;
    return std::fwrite(Block.data, 1, n, stream) != n;
}

// Puts the Mode S data of a channel field as the file carries it, made in
// the block itself: the NUL after the digits is where the next text goes.
static char* PutModeSData(char* at, const char* data, const uint8_t inverted[BitListSize], int calc,
                          int nbits) {
    return at + ModeSDigitsSent(data, inverted, calc, nbits, at);
}

static char* PutChannelField(char* at, const ScheduledChannel* s) {
    const Entry* e = s->entry;
    if (e == nullptr)
        return PutText(at, " 0000", 5);
    int word = TypeWord(e);
    switch (e->type) {
    case ModeS56:
        at = PutWordAndDelay(at, word, s->patternDelay);
        return PutModeSData(at, e->modeS56.data, e->modeS56.invertedBits, e->modeS56.calcChecksum,
                            ModeS56Bits);
    case Atcrbs:
        at = PutWordAndDelay(at, word, s->patternDelay);
        return PutHex(at, static_cast<unsigned>(e->atcrbsCode & 0xFFF));
    case ModeS112:
        at = PutWordAndDelay(at, word, s->patternDelay);
        at = PutModeSData(at, e->modeS112.data, e->modeS112.invertedBits, e->modeS112.calcChecksum,
                          ModeS112Bits);
        *at++ = ' ';
        for (uint8_t bit : e->modeS112.droppedBits)
            at = PutHexByte(at, bit);
        return at;
    case Pulse:
        at = PutWordAndDelay(at, word, s->patternDelay);
        return PutHex(at, static_cast<unsigned long>(PulseWidthUnits(e)));
    default:
        return PutText(at, " 0000", 5);
    }
}

// Puts the head of the line in WrittenLine and its channel fields.
static void PutLine() {
    char* at = Block.data + Block.used;
    if (WrittenLine.number != 0)
        at = PutText(at, "\r\n", 2);
    at = PutHex(at, static_cast<unsigned>(WrittenLine.number));
    *at++ = ' ';
    at = PutHex(at, static_cast<unsigned long>(WrittenLine.triggerDelay));
    for (int i = 0; i < WrittenLine.channels && i < MaxScheduleChannels; i++)
        at = PutChannelField(at, &WrittenLine.channel[i]);
    Block.used = static_cast<size_t>(at - Block.data);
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
