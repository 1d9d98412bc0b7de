// The expected results of hand-built tables: schedule places and air times,
// the bits sent, overlaps that touch, cross by one step, nest or come three
// at once, and the verdicts with their order of precedence.
#include "model/expected_results.h"

#include "model/cpr.h"
#include "table_fixture.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

static ExpectedResults Results; // too large for the stack

// The Add helpers append entries to the model, and Analyse turns them into Results. Rows are
// indexed from 0, while entries and the overlaps they name are numbered from 1, so row 0 is entry
// 1.
class ExpectedTest : public TableTest {
  protected:
    // ModeSBlockOf gives access to the entry's own block, so one helper serves both reply lengths.
    // Parity calculation is switched on by default, which is why most data strings can end in six
    // zeros; a test that wants its digits sent as typed clears calcChecksum afterwards. The data
    // must fit the block's field, since strcpy does not check.
    static Entry* AddModeS(int type, double start, double level, const char* data) {
        Entry* e = AddEntry(type, start);
        e->amplitude.value = level;
        ModeSBlock b;
        ModeSBlockOf(e, &b);
        std::strcpy(b.data, data);
        *b.calcChecksum = 1;
        return e;
    }
    static Entry* AddAtcrbs(double start, double level, int code) {
        Entry* e = AddEntry(Atcrbs, start);
        e->amplitude.value = level;
        e->atcrbsCode = code;
        return e;
    }
    static Entry* AddPulse(double start, double level, double width) {
        Entry* e = AddEntry(Pulse, start, width);
        e->amplitude.value = level;
        return e;
    }
    // Each call overwrites the shared Results, so a row reference held across a second call shows
    // the newer analysis. The checks are EXPECT because ASSERT macros only work in functions
    // returning void.
    static const ExpectedRow& Analyse(int chassis = 1, bool tableTimes = false) {
        EXPECT_TRUE(AnalyseExpected(&Results, chassis, tableTimes));
        EXPECT_EQ(Results.count, Korvane.EntryCount);
        return Results.rows[0];
    }
    static std::vector<int> Overlaps(int row) {
        const ExpectedRow& r = Results.rows[row];
        // overlapCount counts every overlap, even those that have no place in the array, so it
        // must be capped before it is used as a length.
        int n = r.overlapCount < MaxNamedOverlaps ? r.overlapCount : MaxNamedOverlaps;
        return std::vector<int>(r.overlaps, r.overlaps + n);
    }
};

// The first five bits of 5D are 01011, which is 11, the downlink format; the next six digits are
// the address.
static const char DF11[] = "5D4840D6000000";

TEST_F(ExpectedTest, RowsFollowTheScheduleAndTheFileTimeBase) {
    AddModeS(ModeS56, 1000.0, -10.0, DF11);
    AddAtcrbs(1010.0, -20.0, 07700);
    AddPulse(3000.5, -30.0, 1.0);
    AddModeS(ModeS112, 3001.0, -40.0, "8D4840D6202CC371C32CE0000000");
    Analyse();
    struct Place {
        int line, channel;
        double start, end;
    } places[] = {
        {0, 0, 0.0, 64.0}, {0, 1, 10.0, 32.0}, {1, 0, 2000.5, 2001.5}, {1, 1, 2001.0, 2121.0}};
    for (int i = 0; i < 4; i++) {
        const ExpectedRow& r = Results.rows[i];
        EXPECT_EQ(r.entry, i + 1);
        EXPECT_EQ(r.line, places[i].line) << i;
        EXPECT_EQ(r.channel, places[i].channel) << i;
        EXPECT_DOUBLE_EQ(r.start, places[i].start) << i;
        EXPECT_DOUBLE_EQ(r.end, places[i].end) << i;
        EXPECT_EQ(r.level, -10.0 * (i + 1));
    }
    EXPECT_EQ(Results.rows[1].code, 07700);
    EXPECT_DOUBLE_EQ(Results.rows[2].width, 1.0);
    // A playback file as read keeps its own time 0.
    Analyse(1, true);
    EXPECT_DOUBLE_EQ(Results.rows[3].start, 3001.0);
}

TEST_F(ExpectedTest, SentBitsAreTheWritersWithParityThenInversion) {
    Entry* e = AddModeS(ModeS56, 0.0, 0.0, "5D4840D6000000");
    e->modeS56.invertedBits[0] = 1;
    Entry* raw = AddModeS(ModeS112, 1000.0, 0.0, "8d4840d6202cc371c32ce0576098");
    raw->modeS112.calcChecksum = 0;
    raw->modeS112.droppedBits[0] = 7;
    raw->modeS112.droppedBits[1] = 113; // no bit of the reply: not sent as dropped
    raw->modeS112.droppedBits[2] = 90;
    Analyse();
    // Inverting bit 1, the most significant, turns 5D into DD. The parity F8740F is still that of
    // the uninverted 5D4840D6, which shows that the inversion comes after the parity is computed.
    EXPECT_STREQ(Results.rows[0].sent, "DD4840D6F8740F");
    EXPECT_EQ(Results.rows[0].droppedCount, 0);
    // With the calculation off, the typed parity 576098 goes out unchanged and only the letter
    // case is normalised.
    EXPECT_STREQ(Results.rows[1].sent, "8D4840D6202CC371C32CE0576098");
    ASSERT_EQ(Results.rows[1].droppedCount, 2);
    EXPECT_EQ(Results.rows[1].dropped[0], 7);
    EXPECT_EQ(Results.rows[1].dropped[1], 90);
    EXPECT_EQ(Results.rows[1].reading.df, 17);
    EXPECT_TRUE(Results.rows[1].reading.parityRight);
}

TEST_F(ExpectedTest, TouchingIsNotOverlapping) {
    AddModeS(ModeS56, 0.0, -10.0, DF11);
    AddModeS(ModeS56, 64.0, -10.0, DF11);
    AddAtcrbs(128.0, -10.0, 01200); // starts as the second ends
    // The starts 64 and 128 equal the ends of the entries before them. An interval's end is
    // exclusive, so equal times do not count as overlap.
    Analyse(2);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(Results.rows[i].overlapCount, 0) << i;
        EXPECT_EQ(Results.rows[i].verdict, Clear) << i;
    }
    EXPECT_EQ(Results.verdicts[Clear], 3);
}

TEST_F(ExpectedTest, OneStepOfOverlapOverlaps) {
    AddModeS(ModeS56, 0.0, -10.0, DF11);
    AddModeS(ModeS56, 63.975, -16.0, DF11);
    Analyse(2);
    EXPECT_EQ(Overlaps(0), std::vector<int>{2});
    EXPECT_EQ(Overlaps(1), std::vector<int>{1});
    // The margin is the other entry's level minus this one's: -16 - (-10) = -6 for the stronger
    // reply and +6 for the weaker. Its sign does not affect the verdict, as both rows are
    // Overlapped.
    EXPECT_DOUBLE_EQ(Results.rows[0].overlapMargin, -6.0);
    EXPECT_DOUBLE_EQ(Results.rows[1].overlapMargin, 6.0);
    EXPECT_EQ(Results.rows[0].verdict, Overlapped);
    EXPECT_EQ(Results.rows[1].verdict, Overlapped);
}

TEST_F(ExpectedTest, NestedEntriesOverlapTheOneAroundThem) {
    AddPulse(0.0, -3.0, 200.0);
    AddModeS(ModeS56, 10.0, -20.0, DF11);
    AddAtcrbs(150.0, -25.0, 04321);
    Analyse(2);
    // The pulse covers 0 to 200 and so meets both replies. The replies run from 10 to 74 and from
    // 150 to 172, so they name only the pulse and not each other.
    EXPECT_EQ(Overlaps(0), (std::vector<int>{2, 3}));
    EXPECT_EQ(Overlaps(1), std::vector<int>{1});
    EXPECT_EQ(Overlaps(2), std::vector<int>{1});
    // A pulse carries no reply to judge, so it gets NotReply in spite of its two overlaps, and
    // that verdict's name is the empty string.
    EXPECT_EQ(Results.rows[0].verdict, NotReply);
    EXPECT_EQ(Results.rows[1].verdict, Overlapped);
    EXPECT_DOUBLE_EQ(Results.rows[2].overlapMargin, 22.0);
    EXPECT_EQ(Results.verdicts[NotReply], 1);
    EXPECT_EQ(Results.verdicts[Overlapped], 2);
    EXPECT_STREQ(ExpectedVerdictName(Results.rows[0].verdict), "");
}

TEST_F(ExpectedTest, ThreeAtOnceEachNamesTheOtherTwoAndTheStrongest) {
    AddModeS(ModeS112, 0.0, -30.0, "8D4840D6202CC371C32CE0000000");
    AddModeS(ModeS56, 10.0, -12.0, DF11);
    AddAtcrbs(20.0, -18.0, 07777);
    // The strongest entry of all starts after the 120 us reply has ended. If it were wrongly
    // counted, the margins below would change.
    AddModeS(ModeS56, 200.0, -1.0, DF11);
    Analyse(2);
    EXPECT_EQ(Overlaps(0), (std::vector<int>{2, 3}));
    EXPECT_EQ(Overlaps(1), (std::vector<int>{1, 3}));
    EXPECT_EQ(Overlaps(2), (std::vector<int>{1, 2}));
    // With several overlaps the margin is taken against the strongest other one: -12 - (-30) = 18
    // for the first, while the second, itself the strongest, is measured against -18 and gets -6.
    EXPECT_DOUBLE_EQ(Results.rows[0].overlapMargin, 18.0);
    EXPECT_DOUBLE_EQ(Results.rows[1].overlapMargin, -6.0);
    EXPECT_DOUBLE_EQ(Results.rows[2].overlapMargin, 6.0);
    EXPECT_EQ(Results.rows[3].verdict, Clear);
    EXPECT_EQ(Results.verdicts[Overlapped], 3);
}

TEST_F(ExpectedTest, ManyOverlapsAreCountedBeyondTheNamedOnes) {
    AddPulse(0.0, -10.0, 1000.0);
    // The replies last 22 us and start 30 us apart, so they overlap only the pulse. The last one
    // ends at 622, well inside its 1000 us.
    for (int i = 0; i < 20; i++)
        AddAtcrbs(30.0 * (i + 1), -10.0 - i, 01234);
    Analyse(6);
    EXPECT_EQ(Results.rows[0].overlapCount, 20);
    EXPECT_EQ(Overlaps(0).size(), static_cast<size_t>(MaxNamedOverlaps));
    // Overlaps are named in table order starting with entry 2, so the last name kept is
    // MaxNamedOverlaps + 1.
    EXPECT_EQ(Overlaps(0).back(), MaxNamedOverlaps + 1);
    // The strongest reply is the first, at -10, level with the pulse.
    EXPECT_DOUBLE_EQ(Results.rows[0].overlapMargin, 0.0);
}

TEST_F(ExpectedTest, CorruptComesBeforeOverlapped) {
    struct Case {
        const char* what;
        void (*spoil)(Entry*);
    } cases[] = {
        {"raw parity left zero", [](Entry* e) { e->modeS56.calcChecksum = 0; }},
        {"a bit inverted after the parity", [](Entry* e) { e->modeS56.invertedBits[3] = 20; }},
        {"a preamble pulse missing", [](Entry* e) { e->modeS56.preamble = 0xE; }},
    };
    for (const Case& c : cases) {
        // Each case needs an empty table, because the rows are read by fixed index and entries of
        // the previous case would shift them.
        InitialiseModel();
        c.spoil(AddModeS(ModeS56, 0.0, -10.0, DF11));
        AddModeS(ModeS56, 10.0, -10.0, DF11); // overlapping the spoiled one
        Analyse(2);
        EXPECT_EQ(Results.rows[0].verdict, Corrupt) << c.what;
        // The neighbour is still Overlapped: a corrupt reply occupies the air as much as a good
        // one.
        EXPECT_EQ(Results.rows[1].verdict, Overlapped) << c.what;
    }
    InitialiseModel();
    Entry* e = AddModeS(ModeS112, 0.0, -10.0, "8D4840D6202CC371C32CE0000000");
    // Only slot 5 is filled and it names the last bit of the reply, so the check must look past
    // empty slots and include bit 112.
    e->modeS112.droppedBits[5] = 112;
    Analyse();
    EXPECT_EQ(Results.rows[0].verdict, Corrupt) << "a dropped bit";
    EXPECT_EQ(Results.verdicts[Corrupt], 1);
}

// DF4 and DF20 carry the address combined with the parity, so any remainder reads as some address.
// It counts as right only if that address is announced elsewhere in the table. Row 0 passes
// although its DF11 comes a second later, so the announcements are gathered before the rows are
// judged. The last row fails despite its known address, because DF20 is a 112-bit format.
TEST_F(ExpectedTest, AddressParityChecksOutForAnAnnouncedAddress) {
    AddModeS(ModeS56, 0.0, -10.0, "20001838ABCDEF");                   // DF4 of ABCDEF
    AddModeS(ModeS56, 1000.0, -10.0, "5DABCDEF000000");                // DF11 of ABCDEF
    AddModeS(ModeS56, 2000.0, -10.0, "20001838123456");                // DF4 of an unknown one
    AddModeS(ModeS112, 3000.0, -10.0, "A0001838CA380000000000ABCDEF"); // DF20 of ABCDEF
    AddModeS(ModeS56, 4000.0, -10.0, "A0001838ABCDEF");                // DF20 cut to 56 bits
    Analyse();
    bool right[] = {true, true, false, true, false};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(Results.rows[i].reading.parityRight, right[i]) << i;
        EXPECT_EQ(Results.rows[i].verdict, right[i] ? Clear : Corrupt) << i;
    }
    EXPECT_EQ(Results.rows[0].reading.address, 0xABCDEFu);
    EXPECT_EQ(Results.rows[2].reading.address, 0x123456u);
}

TEST_F(ExpectedTest, AScheduleThatBreaksGivesNoRows) {
    // Every pulse stays busy for 0.999 us after its end, so the first two last until 1.099 and
    // 1.399 and the third, at 0.6, finds no free place on one chassis. The fault names record 3,
    // counted from 1, and no partial rows remain. Two chassis can hold all three.
    AddPulse(0.0, 0.0, 0.1);
    AddPulse(0.3, 0.0, 0.1);
    AddPulse(0.6, 0.0, 0.1);
    EXPECT_FALSE(AnalyseExpected(&Results, 1, false));
    EXPECT_EQ(Results.count, 0);
    EXPECT_EQ(Results.fault, ZeroTriggerDelay);
    EXPECT_EQ(Results.faultRecord, 3);
    EXPECT_TRUE(AnalyseExpected(&Results, 2, false));
    EXPECT_FALSE(AnalyseExpected(&Results, 7, false));
}

// A DF17 airborne position of address at lat, lon (degrees) in the format,
// altitude code 0xC38 (38000 ft), its parity left for the writer.
static std::string PositionMessage(uint32_t address, double lat, double lon, int odd) {
    CprFields f = CprEncodeAirborne(lat, lon, odd);
    // The 56 message bits from the top: type code 11 in five bits, the altitude code from bit 36,
    // the odd flag at bit 34, then 17 bits each of latitude and longitude. The casts widen the
    // values before shifting; a 32-bit value shifted by 34 would be undefined.
    uint64_t me = (11ull << 51) | (0xC38ull << 36) | (static_cast<uint64_t>(odd) << 34) |
                  (static_cast<uint64_t>(f.lat) << 17) | f.lon;
    char text[32];
    // 2 + 6 + 14 + 6 digits make the 28 of a 112-bit reply. The address must fit in 24 bits, or
    // the string grows and every later field moves.
    std::snprintf(text, sizeof text, "8D%06X%014llX000000", address,
                  static_cast<unsigned long long>(me));
    return text;
}

TEST_F(ExpectedTest, PublishedPairDecodesAtTheLaterFormat) {
    AddModeS(ModeS112, 0.0, -10.0, "8D40621D58C386435CC412000000");       // odd
    AddModeS(ModeS112, 1000000.0, -10.0, "8D40621D58C382D690C8AC000000"); // even, 1 s later
    Analyse();
    EXPECT_FALSE(Results.rows[0].positionDecoded) << "no even one before it";
    ASSERT_TRUE(Results.rows[1].positionDecoded);
    EXPECT_NEAR(Results.rows[1].latitude, 52.2572021484375, 1e-9);
    EXPECT_NEAR(Results.rows[1].longitude, 3.91937255859375, 1e-9);
}

TEST_F(ExpectedTest, GlobalDecodeTakesTheLatestOtherFormatOfTheSameAddress) {
    // lat and lon are used both to encode the message and as the expected answer, so a decoded row
    // must give the position of its own message, not that of the earlier one it was paired with.
    struct Message {
        double start; // us
        uint32_t address;
        double lat, lon;
        int odd;
        bool spoiled; // parity wrong
        bool decoded;
    } messages[] = {
        // An aircraft moving north-east by 0.001 degrees a message, as a slow
        // one does in half a second.
        {0.0, 0xABC123, 50.000, 8.000, 0, false, false},
        {2e6, 0xABC123, 50.001, 8.001, 0, false, false},  // even again: still no odd one
        {3e6, 0x123ABC, 50.002, 8.002, 1, false, false},  // another address
        {4e6, 0xABC123, 50.003, 8.003, 1, true, false},   // parity wrong: neither decoded nor kept
        {5e6, 0xABC123, 50.004, 8.004, 1, false, true},   // with the even one at 2 s
        {12e6, 0xABC123, 50.005, 8.005, 0, false, true},  // with the odd one at 5 s
        {22e6, 0xABC123, 50.006, 8.006, 1, false, false}, // the even one exactly 10 s before
        {22.5e6, 0xABC123, 50.007, 8.007, 0, false, true},
        // across the latitude where 59 longitude zones become 58
        {23e6, 0x777777, 10.469, 8.0, 0, false, false},
        {23.5e6, 0x777777, 10.472, 8.0, 1, false, false},
    };
    for (const Message& m : messages) {
        Entry* e = AddModeS(ModeS112, m.start, -10.0,
                            PositionMessage(m.address, m.lat, m.lon, m.odd).c_str());
        // Bit 100 lies in the parity field, bits 89 to 112, so the position bits stay intact and
        // only the parity check can reject the message.
        if (m.spoiled)
            e->modeS112.invertedBits[0] = 100;
    }
    Analyse();
    for (int i = 0; i < Korvane.EntryCount; i++) {
        // The starts ascend, so row i belongs to message i.
        const ExpectedRow& r = Results.rows[i];
        EXPECT_EQ(r.positionDecoded, messages[i].decoded) << "message " << i;
        if (r.positionDecoded) {
            EXPECT_NEAR(r.latitude, messages[i].lat, 0.001) << i;
            EXPECT_NEAR(r.longitude, messages[i].lon, 0.001) << i;
        }
    }
}

} // namespace
