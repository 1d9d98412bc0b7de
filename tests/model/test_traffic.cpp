// The traffic model end to end: the entries made for a few aircraft, their
// messages, levels and times, and their creation into the table through the
// engine's path with the template left alone.
#include "model/traffic.h"

#include "model/creation.h"
#include "model/flight.h"
#include "model/squitter_messages.h"
#include "table_fixture.h"
#include "tests/support/message_fields.h"

#include <cstring>
#include <string>

namespace {

// Two aircraft near one receiver are turned into table entries, and the result is compared with
// positions, levels and message fields computed again from the same flight. TwoPlanes supplies the
// scenario, MakeTrafficEntries fills a vector from it, and CreateEntries moves such a vector into
// the shared table. Times are in microseconds, so the 10000000 duration is 10 s. Entry making
// draws from the shared random source, so runs that are to be compared must start from the same
// seed.
Aircraft Plane(uint32_t address, double lat, double lon, double alt) {
    Aircraft a = {};
    a.addressGiven = true;
    a.address = address;
    std::snprintf(a.callsign, sizeof a.callsign, "T%X", address);
    a.categorySet = 'A';
    a.categoryDigit = 3;
    a.lat = lat, a.lon = lon, a.alt = alt;
    a.track = 90.0, a.speed = 300.0, a.verticalRate = 1000.0;
    a.squitters = AllSquitters;
    a.squawk = -1;
    return a;
}

Traffic TwoPlanes() {
    Traffic t;
    t.startTime = 2000000.0;
    t.duration = 10000000.0;
    t.receiver = {52.0, 4.0, 0.0};
    t.level = {-10.0, 1.0};
    t.aircraft = {Plane(0x4840D6, 52.1, 4.0, 20000.0), Plane(0xABCDEF, 52.0, 4.3, 5000.0)};
    return t;
}

class TrafficTest : public TableTest {};

} // namespace

TEST_F(TrafficTest, OneEntryPerSquitterWithItsMessageLevelAndTime) {
    Traffic t = TwoPlanes();
    std::vector<Entry> entries;
    long heard = MakeTrafficEntries(t, 36000, &entries);
    ASSERT_EQ(heard, static_cast<long>(entries.size()));
    // 2 + 2 + 0.2 + 1 squitters a second each, over 10 s.
    EXPECT_GT(heard, 2 * 46);
    // 5.2 squitters a second over 10 s make 52 for each aircraft, 104 in all; the bounds of 92 and
    // 116 leave room for the spread in timing.
    EXPECT_LT(heard, 2 * 58);
    Vector3 receiver = PointAt(52.0, 4.0);
    Flight first = PlanFlight(t.aircraft[0]);
    int evenOdd[2] = {0, 0};
    for (const Entry& e : entries) {
        EXPECT_GE(e.startTime, t.startTime);
        EXPECT_LE(e.startTime, t.startTime + t.duration);
        EXPECT_EQ(e.batchCount, 1);
        std::string hex = e.type == ModeS112 ? e.modeS112.data : e.modeS56.data;
        EXPECT_EQ(e.type == ModeS112 ? e.modeS112.calcChecksum : e.modeS56.calcChecksum, 1);
        // The last six hex digits are the 24 parity bits. They stay zero here because calcChecksum
        // asks for them to be worked out later.
        EXPECT_EQ(hex.substr(hex.size() - 6), "000000");
        // The address follows the two digits of the first byte. Entries of the second aircraft get
        // just the checks above.
        if (hex.substr(2, 6) != "4840D6")
            continue;
        // The aircraft moves, so its state is taken at the entry's own time, converted from
        // microseconds after the start to seconds.
        FlightState s = FlightAt(first, (e.startTime - t.startTime) / 1e6);
        double level;
        ASSERT_TRUE(
            LevelAtRange(t.level, SlantRange(receiver, 0.0, s.point, s.alt) / 1852.0, &level));
        EXPECT_EQ(e.amplitude.value, level);
        if (e.type == ModeS56) {
            EXPECT_EQ(hex, "5D4840D6000000");
        } else if (MessageField(hex, 33, 5) == 11) {
            // MessageField takes a bit number counted from 1 and a width. In an airborne position
            // message the altitude is in bits 41 to 52, the odd flag in bit 54, and latitude and
            // longitude take 17 bits each from 55 and 72.
            EXPECT_EQ(MessageField(hex, 41, 12), AltitudeField12(s.alt));
            int odd = static_cast<int>(MessageField(hex, 54, 1));
            CprFields f = CprEncodeAirborne(s.lat, s.lon, odd);
            EXPECT_EQ(MessageField(hex, 55, 17), f.lat);
            EXPECT_EQ(MessageField(hex, 72, 17), f.lon);
            evenOdd[odd]++;
        }
    }
    // Two positions a second give about 20 in 10 s, so about 10 of each parity.
    EXPECT_GE(evenOdd[0], 8);
    EXPECT_GE(evenOdd[1], 8);
}

TEST_F(TrafficTest, FarAircraftAreNotHeardAndThosePastTheRoomAreCountedNotMade) {
    Traffic t = TwoPlanes();
    t.level = {-90.0, 1.0}; // the first plane at 6 NM is heard at -105.6 dBm
    std::vector<Entry> entries;
    EXPECT_EQ(MakeTrafficEntries(t, 36000, &entries), 0);
    t = TwoPlanes();
    SeedRandom(5);
    long all = MakeTrafficEntries(t, 36000, &entries);
    std::vector<Entry> few;
    // The first call used up draws, so the same seed must be set again for the ten entries to
    // match. The return value still counts every squitter heard, not the ten that were made.
    SeedRandom(5);
    EXPECT_EQ(MakeTrafficEntries(t, 10, &few), all);
    ASSERT_EQ(few.size(), 10u);
    EXPECT_EQ(std::memcmp(few.data(), entries.data(), 10 * sizeof(Entry)), 0);
}

TEST_F(TrafficTest, CreatedInOrderAmongTheEntriesWithTheTemplateUntouched) {
    // This start lies inside the traffic's span of 2000000 to 12000000, so the new entries must go
    // in on both sides of it.
    AddEntry(Pulse, 5000000.0);
    // Values unlike those of the traffic entries make any write to the template show in the
    // comparison at the end.
    Korvane.EntryTemplate.type = Atcrbs;
    Korvane.EntryTemplate.startTime = 777.0;
    Korvane.EntryTemplate.amplitude.mode = Random;
    Entry before = Korvane.EntryTemplate;
    std::vector<Entry> entries;
    MakeTrafficEntries(TwoPlanes(), 36000, &entries);
    CreateEntries(entries.data(), static_cast<int>(entries.size()));
    ASSERT_EQ(Korvane.EntryCount, static_cast<int>(entries.size()) + 1);
    for (int i = 1; i < Korvane.EntryCount; i++)
        EXPECT_LE(Korvane.EntryTable[i - 1]->startTime, Korvane.EntryTable[i]->startTime);
    EXPECT_EQ(std::memcmp(&before, &Korvane.EntryTemplate, sizeof before), 0);
    EXPECT_GT(Korvane.WorstOverlap, 0);
}
