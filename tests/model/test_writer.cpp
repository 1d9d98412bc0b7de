// The playback writer: the lines it writes, its channel scheduling, the dry
// run's limits, and the failures it reports in file mode.
#include "files/playback_writer.h"

#include "table_fixture.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Each test fills the shared table, runs WritePlaybackSchedule on it and compares the text or the
// result code, where 0 is success and 1 failure. A null file asks for a dry run, which schedules
// without writing. A line holds its number and its delay in microseconds since the previous line,
// then a group for each channel, two channels to a chassis, with 0000 for an idle one. Numbers are
// in hex, and delays inside a line count steps of 0.025 us.
class WriterTest : public TableTest {
  protected:
    // Writes the table for the chassis count into a temporary file and
    // returns what was written; the writer's result goes to *result.
    static std::string WriteToText(int chassis, int* result) {
        FILE* f = std::tmpfile();
        // This can't be an ASSERT, which needs a function returning void.
        EXPECT_NE(f, nullptr);
        *result = WritePlaybackSchedule(f, chassis);
        std::string text;
        // A stream open for both must be repositioned between writing and reading.
        std::rewind(f);
        // An int keeps EOF apart from every byte value.
        for (int c; (c = std::fgetc(f)) != EOF;)
            text.push_back(static_cast<char>(c));
        std::fclose(f);
        return text;
    }

    // For schedules that must succeed; tests of failures call WriteToText and look at the result
    // themselves.
    static std::string Written(int chassis) {
        int result = -1;
        std::string text = WriteToText(chassis, &result);
        EXPECT_EQ(result, 0);
        return text;
    }

    // The caller's text must fit the data field, as strcpy does not check; 56 bits are 14 hex
    // digits.
    static Entry* AddModeS56(double start, const char* data) {
        Entry* e = AddEntry(ModeS56, start);
        std::strcpy(e->modeS56.data, data);
        return e;
    }
};

TEST_F(WriterTest, TwoLineExampleComesOutByteForByte) {
    Entry* s56 = AddModeS56(1000.0, "5D4840D6F8740F");
    s56->amplitude.value = -20.0;
    Entry* ac = AddEntry(Atcrbs, 1010.0);
    ac->amplitude.value = -30.0;
    ac->atcrbsCode = 07700;
    Entry* p = AddEntry(Pulse, 3000.5, 1.0);
    p->amplitude.value = -10.0;
    Entry* s112 = AddEntry(ModeS112, 3001.0);
    s112->amplitude.value = -45.5;
    s112->modeS112.calcChecksum = 1;
    std::strcpy(s112->modeS112.data, "8D4840D6202CC371C32CE0000000");
    s112->modeS112.droppedBits[0] = 5;

    // The second line starts 7d0 (2000) us after the first, at 3000. The pulse at 3000.5 therefore
    // waits 14 hex, 20 steps, and the message at 3001.0 waits 28 hex, 40 steps. Levels are half-dB
    // steps in bits 12 to 4: -20 dBm is -40, or 1d8 in nine bits, as in 3d8f.
    EXPECT_EQ(Written(1), "0 0 3d8f 0 5D4840D6F8740F 5c40 190 fc0\r\n"
                          "1 7d0 9ec0 14 28 7a5f 28 8D4840D6202CC371C32CE0576098 0500000000000000");
    EXPECT_STREQ(s112->modeS112.data, "8D4840D6202CC371C32CE0000000"); // parity went into a copy
    EXPECT_EQ(WritePlaybackSchedule(nullptr, 1), 0);
}

TEST_F(WriterTest, SingleEntryGivesOneLineWithEmptyChannels) {
    AddEntry(Atcrbs, 123456.75)->atcrbsCode = 01234;
    EXPECT_EQ(Written(1), "0 0 4000 0 29c 0000");
    EXPECT_EQ(Written(3), "0 0 4000 0 29c 0000 0000 0000 0000 0000");
}

TEST_F(WriterTest, LevelFarOutOfRangeKeepsOnlyItsLowNineBits) {
    // -3e8 dBm is -600000000 half-dB steps, a multiple of 512: bits 12..4 are 0.
    AddEntry(Atcrbs, 0.0)->amplitude.value = -3e8;
    EXPECT_EQ(Written(1), "0 0 4000 0 0 0000");
}

// The first message still occupies its channel 10 us after its start, so the second takes the
// other one, 190 hex (400 steps) later.
TEST_F(WriterTest, NearbyEntriesShareALineOnSeparateChannels) {
    AddModeS56(500.0, "58000000000000");
    AddModeS56(510.0, "58000000000000");
    EXPECT_EQ(Written(1), "0 0 200f 0 58000000000000 200f 190 58000000000000");
}

TEST_F(WriterTest, ChecksumAppliesParityThenInvertedBitsAndRawDataStaysAsHeld) {
    Entry* e = AddModeS56(0.0, "5D4840D6000000");
    // Bit numbers count from 1 at the top, so this turns 5D into DD. The parity F8740F is still
    // that of the unchanged message, and an inverted bit thus reaches the output as an error.
    e->modeS56.invertedBits[0] = 1;
    e->modeS56.calcChecksum = 1;
    EXPECT_EQ(Written(1), "0 0 200f 0 DD4840D6F8740F 0000");
    e->modeS56.calcChecksum = 0;
    EXPECT_EQ(Written(1), "0 0 200f 0 5D4840D6000000 0000");
}

// With two channels the third pulse needs a new line, but that line would start in the same whole
// microsecond as the first. Two chassis have room for all three on one line.
TEST_F(WriterTest, ThirdEntryInTheSameMicrosecondNeedsMoreChannels) {
    AddEntry(Pulse, 0.0, 0.1);
    AddEntry(Pulse, 0.3, 0.1);
    AddEntry(Pulse, 0.6, 0.1);
    EXPECT_EQ(WritePlaybackSchedule(nullptr, 1), 1);
    EXPECT_EQ(WritePlaybackSchedule(nullptr, 2), 0);
    EXPECT_EQ(Written(2), "0 0 8000 0 4 8000 c 4 8000 18 4 0000");
    // In file mode the writer stops instead of writing a line with a zero
    // trigger delay: what it wrote is the one complete line before it.
    int result = 0;
    EXPECT_EQ(WriteToText(1, &result), "0 0 8000 0 4 8000 c 4");
    EXPECT_EQ(result, 1);
}

// 1638.3 us is 65532 steps, fffc in hex.
TEST_F(WriterTest, PatternDelayReachesExactly1638Point3Microseconds) {
    AddEntry(Atcrbs, 0.0);
    AddEntry(Atcrbs, 1638.3);
    EXPECT_EQ(Written(2), "0 0 4000 0 0 4000 fffc 0 0000 0000");
}

// Channels are free here, so the delay alone forces the new line: 666 hex is 1638 us, and the
// remaining 0.325 us are d hex, 13 steps.
TEST_F(WriterTest, OneGridStepBeyond1638Point3StartsANewLine) {
    AddEntry(Atcrbs, 0.0);
    AddEntry(Atcrbs, 1638.325);
    EXPECT_EQ(Written(2), "0 0 4000 0 0 0000 0000 0000\r\n1 666 4000 d 0 0000 0000 0000");
}

// One delay can't cover 20000000 us. The empty line takes fffff0 (16777200) and the next one the
// remaining 312d10 (3222800).
TEST_F(WriterTest, LongGapIsBridgedByAnEmptyLine) {
    AddEntry(Atcrbs, 5.0);
    AddEntry(Atcrbs, 20000005.0);
    EXPECT_EQ(Written(1), "0 0 4000 0 0 0000\r\n1 fffff0 0000 0000\r\n2 312d10 4000 0 0 0000");
}

TEST_F(WriterTest, ChannelIsFreeOnlyAfterItsBusyUntilTime) {
    // A pulse of 1 us keeps its channel until 1.999 us after its start.
    AddEntry(Pulse, 0.0, 1.0);
    AddEntry(Pulse, 0.5, 1.0);
    Entry* third = AddEntry(Pulse, 2.0, 1.0);
    EXPECT_EQ(Written(1), "0 0 8000 0 28 8000 14 28\r\n1 2 8000 0 28 0000");
    // At 1.975 both channels are busy, the first until 1.999, so no line can take the pulse.
    third->startTime = 1.975;
    EXPECT_EQ(WritePlaybackSchedule(nullptr, 1), 1);
}

TEST_F(WriterTest, DryRunAcceptsAtMost6000LinesFileModeCountsNone) {
    for (int i = 0; i < 6000; i++)
        AddEntry(Atcrbs, 2000.0 * i); // too far apart to share a line
    EXPECT_EQ(WritePlaybackSchedule(nullptr, 1), 0);
    AddEntry(Atcrbs, 2000.0 * 6000);
    EXPECT_EQ(WritePlaybackSchedule(nullptr, 1), 1);
    // More chassis do not help, because it is the spacing that puts each entry on its own line.
    EXPECT_EQ(WritePlaybackSchedule(nullptr, 4), 1);

    std::string text = Written(1);
    size_t breaks = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        breaks++;
    // Breaks stand between lines and none follows the last, so 6001 lines have 6000; the last is
    // numbered 1770 hex, which is 6000.
    EXPECT_EQ(breaks, 6000u);
    EXPECT_EQ(text.substr(text.rfind("\r\n")), "\r\n1770 7d0 4000 0 0 0000");
}

// An empty table fails when there is a file to write, yet passes as a dry run.
TEST_F(WriterTest, RefusesAnEmptyTableAndChassisCountsItCannotSchedule) {
    int result = 0;
    EXPECT_EQ(WriteToText(1, &result), "");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(WritePlaybackSchedule(nullptr, 1), 0);
    AddEntry(Atcrbs, 0.0);
    EXPECT_EQ(WritePlaybackSchedule(nullptr, 0), 1);
    EXPECT_EQ(WritePlaybackSchedule(nullptr, 7), 1);
}

// The second start is finite but so large that bridging the gap with empty lines would never end;
// both modes must give up and return 1.
TEST_F(WriterTest, StartTimeThatIsNotANumberFailsInsteadOfLooping) {
    AddEntry(Atcrbs, 0.0);
    AddEntry(Atcrbs, 1e300);
    int result = 0;
    WriteToText(1, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(WritePlaybackSchedule(nullptr, 4), 1);
}

TEST_F(WriterTest, WriteErrorsAreReported) {
    for (int i = 0; i < 100; i++)
        AddEntry(ModeS112, 200.0 * i);
    // On Linux, writes to this device fail as if the disk were full.
    FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(WritePlaybackSchedule(full, 1), 1);
    std::fclose(full);

    FILE* readOnly = std::tmpfile();
    ASSERT_NE(readOnly, nullptr);
    // A temporary file has no name to open, so its descriptor's path is used to get a second
    // stream on it that can't be written. The first stream must be open while that is done.
    std::string path = "/proc/self/fd/" + std::to_string(fileno(readOnly));
    FILE* reading = std::fopen(path.c_str(), "rb");
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(WritePlaybackSchedule(reading, 1), 1);
    std::fclose(reading);
    std::fclose(readOnly);
}

} // namespace
