// The playback writer and reader together: the two-line example written byte
// for byte, and a table that survives the trip through a playback file.
#include "file_fixture.h"
#include "files/binary_file.h"
#include "files/playback_writer.h"
#include "model/random_source.h"
#include "model/timeline.h"

#include <cstring>

// Writes the table to a temporary file and returns its text. The buffer holds 4 MiB, and anything
// longer would be cut there without notice.
static std::string WrittenPlayback(int chassis) {
    FILE* f = std::tmpfile();
    // An expectation, because ASSERT_EQ cannot be used in a function that returns a value.
    EXPECT_EQ(WritePlaybackSchedule(f, chassis), 0);
    std::rewind(f);
    std::string text(1 << 22, '\0');
    text.resize(std::fread(&text[0], 1, text.size(), f));
    std::fclose(f);
    return text;
}

static Entry* Add(int type, double start, double dBm) {
    Entry e = Korvane.DefaultEntry;
    e.type = type;
    e.startTime = start;
    e.amplitude.value = dBm;
    AddLoadedEntry(nullptr, &e);
    // The last place is the new entry's, as long as the tests add in order of start time. Fields
    // set through this pointer do not pass the intake, so they must already be in range.
    return Korvane.EntryTable[Korvane.EntryCount - 1];
}

TEST(PlaybackRoundTrip, ExampleEntriesWriteTheExampleLines) {
    StartAfresh();
    std::strcpy(Add(ModeS56, 1000.0, -20.0)->modeS56.data, "5D4840D6F8740F");
    Add(Atcrbs, 1010.0, -30.0)->atcrbsCode = 07700;
    Add(Pulse, 3000.5, -10.0)->width.value = 1.0;
    Entry* l = Add(ModeS112, 3001.0, -45.5);
    // The last six digits are zero and calcChecksum is set, so the 576098 in the expected line has
    // to be computed by the writer.
    std::strcpy(l->modeS112.data, "8D4840D6202CC371C32CE0000000");
    l->modeS112.calcChecksum = 1;
    l->modeS112.droppedBits[0] = 5;
    // Called after the last change to the entries and before they are written.
    AnalyseTimeline(false);
    // Times count from the first entry at 1000: 1010 becomes 10 us, or 190 hex steps, and 3000.5
    // becomes a trigger delay of 7d0 with 14 hex steps.
    EXPECT_EQ(WrittenPlayback(1), "0 0 3d8f 0 5D4840D6F8740F 5c40 190 fc0\r\n"
                                  "1 7d0 9ec0 14 28 7a5f 28 8D4840D6202CC371C32CE0576098 "
                                  "0500000000000000");
}

// Every field a playback file carries comes back; times are relative to
// the first entry, and a computed parity comes back as plain data.
TEST(PlaybackRoundTrip, TableThroughAPlaybackFile) {
    StartAfresh();
    SeedRandom(99);
    for (int i = 0; i < 300; i++) {
        // Goes through the four types in turn. The starts lie on the 0.025 us grid and keep
        // rising, and the amplitudes run from 0 to -95.0 in half dB.
        Entry* e = Add(1 + i % 4, 250.0 + i * 37.5 + (i % 7) * 0.025, -0.5 * (i % 191));
        e->width.value = 0.1 + 0.025 * (i % 50);
        e->atcrbsCode = (i * 73) & 0xFFF;
        e->modeS56.preamble = i % 16;
        e->modeS112.preamble = 15 - i % 16;
        // ModeS112 entries have their number in slot 2 or 6 with zeros in front, so the positions
        // have to survive too.
        e->modeS112.droppedBits[i % 8] = static_cast<uint8_t>(1 + i % 112);
        std::snprintf(e->modeS56.data, sizeof e->modeS56.data, "%014X", i * 7919);
        std::snprintf(e->modeS112.data, sizeof e->modeS112.data, "8D%026X", i * 104729);
    }
    AnalyseTimeline(false);
    int chassis = ComputeChassisNeeded();
    ASSERT_LE(chassis, 3);
    // Copies, because StartAfresh empties the table the originals are in.
    Entry before[300];
    for (int i = 0; i < 300; i++)
        before[i] = *Korvane.EntryTable[i];
    std::string text = WrittenPlayback(chassis);

    StartAfresh();
    ReadPlaybackText(text);
    AnalyseTimeline(false);
    ASSERT_TRUE(ShownMessages.empty());
    ASSERT_EQ(Korvane.EntryCount, 300);
    for (int i = 0; i < 300; i++) {
        const Entry& a = before[i];
        const Entry* b = Korvane.EntryTable[i];
        ASSERT_EQ(b->type, a.type) << i;
        // A start is read back as a sum of delays, so it may differ in the last bits.
        EXPECT_NEAR(b->startTime, a.startTime - 250.0, 1e-6) << i;
        EXPECT_EQ(b->amplitude.value, a.amplitude.value) << i;
        // All entries were given every field, but a playback channel carries just those of its own
        // type.
        if (a.type == Pulse) {
            EXPECT_NEAR(b->width.value, a.width.value, 1e-9) << i;
        }
        if (a.type == Atcrbs) {
            EXPECT_EQ(b->atcrbsCode, a.atcrbsCode) << i;
        }
        if (a.type == ModeS56) {
            EXPECT_STREQ(b->modeS56.data, a.modeS56.data) << i;
            EXPECT_EQ(b->modeS56.preamble, a.modeS56.preamble) << i;
        }
        if (a.type == ModeS112) {
            EXPECT_STREQ(b->modeS112.data, a.modeS112.data) << i;
            EXPECT_EQ(b->modeS112.preamble, a.modeS112.preamble) << i;
            EXPECT_EQ(std::memcmp(b->modeS112.droppedBits, a.modeS112.droppedBits, 8), 0) << i;
        }
    }
    // Written again, the same lines come out.
    EXPECT_EQ(WrittenPlayback(chassis), text);
}
