// A real receiver decodes the traffic step's squitters: a script of
// aircraft flying straight is made into a scenario by korvane-cli create,
// rendered, and received by Debian's dump1090-mutability. The test decodes
// every frame received itself and checks it against the aircraft's
// definition, its position against a great circle worked out here on its
// own.
#include "model/cpr.h"
#include "tests/cli/cli_fixture.h"
#include "tests/render/received_frames.h"
#include "tests/support/message_fields.h"
#include "tests/support/sphere_formulas.h"

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each entry is both input and yardstick: TrafficScript writes it into the scenario, and
// CheckExtendedSquitter compares what the receiver decoded with the same numbers.
struct Plane {
    const char* address; // as the receiver prints it, lower case
    const char* callsign;
    // Degrees, feet, degrees, knots and feet per minute, all as they stand at time 0; FixAt
    // carries them forward.
    double lat, lon, alt, track, speed, rate;
};

// Around a receiver at 52.30N 4.76E, 8 to 25 NM out.
const Plane Planes[] = {
    {"4840d6", "KLM1023", 52.45, 4.90, 35000.0, 270.0, 450.0, -1500.0},
    {"3c6586", "DLH4AB", 52.10, 4.40, 12000.0, 45.0, 250.0, 832.0},
    {"a1b2c3", "N123AB", 52.60, 4.30, 24000.0, 135.0, 380.0, 0.0},
    {"400f2e", "EZY77", 51.95, 5.10, 6000.0, 300.0, 180.0, 0.0},
};

// The least counts at the end of the test are set for this length, so the two have to change
// together.
constexpr double Seconds = 8.0;

std::string TrafficScript() {
    // The stream keeps its default six significant digits: 8 s goes out as 8e+06, which JSON
    // accepts, but a coordinate with more digits would be rounded here and not in FixAt.
    std::ostringstream s;
    // A pulse at 0 us starts the playback clock there.
    s << "{\"seed\": 11, \"steps\": [{\"template\": {\"type\": \"Pulse\"}}, {\"create\": 1}, "
         "{\"traffic\": {\"startTime\": 0, \"duration\": "
      << Seconds * 1e6
      << ", \"receiver\": {\"lat\": 52.30, \"lon\": 4.76}, \"level\": {\"dbm\": -3, "
         "\"atRange\": 10}, \"aircraft\": [";
    // The loop variable is a reference into Planes, so its address tells the first aircraft, which
    // gets no comma before it.
    for (const Plane& p : Planes)
        s << (&p == Planes ? "" : ", ") << "{\"address\": \"" << p.address << "\", \"callsign\": \""
          << p.callsign << "\", \"category\": \"A3\", \"lat\": " << p.lat << ", \"lon\": " << p.lon
          << ", \"alt\": " << p.alt << ", \"track\": " << p.track << ", \"speed\": " << p.speed
          << ", \"verticalRate\": " << p.rate << "}";
    s << "]}}]}";
    return s.str();
}

// Where a plane is t seconds on along its great circle, by the spherical
// destination formula, its course and its altitude there.
struct Fix {
    double lat, lon, track, alt;
};

// Knots become metres per second and feet per minute are divided by 60: after 8 s the first plane
// is 1852 m along its track and 200 ft lower, at 34800 ft.
Fix FixAt(const Plane& p, double t) {
    sphere::Fix x = sphere::Destination(p.lat, p.lon, p.track, p.speed * 1852.0 / 3600.0 * t);
    return {x.lat, x.lon, x.track, p.alt + p.rate * t / 60.0};
}

// Eight characters of six bits fill bits 41 to 88: 1 to 26 are letters, 48 to 57 digits and 32 a
// space. Another value becomes a question mark, so the comparison with the callsign fails visibly.
std::string Callsign(const std::string& hex) {
    std::string text;
    for (int i = 0; i < 8; i++) {
        uint32_t c = MessageField(hex, 41 + 6 * i, 6);
        text += c >= 1 && c <= 26    ? static_cast<char>('A' + c - 1)
                : c >= 48 && c <= 57 ? static_cast<char>('0' + c - 48)
                : c == 32            ? ' '
                                     : '?';
    }
    // Short callsigns are padded with spaces on the air, but not in Planes.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The Q bit sits in the middle of the field and is taken out to leave an 11-bit count of 25-ft
// steps from -1000 ft. For example 2896 gives 90 above the bit and 0 below it, so 1440 steps, or
// 35000 ft.
double Altitude(const std::string& hex) {
    uint32_t f = MessageField(hex, 41, 12);
    EXPECT_EQ(f >> 4 & 1, 1u) << hex; // Q: 25-ft steps
    return static_cast<double>(((f >> 5) << 4 | (f & 15)) * 25) - 1000.0;
}

// A component of the velocity: sign bit 1 for west or south.
double Component(uint32_t field) {
    // The low ten bits hold the speed plus one, so 451 means 450 knots. The subtraction is
    // unsigned: a field of 0 wraps to about 4.29e9 and fails the speed check.
    double v = static_cast<double>((field & 1023) - 1);
    return field >> 10 ? -v : v;
}

struct Tally {
    int names = 0, positions = 0, pairs = 0, velocities = 0, acquisitions = 0;
};

// The last three states belong to one address and are carried by the caller from frame to frame,
// so frames have to come in order of time. A failed ASSERT leaves only this function, and the next
// frame is still checked.
void CheckExtendedSquitter(const Plane& p, const Frame& f, CprFields* last, int* lastOdd,
                           double* lastTime, Tally* n) {
    uint32_t type = MessageField(f.hex, 33, 5);
    if (type >= 1 && type <= 4) {
        EXPECT_EQ(type, 4u) << f.hex; // category set A
        EXPECT_EQ(MessageField(f.hex, 38, 3), 3u) << f.hex;
        EXPECT_EQ(Callsign(f.hex), p.callsign) << f.hex;
        n->names++;
    } else if (type == 11) {
        Fix x = FixAt(p, f.time);
        // Half a 25-ft step of rounding, and a little over.
        EXPECT_NEAR(Altitude(f.hex), x.alt, 12.6) << f.hex << " at " << f.time;
        int odd = static_cast<int>(MessageField(f.hex, 54, 1));
        CprFields cpr = {MessageField(f.hex, 55, 17), MessageField(f.hex, 72, 17)};
        // A position needs an even and an odd frame close together. The starting value of -1
        // equals neither 0 nor 1, so the first frame of an address never pairs.
        if (*lastOdd == 1 - odd && f.time - *lastTime < 10.0) {
            double lat, lon;
            // The even fields go first whichever came last; the third argument names the newer
            // frame, whose time the expected position is for.
            bool decoded = odd ? CprDecodeAirborne(*last, cpr, 1, &lat, &lon)
                               : CprDecodeAirborne(cpr, *last, 0, &lat, &lon);
            ASSERT_TRUE(decoded) << f.hex;
            EXPECT_LT(sphere::Metres(lat, lon, x.lat, x.lon), 20.0) << f.hex << " at " << f.time;
            n->pairs++;
        }
        *last = cpr, *lastOdd = odd, *lastTime = f.time;
        n->positions++;
    } else if (type == 19) {
        EXPECT_EQ(MessageField(f.hex, 38, 3), 1u) << f.hex;
        double east = Component(MessageField(f.hex, 46, 11));
        double north = Component(MessageField(f.hex, 57, 11));
        // Each component is rounded to a whole knot, which can shift the speed by about 0.7.
        EXPECT_NEAR(std::hypot(east, north), p.speed, 1.0) << f.hex;
        // East comes first so that the angle runs clockwise from north. A westbound plane gives
        // -90 where its track is 270, so the difference is taken around the circle.
        double track = std::atan2(east, north) / sphere::Rad;
        EXPECT_LT(sphere::AngleApart(track, FixAt(p, f.time).track), 1.0)
            << f.hex << " at " << f.time;
        uint32_t vr = MessageField(f.hex, 69, 10);
        // Sign bit, then the rate in steps of 64 ft/min plus one: 24 with the sign set is -1472,
        // within a step of the first plane's -1500.
        double rate = ((vr & 511) - 1) * 64.0 * (vr >> 9 ? -1 : 1);
        EXPECT_NEAR(rate, p.rate, 64.0) << f.hex;
        EXPECT_EQ(MessageField(f.hex, 68, 1), 1u) << f.hex; // barometric
        n->velocities++;
    } else {
        ADD_FAILURE() << "unexpected type code " << type << " in " << f.hex;
    }
}

} // namespace

TEST(TrafficReceiver, DecodesEveryAircraftsNamePositionAltitudeAndVelocity) {
    ScratchFolder scratch;
    WriteWholeFile(scratch.path + "/traffic.json", TrafficScript());
    CliRun r = RunProgram(KORVANE_CLI,
                          "create " + Quoted(scratch.path + "/traffic.json") + " " +
                              Quoted(scratch.path + "/traffic.fse"),
                          scratch.path);
    ASSERT_EQ(r.status, 0) << r.err;
    // --mlat puts a reception time before each raw message, and --no-fix keeps the receiver from
    // repairing damaged frames, so only bits that arrived right are checked.
    std::string command = Quoted(KORVANE_CLI) + " render --format sc16 " +
                          Quoted(scratch.path + "/traffic.fse") +
                          " - | dump1090-mutability --ifile - --iformat SC16 --raw --mlat "
                          "--no-fix >" +
                          Quoted(scratch.path + "/received");
    ASSERT_EQ(ShellStatus(command), 0);
    std::vector<Frame> frames = ReceivedFrames(ReadWholeFile(scratch.path + "/received"));
    std::map<std::string, Tally> tally;
    std::map<std::string, CprFields> last;
    std::map<std::string, int> lastOdd;
    std::map<std::string, double> lastTime;
    for (const Frame& f : frames) {
        std::string address = f.hex.substr(2, 6);
        const Plane* p = nullptr;
        for (const Plane& q : Planes)
            p = address == q.address ? &q : p;
        ASSERT_NE(p, nullptr) << f.hex;
        // 14 hex digits are a 56-bit reply. 5d is downlink format 11 with capability 5, and 8d
        // below is format 17 with the same capability.
        if (f.hex.size() == 14) {
            EXPECT_EQ(f.hex.substr(0, 2), "5d") << f.hex;
            tally[address].acquisitions++;
            continue;
        }
        ASSERT_EQ(f.hex.substr(0, 2), "8d") << f.hex;
        // Without this the map would start the entry at 0, meaning even, and a first odd frame
        // would be paired with empty fields.
        if (!lastOdd.count(address))
            lastOdd[address] = -1;
        CheckExtendedSquitter(*p, f, &last[address], &lastOdd[address], &lastTime[address],
                              &tally[address]);
    }
    // Each kind at its rate over the seconds made, a few lost to overlaps.
    for (const Plane& p : Planes) {
        // An aircraft never heard gets an all-zero tally here and fails every bound below.
        const Tally& n = tally[p.address];
        EXPECT_GE(n.names, 1) << p.address;
        EXPECT_GE(n.positions, 12) << p.address;
        EXPECT_GE(n.pairs, 8) << p.address;
        EXPECT_GE(n.velocities, 12) << p.address;
        EXPECT_GE(n.acquisitions, 6) << p.address;
    }
}
