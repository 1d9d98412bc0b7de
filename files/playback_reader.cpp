// Reading a playback file back into entries. Every line is checked as it is
// read; the first malformed line is reported with the offending token and the
// whole line, and reading stops there. Entries of a line reach the table only
// once the whole line has been read without error.
#include "files/playback_reader.h"

#include "files/binary_file.h"
#include "files/playback_format.h"
#include "model/entry_table.h"
#include "model/enum_tables.h"
#include "model/front_end.h"
#include "model/hex_string.h"
#include "model/mode_s.h"
#include "model/number_text.h"
#include "model/refuse.h"
#include "model/schedule.h"
#include "model/section_rules.h"
#include "model/variation.h"

#include <cstdio>
#include <cstring>

constexpr int LineBufferSize = 1000; // a line holds at most 999 characters
constexpr int LineChannels = 6;      // working entries of one line
// Start times from here on are never added: 5 us above the latest start an
// entry holds.
constexpr double NoStartBound = MaxTime + 5.0; // us
static_assert(NoStartBound == 6000000005.0, "the bound is exact in a double");

namespace {
enum LineRead { LineEnd, LineWhole, LineTooLong };
} // namespace

// The file is taken a block at a time: one call into stdio for every 64 KB
// instead of one for every character.
constexpr size_t TextBlockSize = 65536; // bytes

namespace {
struct TextBlock {
    FILE* stream;
    size_t next, end; // the characters not taken yet are data[next .. end)
    bool ended;       // the stream has no more
    char data[TextBlockSize];
};
} // namespace

// The block of the file being read (static: too large for every stack).
static TextBlock Block;

static void BeginTextBlock(FILE* stream) {
    Block.stream = stream;
    Block.next = Block.end = 0;
    Block.ended = false;
}

// Makes sure the block holds a character not taken yet; false at the end of
// the stream.
static bool FillTextBlock() {
    if (Block.next < Block.end)
        return true;
    if (Block.ended)
        return false;
    Block.next = 0;
    Block.end = std::fread(Block.data, 1, sizeof Block.data, Block.stream);
    Block.ended = Block.end < sizeof Block.data;
    return Block.end > 0;
}

// The next character as getc gives it, or EOF.
static int NextChar() {
    if (!FillTextBlock())
        return EOF;
    return static_cast<unsigned char>(Block.data[Block.next++]);
}

// Moves the characters before the next CR or LF in the block, at most room
// of them, into out; how many were moved. The line reader then needs to look
// at one character at a time only for the line breaks.
static int TakePlainChars(char* out, int room) {
    if (!FillTextBlock())
        return 0;
    const char* p = Block.data + Block.next;
    size_t n = Block.end - Block.next;
    if (n > static_cast<size_t>(room))
        n = static_cast<size_t>(room);
    if (const void* lf = std::memchr(p, '\n', n))
        n = static_cast<size_t>(static_cast<const char*>(lf) - p);
    if (const void* cr = std::memchr(p, '\r', n))
        n = static_cast<size_t>(static_cast<const char*>(cr) - p);
    std::memcpy(out, p, n);
    Block.next += n;
    return static_cast<int>(n);
}

// Gives back the character NextChar gave last, as ungetc does.
static void PutBackChar() {
    Block.next--;
}

// Reads one line of at most 999 characters into line, turning CR LF into LF
// so that a line break counts as one character whatever the file's origin.
// A line that does not fit the buffer is reported as too long; a last line of
// exactly 999 characters without a line break is still whole.
static LineRead ReadLine(char line[LineBufferSize]) {
    int n = 0;
    while (n < LineBufferSize - 1) {
        n += TakePlainChars(line + n, LineBufferSize - 1 - n);
        if (n == LineBufferSize - 1)
            break;
        int c = NextChar();
        if (c == EOF)
            break;
        if (c == '\r') {
            int next = NextChar();
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                PutBackChar();
        }
        line[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    line[n] = '\0';
    if (n == 0)
        return LineEnd;
    if (line[n - 1] == '\n')
        return LineWhole;
    if (n < LineBufferSize - 1)
        return LineWhole;
    if (NextChar() == EOF)
        return LineWhole;
    PutBackChar();
    return LineTooLong;
}

namespace {
// A token of the line in hand, which stays as it was read: its first
// character and its length. The character after it ends every token (a
// space, a tab or the line's end) and is neither a digit nor a sign.
struct Token {
    const char* text;
    int length;
};

// Which characters end a token: a space, a tab and the end of the line.
struct SeparatorTable {
    bool ends[256];
    constexpr SeparatorTable() : ends() {
        ends[static_cast<unsigned char>(' ')] = true;
        ends[static_cast<unsigned char>('\t')] = true;
        ends[static_cast<unsigned char>('\0')] = true;
    }
};
} // namespace

static constexpr SeparatorTable Separators;

static bool EndsToken(char c) {
    return Separators.ends[static_cast<unsigned char>(c)];
}

// The next token of the line, split on runs of spaces and tabs; the line
// break stays part of the last token. False when the line is used up.
static bool NextToken(const char** cursor, Token* token) {
    const char* p = *cursor;
    while (*p == ' ' || *p == '\t')
        p++;
    if (*p == '\0') {
        *cursor = p;
        return false;
    }
    const char* start = p;
    while (!EndsToken(*p))
        p++;
    token->text = start;
    token->length = static_cast<int>(p - start);
    *cursor = p;
    return true;
}

// The token as a text of its own, for the messages.
namespace {
struct TokenText {
    char text[LineBufferSize];
    explicit TokenText(Token t) {
        std::memcpy(text, t.text, static_cast<size_t>(t.length));
        text[t.length] = '\0';
    }
};
} // namespace

// The token read as "%x" reads it. The character after a token stops the
// digits, so the token is read where it lies; only one that starts with
// white space other than blanks (a CR, a line break) is read as a text of
// its own, since the white space skipped first could run past its end.
static bool ScanHexToken(Token t, int32_t* value) {
    char first = t.text[0];
    if (first != '\n' && first != '\r' && first != '\v' && first != '\f')
        return ScanHex(t.text, value);
    return ScanHex(TokenText(t).text, value);
}

namespace {
// What the reader knows about the line in hand, for its messages.
struct LineInHand {
    Window* owner;
    const char* line;   // the line as read, with its line break
    const char* cursor; // where the next token starts
};
} // namespace

static bool RefuseLine(const LineInHand* l) {
    return RefuseTo(l->owner, "Bad Line: \n%s", l->line);
}

// Shows format with the token and the line. The formats are the fixed
// texts of this reader, each taking a token and then the line.
static bool RefuseToken(const LineInHand* l, const char* format, Token token) {
    std::snprintf(Korvane.MessageText, sizeof Korvane.MessageText, format, TokenText(token).text,
                  l->line);
    ShowMessage(l->owner);
    return false;
}

// Takes the count tokens a channel field needs after its type word; false
// (after the message) when the line ends before them.
static bool TakeTokens(LineInHand* l, Token* tokens, int count) {
    for (int i = 0; i < count; i++)
        if (!NextToken(&l->cursor, &tokens[i]))
            return RefuseLine(l);
    return true;
}

static bool ReadStart(LineInHand* l, Token token, double t_offset, Entry* e) {
    int32_t delay;
    if (!ScanHexToken(token, &delay))
        return RefuseToken(l, "Bad Pattern Delay: %s\n%s", token);
    e->startTime = delay * DelayUnit + t_offset;
    return true;
}

// The first n characters of token as a well-formed hex string of n digits,
// last holding the data the field was given before. The length is known
// when compiling: a token long enough, as a written file's always is, is
// then copied and compared a word at a time.
template <int n> static void TakeHexData(char* field, Token token, LastHexString<n>* last) {
    if (token.length >= n) {
        std::memcpy(field, token.text, n);
        field[n] = '\0';
    } else {
        std::memcpy(field, token.text, static_cast<size_t>(token.length));
        field[token.length] = '\0';
    }
    last->Normalize(field);
}

// The data of the last Mode S field of each length.
static LastHexString<ModeS56Digits> ReadData56;
static LastHexString<ModeS112Digits> ReadData112;

// The dropped-bit list, two characters a byte, a character that is no hex
// digit (the line break too) counting as 0; a byte that names no bit of the
// message becomes 0, places the token does not reach keep theirs.
static void TakeDroppedBits(uint8_t bits[BitListSize], Token token) {
    const char* p = token.text;
    for (int i = 0, left = token.length; i < BitListSize && left > 0; i++, p += 2, left -= 2) {
        int v = HexDigitValue(p[0]);
        if (left > 1)
            v = v * 16 + HexDigitValue(p[1]);
        bits[i] = BitNumberOrEmpty(v, ModeS112Bits);
    }
}

// Reads the channel field whose type word is word into e. *taken tells
// whether the field held a transmission. False after a message.
static bool ReadChannelField(LineInHand* l, int32_t word, double t_offset, Entry* e, bool* taken) {
    Token t[3];
    int32_t value;
    *taken = true;
    e->amplitude.value = DecodeAmplitude(word);
    switch (TypeOfPlaybackCode(word & PlaybackTypeBits)) {
    case NoType:
        *taken = false;
        return true;
    case ModeS56:
        e->type = ModeS56;
        e->modeS56.preamble = word & 0xF;
        if (!TakeTokens(l, t, 2) || !ReadStart(l, t[0], t_offset, e))
            return false;
        TakeHexData(e->modeS56.data, t[1], &ReadData56);
        return true;
    case Atcrbs:
        e->type = Atcrbs;
        if (!TakeTokens(l, t, 2) || !ReadStart(l, t[0], t_offset, e))
            return false;
        if (!ScanHexToken(t[1], &value))
            return RefuseToken(l, "Bad ATCRBS Code: %s\n%s", t[1]);
        e->atcrbsCode = value & 0xFFF;
        return true;
    case ModeS112:
        e->type = ModeS112;
        e->modeS112.preamble = word & 0xF;
        if (!TakeTokens(l, t, 3) || !ReadStart(l, t[0], t_offset, e))
            return false;
        TakeHexData(e->modeS112.data, t[1], &ReadData112);
        TakeDroppedBits(e->modeS112.droppedBits, t[2]);
        return true;
    case Pulse:
        e->type = Pulse;
        if (!TakeTokens(l, t, 2) || !ReadStart(l, t[0], t_offset, e))
            return false;
        if (!ScanHexToken(t[1], &value))
            return RefuseToken(l, "Bad Pulse Width: %s\n%s", t[1]);
        e->width.value = value * TimeGrid;
        return true;
    default:
        std::snprintf(Korvane.MessageText, sizeof Korvane.MessageText, "Bad Type: %x\n%s",
                      static_cast<unsigned>(word), l->line);
        ShowMessage(l->owner);
        return false;
    }
}

// The record set to the defaults a field starts from, in vector-wide
// pieces: the compiler's inline copy of a whole record starts slowly, and
// every entry of a file is one such copy.
static void SetToDefaults(Entry* e) {
    struct Piece {
        uint64_t w[2];
    };
    static_assert(sizeof(Entry) % sizeof(Piece) == 0, "whole pieces");
    const char* from = reinterpret_cast<const char*>(&Korvane.DefaultEntry);
    char* to = reinterpret_cast<char*>(e);
    for (size_t i = 0; i < sizeof(Entry); i += sizeof(Piece)) {
        Piece p;
        std::memcpy(&p, from + i, sizeof p);
        std::memcpy(to + i, &p, sizeof p);
    }
}

// Reads the channel fields of the line into the working entries; returns
// how many were taken, or -1 after a message.
static int ReadChannelFields(LineInHand* l, double t_offset, Entry* const eda[LineChannels]) {
    int taken = 0;
    for (Token token; NextToken(&l->cursor, &token);) {
        if (taken == LineChannels) {
            std::snprintf(Korvane.MessageText, sizeof Korvane.MessageText,
                          "More than %d channels in line\n%s", LineChannels, l->line);
            ShowMessage(l->owner);
            return -1;
        }
        Entry* e = eda[taken];
        SetToDefaults(e);
        int32_t word;
        if (!ScanHexToken(token, &word)) {
            RefuseToken(l, "Bad Type: %s\n%s", token);
            return -1;
        }
        bool used;
        if (!ReadChannelField(l, word, t_offset, e, &used))
            return -1;
        if (used)
            taken++;
    }
    return taken;
}

// True when the taken entries all join in the order of their fields, as
// in a file the writer made: every start below NoStartBound, none earlier
// than the field before.
static bool InFieldOrder(Entry* const eda[LineChannels], int taken) {
    for (int k = 0; k < taken; k++) {
        double start = eda[k]->startTime;
        if (!(start < NoStartBound) || (k > 0 && start < eda[k - 1]->startTime))
            return false;
    }
    return true;
}

// The order in which the taken entries join the table: earliest first, the
// earlier field on equal times; a start from NoStartBound on, or not a
// number, never joins. Returns how many join.
static int LineOrder(Entry* const eda[LineChannels], int taken, int order[LineChannels]) {
    if (InFieldOrder(eda, taken)) {
        for (int k = 0; k < taken; k++)
            order[k] = k;
        return taken;
    }
    bool placed[LineChannels] = {};
    for (int n = 0;; n++) {
        int best = -1;
        double bound = NoStartBound;
        for (int k = 0; k < taken; k++) {
            if (!placed[k] && eda[k]->startTime < bound) {
                best = k;
                bound = eda[k]->startTime;
            }
        }
        if (best < 0)
            return n;
        placed[best] = true;
        order[n] = best;
    }
}

namespace {
// Where the working entries of a line are: the next free records, in
// place, while the table has room for a whole line, which saves copying
// each entry; near the end of the table the entries of Spare, copied while
// there is room.
struct LineEntries {
    Entry* at[LineChannels];
    bool inPlace;
};
} // namespace

static Entry Spare[LineChannels];

static void PlaceLineEntries(LineEntries* w) {
    w->inPlace = Korvane.EntryCount <= MaxEntries - LineChannels;
    for (int k = 0; k < LineChannels; k++)
        w->at[k] = w->inPlace ? Korvane.EntryTable[Korvane.EntryCount + k] : &Spare[k];
}

// After a line that stops the reading: the records it read into are free again.
static void FreeLineRecords(const LineEntries* w) {
    if (!w->inPlace)
        return;
    for (Entry* e : w->at)
        e->type = NoType;
}

// Adds the taken entries in their order; false when the table is full.
static bool AddLineEntries(Window* owner, LineEntries* w, int taken) {
    int order[LineChannels];
    int joining = LineOrder(w->at, taken, order);
    if (!w->inPlace) {
        for (int n = 0; n < joining; n++)
            if (AddLoadedEntry(owner, w->at[order[n]]) != 0)
                return false;
        return true;
    }
    // The records are in the table's next free slots already: the slots are
    // put in the order, the joining ones first and counted, the others free.
    Entry** slots = Korvane.EntryTable + Korvane.EntryCount;
    bool joins[LineChannels] = {};
    for (int n = 0; n < joining; n++) {
        slots[n] = w->at[order[n]];
        joins[order[n]] = true;
    }
    for (int k = 0, n = joining; k < LineChannels; k++)
        if (!joins[k])
            slots[n++] = w->at[k];
    for (int n = joining; n < LineChannels; n++)
        slots[n]->type = NoType;
    for (int n = 0; n < joining; n++)
        KeepLoadedRecord();
    return true;
}

// Reads one line in hand; false when reading stops here.
static bool ReadTriggerLine(LineInHand* l, double* t_offset) {
    Token number, delayToken;
    if (!NextToken(&l->cursor, &number)) // only blanks: a harmless last line
        return false;
    if (!NextToken(&l->cursor, &delayToken))
        return RefuseLine(l);
    int32_t delay;
    if (!ScanHexToken(delayToken, &delay))
        return RefuseToken(l, "Bad Trigger Delay: %s\n%s", delayToken);
    *t_offset += delay;
    LineEntries w;
    PlaceLineEntries(&w);
    int taken = ReadChannelFields(l, *t_offset, w.at);
    if (taken < 0) {
        FreeLineRecords(&w);
        return false;
    }
    return AddLineEntries(l->owner, &w, taken);
}

// The line in hand, from 1 (for the front end's messages).
static int LineNumber;

int PlaybackLineNumber() {
    return LineNumber;
}

void ReadPlaybackEntries(Window* owner, FILE* stream, double timeOffset) {
    char line[LineBufferSize];
    double t_offset = timeOffset;
    LineInHand l = {owner, line, line};
    BeginTextBlock(stream);
    LineNumber = 0;
    for (;;) {
        LineRead r = ReadLine(line);
        if (r == LineEnd)
            return;
        LineNumber++;
        if (r == LineTooLong) {
            RefuseLine(&l);
            return;
        }
        l.cursor = line;
        if (!ReadTriggerLine(&l, &t_offset))
            return;
    }
}
