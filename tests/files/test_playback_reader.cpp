// The playback reader: the two-line example, the line and field rules, every
// message it shows, and where reading stops.
#include "file_fixture.h"
#include "files/binary_file.h"
#include "files/playback_format.h"

#include <cstring>

// After the line number and the trigger delay come the channels: type word, pattern delay, data.
// All are hexadecimal, and pattern delays count steps of 0.025 us, so 190 is 400 steps or 10 us,
// and fc0 is octal 7700.
static const char ExampleLine0[] = "0 0 3d8f 0 5D4840D6F8740F 5c40 190 fc0";
// The trigger delay 7d0 is 2000 us after the line before. The pulse starts 14 hex, or 20 steps,
// later at 2000.5 and is 28 hex, or 40 steps, wide, which makes 1.0 us.
static const char ExampleLine1[] = "1 7d0 9ec0 14 28 7a5f 28 8D4840D6202CC371C32CE0576098 "
                                   "0500000000000000";

// A void function, as ASSERT_EQ requires. A wrong count returns from here before a missing entry
// is touched, but the calling test goes on.
static void ExpectExampleEntries() {
    ASSERT_EQ(Korvane.EntryCount, 4);
    const Entry* a = Korvane.EntryTable[0];
    EXPECT_EQ(a->type, ModeS56);
    EXPECT_EQ(a->startTime, 0.0);
    EXPECT_EQ(a->amplitude.value, -20.0);
    EXPECT_EQ(a->modeS56.preamble, 15);
    EXPECT_STREQ(a->modeS56.data, "5D4840D6F8740F");
    const Entry* b = Korvane.EntryTable[1];
    EXPECT_EQ(b->type, Atcrbs);
    EXPECT_EQ(b->startTime, 10.0);
    EXPECT_EQ(b->amplitude.value, -30.0);
    EXPECT_EQ(b->atcrbsCode, 07700);
    const Entry* c = Korvane.EntryTable[2];
    EXPECT_EQ(c->type, Pulse);
    EXPECT_EQ(c->startTime, 2000.5);
    EXPECT_EQ(c->amplitude.value, -10.0);
    EXPECT_EQ(c->width.value, 1.0);
    const Entry* d = Korvane.EntryTable[3];
    EXPECT_EQ(d->type, ModeS112);
    EXPECT_EQ(d->startTime, 2001.0);
    EXPECT_EQ(d->amplitude.value, -45.5);
    EXPECT_EQ(d->modeS112.preamble, 15);
    EXPECT_STREQ(d->modeS112.data, "8D4840D6202CC371C32CE0576098");
    // The file carries the parity digits as they are, so nothing is left to be computed.
    EXPECT_EQ(d->modeS112.calcChecksum, 0);
    const uint8_t dropped[8] = {5, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(d->modeS112.droppedBits, dropped, 8), 0);
    EXPECT_TRUE(ShownMessages.empty());
}

TEST(PlaybackReader, ExampleWithEitherLineBreak) {
    // Four texts in all: each kind of line break, with and without one after the last line.
    for (const char* lineBreak : {"\r\n", "\n"}) {
        for (const char* end : {"", lineBreak}) {
            StartAfresh();
            ReadPlaybackText(std::string(ExampleLine0) + lineBreak + ExampleLine1 + end);
            ExpectExampleEntries();
        }
    }
}

TEST(PlaybackReader, EntriesStartFromTheDefaultsNotTheTemplate) {
    StartAfresh();
    // Values that differ from the defaults, so that an entry started from the template would show
    // 77 and 1 below.
    Korvane.EntryTemplate.spacing.value = 77.0;
    Korvane.EntryTemplate.modeS56.calcChecksum = 1;
    // The word 2000 has just its type bits set, which reads as 0 dBm and preamble 0.
    ReadPlaybackText("0 0 2000 0 5D4840D6F8740F");
    ASSERT_EQ(Korvane.EntryCount, 1);
    EXPECT_EQ(Korvane.EntryTable[0]->type, ModeS56);
    EXPECT_EQ(Korvane.EntryTable[0]->startTime, 0.0);
    EXPECT_EQ(Korvane.EntryTable[0]->amplitude.value, 0.0);
    EXPECT_EQ(Korvane.EntryTable[0]->modeS56.preamble, 0);
    EXPECT_EQ(Korvane.EntryTable[0]->spacing.value, 500.0);
    EXPECT_EQ(Korvane.EntryTable[0]->modeS56.calcChecksum, 0);
}

TEST(PlaybackReader, TriggerDelaysAndOffsetMakeTheTimeBase) {
    StartAfresh();
    // Trigger delays add up over the lines, even those with no channel or with empty ones: 3e8 is
    // 1000, then 0, then a is 10. The pattern delay of 28 hex adds 1.0. The line numbers 5, 6 and
    // 9 play no part in the time.
    ReadPlaybackText("5 3e8\n6 0 0000 0000\n9 a 8000 28 28", 1500.0);
    ASSERT_EQ(Korvane.EntryCount, 1);
    EXPECT_EQ(Korvane.EntryTable[0]->startTime, 1500.0 + 1000.0 + 10.0 + 1.0);
    EXPECT_TRUE(ShownMessages.empty());
}

TEST(PlaybackReader, LineEntriesAreAddedInTimeOrder) {
    StartAfresh();
    // The first field starts at 50 hex, or 80 steps, which is 2.0 us, so it has to move behind the
    // three that start at 0.
    ReadPlaybackText("0 0 9ec0 50 28 3d8f 0 5D4840D6F8740F 9ec0 0 4 9ec0 0 8");
    ASSERT_EQ(Korvane.EntryCount, 4);
    EXPECT_EQ(Korvane.EntryTable[0]->type, ModeS56);
    EXPECT_EQ(Korvane.EntryTable[1]->width.value, 0.1); // equal start: the earlier field first
    EXPECT_EQ(Korvane.EntryTable[2]->width.value, 0.2);
    EXPECT_EQ(Korvane.EntryTable[3]->startTime, 2.0);
}

TEST(PlaybackReader, SixChannelsAndEmptyFields) {
    // Six pulses. The empty channel in front of them does not count towards the six, but after the
    // sixth even an empty word is one too many.
    const std::string six = " 8000 0 28 8000 0 28 8000 0 28 8000 0 28 8000 0 28 8000 0 28";
    StartAfresh();
    ReadPlaybackText("0 0 0000" + six);
    EXPECT_EQ(Korvane.EntryCount, 6);
    EXPECT_TRUE(ShownMessages.empty());
    StartAfresh();
    ReadPlaybackText("0 0 0000 0000\n1 0" + six + " 0000");
    // The six good channels of the refused line are not added either.
    EXPECT_EQ(Korvane.EntryCount, 0);
    ASSERT_EQ(ShownMessages.size(), 1u);
    EXPECT_EQ(ShownMessages[0], "More than 6 channels in line\n1 0" + six + " 0000");
}

// A type word is an empty channel by its type bits alone, whatever its other
// bits hold, and takes no further tokens; the largest pattern delay the
// writer produces comes back as 1638.3 us.
TEST(PlaybackReader, WordWithoutTypeBitsIsAnEmptyChannel) {
    StartAfresh();
    // 1ff5 and 0 both have their top three bits clear and are skipped. fffc is 65532 steps of
    // 0.025 us, which is 1638.3.
    ReadPlaybackText("0 0 1ff5 8000 0 28 0 8000 fffc 28");
    ASSERT_EQ(Korvane.EntryCount, 2);
    EXPECT_TRUE(ShownMessages.empty());
    EXPECT_EQ(Korvane.EntryTable[0]->type, Pulse);
    EXPECT_EQ(Korvane.EntryTable[0]->startTime, 0.0);
    EXPECT_EQ(Korvane.EntryTable[1]->type, Pulse);
    EXPECT_DOUBLE_EQ(Korvane.EntryTable[1]->startTime, 1638.3);
}

TEST(PlaybackReader, ModeSDataAndDroppedBits) {
    StartAfresh();
    // The first data is cut to 14 digits and the second filled up with zeros. 0571 is the pair 05
    // and 71, and since 71 hex is 113, above the last bit number 112, it becomes 0.
    ReadPlaybackText("0 0 2000 0 5d4840d6f8740f123456 2000 0 abc 6000 0 8d 0571 "
                     "6000 0 8d 7 6000 0 8d 7");
    ASSERT_EQ(Korvane.EntryCount, 5);
    EXPECT_STREQ(Korvane.EntryTable[0]->modeS56.data, "5D4840D6F8740F");
    EXPECT_STREQ(Korvane.EntryTable[1]->modeS56.data, "ABC00000000000");
    EXPECT_STREQ(Korvane.EntryTable[2]->modeS112.data, "8D00000000000000000000000000");
    const uint8_t first[8] = {5, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(Korvane.EntryTable[2]->modeS112.droppedBits, first, 8), 0);
    EXPECT_EQ(Korvane.EntryTable[3]->modeS112.droppedBits[0], 7);
    EXPECT_EQ(Korvane.EntryTable[4]->modeS112.droppedBits[0], 7); // no line break on the last line
    StartAfresh();
    // With the line break taken as a 0 the pair is 70 hex, which is 112.
    ReadPlaybackText("0 0 6000 0 8d 7\n");
    ASSERT_EQ(Korvane.EntryCount, 1);
    EXPECT_EQ(Korvane.EntryTable[0]->modeS112.droppedBits[0], 112); // the line break pairs as a 0
    StartAfresh();
    // Ten pairs are given, and the two beyond the eight places are dropped.
    ReadPlaybackText("0 0 6000 0 8d 01020304050607080910\n");
    const uint8_t eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(std::memcmp(Korvane.EntryTable[0]->modeS112.droppedBits, eight, 8), 0);
}

TEST(PlaybackReader, OutOfRangeValuesAreClampedOnIntake) {
    StartAfresh();
    // -28 is a delay of -1.0 us, raised to 0. The word 3000 holds the lowest amplitude its nine
    // bits can give. The widths 0 and ffffff are brought to the two ends of the range.
    ReadPlaybackText("0 0 3000 -28 8d 5000 0 7fff 8000 0 0 8000 0 ffffff");
    ASSERT_EQ(Korvane.EntryCount, 4);
    EXPECT_EQ(Korvane.EntryTable[0]->startTime, 0.0);
    EXPECT_EQ(Korvane.EntryTable[0]->amplitude.value, -95.0); // -128 dBm
    EXPECT_EQ(Korvane.EntryTable[1]->atcrbsCode, 0xFFF);
    EXPECT_EQ(Korvane.EntryTable[2]->width.value, 0.1);
    EXPECT_EQ(Korvane.EntryTable[3]->width.value, 1600.0);
}

TEST(PlaybackReader, StartsBeyondTheTimeLimitAreDropped) {
    StartAfresh();
    char text[200];
    // Two lines of 0x7fffffff us, then a delay up to 5999999000 us.
    std::snprintf(text, sizeof text, "0 7fffffff\n1 7fffffff\n2 %x 8000 0 28 8000 9d30 28",
                  static_cast<unsigned>(5999999000.0 - 2.0 * 0x7fffffff));
    ReadPlaybackText(text);
    ASSERT_EQ(Korvane.EntryCount, 1);
    EXPECT_EQ(Korvane.EntryTable[0]->startTime, 5999999000.0);
    EXPECT_TRUE(ShownMessages.empty());
}

TEST(PlaybackReader, EveryMessage) {
    const std::string long999(999, '1');
    // Each message ends with the faulty line, its line break shown as a single \n even if it was
    // CR LF. Entries of earlier lines stay and those of the faulty line are not added. A bad last
    // token also shows the line break read with it, which is why "w" is followed by two. In the
    // last case the line is cut after 999 characters, so the 2 is missing from the message.
    struct Case {
        std::string text;
        std::string message;
        int entries;
    } cases[] = {
        {"0 0 8000 0 28\n1", "Bad Line: \n1", 1},
        {"0 0 8000 0 28\n\n1 0", "Bad Line: \n\n", 1},
        {"0 0 8000 0 28\n\n", "Bad Line: \n\n", 1},
        {"0 0 8000 0", "Bad Line: \n0 0 8000 0", 0},
        {"0 0 6000 0 8d\n", "Bad Line: \n0 0 6000 0 8d\n", 0},
        {"0 0 4000 0\r\n", "Bad Line: \n0 0 4000 0\n", 0},
        // A CR that does not begin a CR LF is a character of the line.
        {"0 0 4000 0\r5\n", "Bad Line: \n0 0 4000 0\r5\n", 0},
        {"0 0 4000 0\r\r\n", "Bad Line: \n0 0 4000 0\r\n", 0},
        {"0 zz 8000 0 28", "Bad Trigger Delay: zz\n0 zz 8000 0 28", 0},
        {"0 0 zz 0 28\n", "Bad Type: zz\n0 0 zz 0 28\n", 0},
        {"0 0 8000 0 28 \n", "Bad Type: \n\n0 0 8000 0 28 \n", 0},
        {"0 0 a000 0 28", "Bad Type: a000\n0 0 a000 0 28", 0},
        {"0 0 fe3d8 0 28", "Bad Type: fe3d8\n0 0 fe3d8 0 28", 0},
        {"0 0 -1 0 28", "Bad Type: ffffffff\n0 0 -1 0 28", 0},
        {"0 0 2000 p 5D", "Bad Pattern Delay: p\n0 0 2000 p 5D", 0},
        {"0 0 4000 0 q", "Bad ATCRBS Code: q\n0 0 4000 0 q", 0},
        {"0 0 8000 0 w\r\n", "Bad Pulse Width: w\n\n0 0 8000 0 w\n", 0},
        {"0 0 8000 0 28\n1 0 8000 0 28\n2 0 c000 0 28\n3 0 8000 0 28",
         "Bad Type: c000\n2 0 c000 0 28\n", 2},
        {"0 0 8000 0 28\n" + long999 + "2\n", "Bad Line: \n" + long999, 1},
    };
    for (const Case& c : cases) {
        StartAfresh();
        ReadPlaybackText(c.text);
        ASSERT_EQ(ShownMessages.size(), 1u) << c.text;
        EXPECT_EQ(ShownMessages[0], c.message) << c.text;
        EXPECT_EQ(Korvane.EntryCount, c.entries) << c.text;
    }
}

// Ends that are no fault: an empty file, blanks after the last line break, and a line with just a
// trigger delay.
TEST(PlaybackReader, QuietEnds) {
    struct Case {
        std::string text;
        int entries;
    } cases[] = {
        {"", 0},
        {"0 0 8000 0 28\n", 1},
        {"0 0 8000 0 28\n \t ", 1},
        {"0 3e8", 0},
    };
    for (const Case& c : cases) {
        StartAfresh();
        ReadPlaybackText(c.text);
        EXPECT_TRUE(ShownMessages.empty()) << c.text;
        EXPECT_EQ(Korvane.EntryCount, c.entries) << c.text;
    }
}

// The 999-character limit counts a line break as one character.
TEST(PlaybackReader, LongestLines) {
    const std::string head = "0 0", tail = " 8000 0 28";
    // Blanks between the tokens bring the line to exactly 999 characters without changing what it
    // says.
    const std::string last999 = head + std::string(999 - head.size() - tail.size(), ' ') + tail;
    ASSERT_EQ(last999.size(), 999u);
    // One character shorter, to leave room for the line break. The padding is tabs, so these must
    // separate tokens as well.
    const std::string line998 = head + std::string(998 - head.size() - tail.size(), '\t') + tail;
    struct Case {
        std::string text;
        int entries;
    } cases[] = {
        {last999, 1},
        {line998 + "\r\n" + last999, 2},
        {line998 + "\n" + line998 + "\n", 2},
    };
    for (const Case& c : cases) {
        StartAfresh();
        ReadPlaybackText(c.text);
        EXPECT_TRUE(ShownMessages.empty()) << c.text.size();
        EXPECT_EQ(Korvane.EntryCount, c.entries) << c.text.size();
    }
    StartAfresh();
    // The same line that was read above, now with a break as its 1000th character.
    ReadPlaybackText(last999 + "\n");
    ASSERT_EQ(ShownMessages.size(), 1u);
    EXPECT_EQ(ShownMessages[0], "Bad Line: \n" + last999);
    EXPECT_EQ(Korvane.EntryCount, 0);
}

TEST(PlaybackReader, FullTableStopsInTheLine) {
    StartAfresh();
    Entry e = Korvane.DefaultEntry;
    e.type = Pulse;
    for (int i = 0; i < MaxEntries - 1; i++)
        AddLoadedEntry(nullptr, &e);
    // One place is free, so the first pulse of the line goes in and the second brings the message.
    // The next line would bring another if reading went on.
    ReadPlaybackText("0 0 8000 0 28 8000 4 28\n1 0 8000 0 28");
    EXPECT_EQ(Korvane.EntryCount, MaxEntries);
    ASSERT_EQ(ShownMessages.size(), 1u);
    EXPECT_EQ(ShownMessages[0], "Input data discarded\nExceeded 36000 records");
}

// The reader takes the file a block at a time: with a first line of every
// length from 13 to 52 characters, some line's CR LF, and a line, meet the
// ends of the blocks at each place, and every line is still read whole.
TEST(PlaybackReader, LinesAcrossReadBlocks) {
    const std::string line = "\r\n1 1 8000 0 28"; // 15 characters, one entry
    // 9333 lines, which with the first make 9334 entries and stay well below the table's limit.
    const int lines = 140000 / static_cast<int>(line.size());
    // The 40 shifts are more than the 15 characters of a line, so each place in a line gets its
    // turn at a given position of the file.
    for (int pad = 0; pad < 40; pad++) {
        StartAfresh();
        std::string text = "0 0" + std::string(static_cast<size_t>(pad), ' ') + " 8000 0 28";
        for (int i = 0; i < lines; i++)
            text += line;
        ReadPlaybackText(text);
        EXPECT_TRUE(ShownMessages.empty()) << pad;
        ASSERT_EQ(Korvane.EntryCount, lines + 1) << pad;
        // Each added line has a trigger delay of 1 us, so a lost or split line would show in the
        // start of the last entry.
        EXPECT_EQ(Korvane.EntryTable[lines]->startTime, 1.0 * lines) << pad;
    }
}
