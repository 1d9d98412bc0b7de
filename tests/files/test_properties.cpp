// Properties of the file formats over many random tables from a seeded
// generator (every type, random bit lists, levels and times across and
// beyond their ranges): the binary file gives back every byte, the JSON
// entry file every byte it carries, the playback file every field it
// carries, and the dry run agrees with file mode.
#include "file_fixture.h"
#include "files/binary_file.h"
#include "files/json_entry_file.h"
#include "files/playback_writer.h"
#include "model/mode_s.h"
#include "model/timeline.h"
#include "model/variation.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

std::mt19937 Rng;

int Int(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(Rng);
}

// A value on the grid of q between lo and hi, the limits themselves often.
double OnGrid(double lo, double hi, double q) {
    switch (Int(0, 5)) {
    case 0:
        return lo;
    case 1:
        return hi;
    default: {
        auto k =
            std::uniform_int_distribution<int64_t>(std::llround(lo / q), std::llround(hi / q))(Rng);
        return q * static_cast<double>(k);
    }
    }
}

// A value anywhere: off the grid, beyond the limits, not a number.
double Wild(double lo, double hi) {
    static const double Odd[] = {std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 -1e300,
                                 1e300,
                                 -0.0};
    if (Int(0, 3) == 0)
        return Odd[Int(0, 5)];
    double span = hi - lo;
    return std::uniform_real_distribution<double>(lo - span, hi + span)(Rng);
}

void RandomBytes(void* p, size_t n) {
    auto* b = static_cast<uint8_t*>(p);
    for (size_t i = 0; i < n; i++)
        b[i] = static_cast<uint8_t>(Int(0, 255));
}

// n upper-case hex digits and a NUL; the bytes after it stay random.
void HexDigits(char* s, int n) {
    for (int i = 0; i < n; i++)
        s[i] = "0123456789ABCDEF"[Int(0, 15)];
    s[n] = '\0';
}

void BitList(uint8_t bits[8], int highest) {
    for (int i = 0; i < 8; i++)
        bits[i] = static_cast<uint8_t>(Int(0, 2) == 0 ? 0 : Int(0, highest));
}

// An entry as the table can hold it: normalised values and strings, any
// settings besides (variation modes, flags, codes, reserved bytes).
Entry HeldEntry(int type) {
    Entry e;
    RandomBytes(&e, sizeof e);
    e.type = type;
    e.startTime = Int(0, 3) == 0 ? OnGrid(0.0, MaxTime, TimeGrid) : OnGrid(0.0, 1e5, TimeGrid);
    e.amplitude.value = OnGrid(-95.0, 0.0, LevelGrid);
    e.width.value = OnGrid(0.1, 1600.0, TimeGrid);
    for (VariedValue* v : {&e.spacing, &e.amplitude, &e.width})
        v->mode = Int(0, 4);
    e.atcrbsMode = Int(0, 3);
    e.modeS112.dataMode = Int(0, 3);
    e.modeS56.dataMode = Int(0, 3);
    HexDigits(e.modeS112.data, 28);
    HexDigits(e.modeS112.mask, 28);
    HexDigits(e.modeS56.data, 14);
    HexDigits(e.modeS56.mask, 14);
    BitList(e.modeS112.droppedBits, 112);
    BitList(e.modeS112.invertedBits, Int(0, 1) ? 112 : 255);
    BitList(e.modeS56.invertedBits, Int(0, 1) ? 56 : 255);
    e.modeS112.calcChecksum = Int(0, 1) ? Int(-3, 3) : 0;
    e.modeS56.calcChecksum = Int(0, 1) ? Int(-3, 3) : 0;
    return e;
}

// A record as any file may hold it: wild values and garbage in the strings.
Entry WildRecord() {
    Entry e = HeldEntry(Int(-1, 6));
    if (Int(0, 1))
        e.startTime = Wild(0.0, MaxTime);
    if (Int(0, 1))
        e.amplitude.value = Wild(-95.0, 0.0);
    if (Int(0, 1))
        e.width.value = Wild(0.1, 1600.0);
    if (Int(0, 1))
        RandomBytes(e.modeS112.data, sizeof e.modeS112.data);
    if (Int(0, 1))
        RandomBytes(e.modeS56.mask, sizeof e.modeS56.mask);
    RandomBytes(e.modeS112.droppedBits, 8);
    if (Int(0, 1))
        RandomBytes(e.amplitude.reserved, sizeof e.amplitude.reserved);
    if (Int(0, 1)) {
        // A NaN of any sign and payload.
        uint64_t bits = 0x7FF0000000000001u;
        RandomBytes(&bits, 6);
        bits |= 0x7FF0000000000001u;
        std::memcpy(&e.spacing.max, &bits, sizeof bits);
    }
    return e;
}

void PutInTable(const std::vector<Entry>& entries) {
    ClearEntries();
    for (const Entry& e : entries)
        *Korvane.EntryTable[Korvane.EntryCount++] = e;
}

std::string Image(const Entry& e) {
    uint8_t bytes[EntrySize];
    EncodeEntry(&e, bytes);
    return std::string(reinterpret_cast<char*>(bytes), EntrySize);
}

// Saves the table as a binary file and reads it back in its place.
std::string BinaryTrip() {
    FILE* f = std::tmpfile();
    EXPECT_TRUE(WriteBinaryEntries(f));
    std::rewind(f);
    std::string bytes(4 + static_cast<size_t>(Korvane.EntryCount) * EntrySize + 1, '\0');
    bytes.resize(std::fread(&bytes[0], 1, bytes.size(), f));
    std::rewind(f);
    ClearEntries();
    EXPECT_EQ(ReadBinaryHeader(f), BinaryHeaderResult::Ok);
    ReadBinaryEntries(nullptr, f, "t.fse", 0.0);
    std::fclose(f);
    return bytes;
}

// Saves the table as a JSON entry file and reads it back in its place.
void JsonTrip() {
    FILE* f = std::tmpfile();
    EXPECT_TRUE(WriteJsonEntries(f));
    std::rewind(f);
    ClearEntries();
    ReadJsonEntries(nullptr, f, 0.0);
    std::fclose(f);
}

// The table's binary image.
std::vector<std::string> TableImages() {
    std::vector<std::string> images;
    for (int i = 0; i < Korvane.EntryCount; i++)
        images.push_back(Image(*Korvane.EntryTable[i]));
    return images;
}

class FileProperties : public testing::Test {
  protected:
    void SetUp() override {
        StartAfresh();
        Rng.seed(20261218);
    }
};

} // namespace

TEST_F(FileProperties, BinaryFileGivesBackEveryByte) {
    for (int round = 0; round < 200; round++) {
        std::vector<Entry> held;
        for (int n = Int(1, 40); n > 0; n--)
            held.push_back(HeldEntry(Int(0, 4)));
        PutInTable(held);
        BinaryTrip();
        ASSERT_EQ(Korvane.EntryCount, static_cast<int>(held.size())) << "round " << round;
        for (size_t i = 0; i < held.size(); i++) {
            Entry expected = held[i]; // only the variation modes are reset on reading
            expected.spacing.mode = expected.amplitude.mode = expected.width.mode = Fixed;
            expected.atcrbsMode = expected.modeS112.dataMode = expected.modeS56.dataMode = Fixed;
            ASSERT_TRUE(Image(*Korvane.EntryTable[i]) == Image(expected))
                << "round " << round << " entry " << i;
        }
    }
}

// Whatever a file holds, what is read is well formed and then saves and reads
// back to the same bytes.
TEST_F(FileProperties, WildRecordsAreReadOnceAndForAll) {
    for (int round = 0; round < 200; round++) {
        std::vector<Entry> wild;
        for (int n = Int(1, 40); n > 0; n--)
            wild.push_back(WildRecord());
        PutInTable(wild);
        BinaryTrip();
        for (int i = 0; i < Korvane.EntryCount; i++) {
            const Entry* e = Korvane.EntryTable[i];
            ASSERT_EQ(e->startTime, NormalizeTime(e->startTime)) << "round " << round;
            ASSERT_EQ(e->amplitude.value, NormalizeLevel(e->amplitude.value)) << "round " << round;
            ASSERT_EQ(e->width.value, NormalizeWidth(e->width.value)) << "round " << round;
            ASSERT_EQ(std::strlen(e->modeS112.data), 28u);
            ASSERT_EQ(std::strspn(e->modeS56.mask, "0123456789ABCDEF"), 14u);
        }
        std::string once = BinaryTrip();
        std::string twice = BinaryTrip();
        ASSERT_TRUE(once == twice) << "round " << round;
    }
}

// A table as the program makes it comes back from its JSON form byte for
// byte.
TEST_F(FileProperties, JsonFileGivesBackEveryByteOfTheProgramsTables) {
    for (int round = 0; round < 100; round++) {
        std::vector<Entry> held;
        for (int n = Int(1, 40); n > 0; n--)
            held.push_back(HeldEntry(Int(-1, 6)));
        PutInTable(held);
        BinaryTrip();
        std::vector<std::string> before = TableImages();
        JsonTrip();
        ASSERT_TRUE(TableImages() == before) << "round " << round;
    }
}

// Whatever a binary file held, its JSON form loads to the same table, byte
// for byte: the bytes after a string's end, the reserved bytes and the bits
// of every NaN included; binary, JSON, binary gives the same file.
TEST_F(FileProperties, JsonFileGivesBackEveryByteOfEveryBinaryFileRead) {
    for (int round = 0; round < 100; round++) {
        std::vector<Entry> wild;
        for (int n = Int(1, 40); n > 0; n--)
            wild.push_back(WildRecord());
        PutInTable(wild);
        BinaryTrip(); // the table as its binary file reads
        std::vector<std::string> before = TableImages();
        std::string binary = BinaryTrip();
        JsonTrip();
        ASSERT_TRUE(TableImages() == before) << "round " << round;
        ASSERT_TRUE(BinaryTrip() == binary) << "round " << round;
    }
}

namespace {

// The Mode S data as the writer puts it in the file.
std::string WrittenData(const char* data, const uint8_t inverted[8], int calc, int nbits) {
    char work[32] = {};
    std::memcpy(work, data, static_cast<size_t>(nbits / 4));
    if (calc) {
        ApplyModeSParity(work, nbits);
        InvertListedBits(work, inverted, nbits);
    }
    return work;
}

void ExpectCarriedFields(const Entry& read, const Entry& held, double t0,
                         const std::string& where) {
    ASSERT_EQ(read.type, held.type) << where;
    EXPECT_NEAR(read.startTime, held.startTime - t0, 1e-6) << where;
    EXPECT_EQ(read.amplitude.value, held.amplitude.value) << where;
    switch (held.type) {
    case ModeS56:
        EXPECT_EQ(read.modeS56.preamble, held.modeS56.preamble & 0xF) << where;
        EXPECT_EQ(read.modeS56.data, WrittenData(held.modeS56.data, held.modeS56.invertedBits,
                                                 held.modeS56.calcChecksum, 56))
            << where;
        break;
    case Atcrbs:
        EXPECT_EQ(read.atcrbsCode, held.atcrbsCode & 0xFFF) << where;
        break;
    case ModeS112:
        EXPECT_EQ(read.modeS112.preamble, held.modeS112.preamble & 0xF) << where;
        EXPECT_EQ(read.modeS112.data, WrittenData(held.modeS112.data, held.modeS112.invertedBits,
                                                  held.modeS112.calcChecksum, 112))
            << where;
        EXPECT_EQ(std::memcmp(read.modeS112.droppedBits, held.modeS112.droppedBits, 8), 0) << where;
        break;
    default:
        EXPECT_EQ(read.width.value, held.width.value) << where;
    }
}

// A time-ordered table of typed entries, from sparse to crowded so that it
// needs one, two, three or more chassis.
std::vector<Entry> ScheduledTable() {
    static const double Gaps[] = {0.0, 0.3, 5.0, 40.0, 400.0, 3000.0, 2e7};
    int sparsest = Int(1, 6); // the widest gap this table may have
    int densest = Int(0, sparsest);
    double t = OnGrid(0.0, 1e6, TimeGrid);
    std::vector<Entry> held;
    for (int n = Int(1, 60); n > 0; n--) {
        Entry e = HeldEntry(Int(1, 4));
        t = NormalizeTime(t + Gaps[Int(densest, sparsest)] * Int(1, 4) / 4);
        e.startTime = t;
        held.push_back(e);
    }
    return held;
}

} // namespace

TEST_F(FileProperties, PlaybackFileGivesBackTheFieldsItCarries) {
    int fitted[4] = {};
    for (int round = 0; round < 300; round++) {
        std::vector<Entry> held = ScheduledTable();
        for (int chassis = 1; chassis <= 3; chassis++) {
            std::string where =
                "round " + std::to_string(round) + ", " + std::to_string(chassis) + " chassis";
            PutInTable(held);
            ClearFrontEndRecords();
            int dry = WritePlaybackSchedule(nullptr, chassis);
            FILE* f = std::tmpfile();
            int written = WritePlaybackSchedule(f, chassis);
            // The tables here stay far below the 6000 lines at which only
            // the dry run refuses; below that the two agree exactly.
            ASSERT_EQ(dry, written) << where;
            if (written != 0) {
                std::fclose(f);
                continue;
            }
            fitted[chassis]++;
            std::rewind(f);
            ClearEntries();
            ReadPlaybackEntries(nullptr, f, 0.0);
            std::fclose(f);
            AnalyseTimeline(false);
            EXPECT_TRUE(ShownMessages.empty()) << where << ": " << ShownMessages[0];
            ASSERT_EQ(Korvane.EntryCount, static_cast<int>(held.size())) << where;
            for (int i = 0; i < Korvane.EntryCount; i++)
                ExpectCarriedFields(*Korvane.EntryTable[i], held[i], held[0].startTime,
                                    where + ", entry " + std::to_string(i));
        }
    }
    // The generator reaches tables that fit each count and tables that do not.
    EXPECT_GT(fitted[1], 30);
    EXPECT_LT(fitted[1], fitted[3]);
}
