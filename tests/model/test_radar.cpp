// The radar model: Gillham codes, the 13-bit altitude and identity fields,
// the beam at north, the range delay and the replies of a sweep.
#include "model/radar.h"

#include "model/great_circle.h"
#include "model/reply_codes.h"
#include "model/variation.h"
#include "table_fixture.h"
#include "tests/support/message_fields.h"

#include <cmath>
#include <string>

TEST(GillhamCode, KnownAltitudes) {
    struct Case {
        double alt;
        int code; // octal ABCD
    };
    const Case cases[] = {
        {-1200.0, 00040},  {-1000.0, 00020}, {-800.0, 00010}, {-700.0, 00410}, // 500-ft rollover
        {-600.0, 00430},   {0.0, 00620},     {49.0, 00620},   {50.0, 00630},   // halves up
        {-1050.0, 00020},  {200.0, 00610},   {300.0, 00210},  {400.0, 00230},  // step 5: C1 alone
        {126700.0, 00042}, {200000.0, 00042}};
    for (const Case& c : cases) {
        EXPECT_EQ(GillhamCode(c.alt), c.code) << c.alt;
        EXPECT_EQ(GillhamCode(c.alt) & 1, 0) << "D1 is never set";
    }
}

TEST(GillhamCode, EveryHundredFeetDecodesBack) {
    for (double alt = -1200.0; alt <= 126700.0; alt += 100.0) {
        int code = GillhamCode(alt);
        ASSERT_EQ(GillhamAltitude(code), alt) << alt;
        // Neighbours differ in one pulse: the code is a Gray code throughout.
        if (alt > -1200.0) {
            int changed = code ^ GillhamCode(alt - 100.0);
            EXPECT_EQ(changed & (changed - 1), 0) << alt;
        }
    }
}

TEST(ReplyFields, ThirteenBitAltitudeAndIdentity) {
    // Q = 1, M = 0, and the 11 bits of (alt + 1000) / 25 around them.
    const std::pair<double, uint32_t> altitudes[] = {
        {-1000.0, 0x0010}, {38000.0, 0x1838}, {50175.0, 0x1FBF}, {60000.0, 0x1FBF},
        {12.4, 0x0098},    {12.5, 0x0099},    {0.0, 0x0098}};
    for (const auto& c : altitudes) {
        EXPECT_EQ(AltitudeField13(c.first), c.second) << c.first;
        EXPECT_EQ(AltitudeField13(c.first) >> 6 & 1, 0u) << "M";
    }
    // Each pulse alone, at its place C1 A1 C2 A2 C4 A4 X B1 D1 B2 D2 B4 D4.
    const std::pair<int, uint32_t> identities[] = {
        {00010, 1u << 12}, {01000, 1u << 11}, {00020, 1u << 10}, {02000, 1u << 9}, {00040, 1u << 8},
        {04000, 1u << 7},  {00100, 1u << 5},  {00001, 1u << 4},  {00200, 1u << 3}, {00002, 1u << 2},
        {00400, 1u << 1},  {00004, 1u << 0},  {07777, 0x1FBF},   {00000, 0}};
    for (const auto& c : identities)
        EXPECT_EQ(IdentityField13(c.first), c.second) << c.first;
}

TEST(SurveillanceReplies, FormatsAndTheAddressForItsParity) {
    char out[15];
    SurveillanceAltitudeReply(0x4840D6, 38000.0, out);
    std::string m = out;
    EXPECT_EQ(MessageField(m, 1, 5), 4u);
    EXPECT_EQ(MessageField(m, 6, 14), 0u); // FS, DR, UM
    EXPECT_EQ(MessageField(m, 20, 13), 0x1838u);
    EXPECT_EQ(m.substr(8), "4840D6");
    SurveillanceIdentityReply(0x4840D6, 01000, out);
    m = out;
    EXPECT_EQ(MessageField(m, 1, 5), 5u);
    EXPECT_EQ(MessageField(m, 20, 13), 1u << 11);
    EXPECT_EQ(m, "28000800" + std::string("4840D6"));
}

TEST(RadarGeometry, BeamAtNorthAndTheRangeDelay) {
    EXPECT_TRUE(InBeam(0.0, 359.9, 0.2));
    EXPECT_TRUE(InBeam(0.0, 0.1, 0.2));
    EXPECT_TRUE(InBeam(359.95, 0.1, 0.4));
    EXPECT_FALSE(InBeam(0.0, 359.8, 0.2));
    EXPECT_FALSE(InBeam(0.0, 0.2, 0.2));
    EXPECT_TRUE(InBeam(180.0, 181.2, 2.4)); // the edge included
    EXPECT_FALSE(InBeam(180.0, 181.3, 2.4));
    EXPECT_NEAR(RoundTrip(1852.0), 12.355, 0.0005);
    EXPECT_NEAR(RoundTrip(100.0 * 1852.0), 1235.52, 0.01);
    Radar r = {};
    r.rotation = 4.8;
    r.northAt = 1000000.0;
    EXPECT_NEAR(AntennaAzimuth(r, 1000000.0), 0.0, 1e-12);
    EXPECT_NEAR(AntennaAzimuth(r, 2200000.0), 90.0, 1e-9);
    EXPECT_NEAR(AntennaAzimuth(r, 0.0), 285.0, 1e-9);
    // North 2^70 turns of 4 s away: the antenna turns on as ever.
    r.rotation = 4.0;
    r.northAt = 4e6 * std::ldexp(1.0, 70);
    EXPECT_NEAR(AntennaAzimuth(r, 1000000.0), 90.0, 1e-9);
    EXPECT_NEAR(AntennaAzimuth(r, 3000000.0), 270.0, 1e-9);
}

namespace {

class RadarTest : public TableTest {};

Aircraft Target(bool modeS, double lat, double lon) {
    Aircraft a = {};
    a.addressGiven = modeS;
    a.address = 0x4840D6;
    a.modeS = modeS;
    a.squawk = 01000;
    a.lat = lat, a.lon = lon, a.alt = 35000.0;
    return a;
}

} // namespace

TEST_F(RadarTest, ASweepsRepliesCentreOnTheBearingAfterTheRoundTrip) {
    Radar r = {};
    r.startTime = 0.0;
    r.duration = 4800000.0;
    r.site = {52.0, 4.0, 0.0};
    r.rotation = 4.8;
    r.northAt = 0.0;
    r.beamwidth = 2.4;
    r.prf = 250.0;
    r.modes = {ModeA, ModeC, AllCall11, RollCall4, RollCall5};
    r.level = {-10.0, 1.0};
    r.aircraft = {Target(true, 52.5, 4.0), Target(false, 52.0, 4.5)};
    std::vector<Entry> replies;
    long heard = MakeRadarReplies(r, 36000, &replies);
    ASSERT_EQ(heard, static_cast<long>(replies.size()));
    // 2.4 / 360 * 250 * 4.8 = 8 interrogations in the beam: all five modes
    // for the first, the two ATCRBS fifths for the second.
    int counts[2] = {0, 0};
    Vector3 site = PointAt(52.0, 4.0);
    for (const Entry& e : replies) {
        // The antenna passes north at 0 and 4.8 s, east at 1.2 s.
        bool north = std::fabs(e.startTime - 1200000.0) > 600000.0;
        counts[north ? 0 : 1]++;
        Vector3 p = north ? PointAt(52.5, 4.0) : PointAt(52.0, 4.5);
        double range = SlantRange(site, 0.0, p, 35000.0);
        double interrogation = std::floor(e.startTime / 4000.0) * 4000.0;
        double turnaround = e.type == Atcrbs ? 3.0 : 128.0;
        EXPECT_NEAR(e.startTime - interrogation, RoundTrip(range) + turnaround, 0.02);
        if (!north) {
            EXPECT_EQ(e.type, Atcrbs);
        }
    }
    EXPECT_GE(counts[0], 7);
    EXPECT_LE(counts[0], 9);
    EXPECT_GE(counts[1], 2);
    EXPECT_LE(counts[1], 4);
}

// Replies that would start after the latest start an entry holds are not
// made: the last interrogations before it go unanswered.
TEST_F(RadarTest, NoReplyAfterTheLatestStart) {
    Radar r = {};
    r.startTime = MaxTime - 10000.0;
    r.duration = 10000.0;
    r.site = {52.0, 4.0, 0.0};
    r.rotation = 4.8;
    r.beamwidth = 360.0;
    r.prf = 2000.0;
    r.modes = {ModeA};
    r.level = {0.0, 1.0};
    r.aircraft = {Target(false, 53.6, 4.0)}; // some 1190 us of round trip
    std::vector<Entry> replies;
    long heard = MakeRadarReplies(r, 36000, &replies);
    ASSERT_EQ(heard, 18); // interrogations 18 and 19, at MaxTime - 1000 and - 500 us, unanswered
    ASSERT_EQ(replies.size(), 18u);
    EXPECT_LT(replies.back().startTime, MaxTime);
    EXPECT_GT(replies.back().startTime, MaxTime - 1000.0);
}
