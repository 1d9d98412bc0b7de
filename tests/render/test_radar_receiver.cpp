// A real receiver decodes the radar step's replies: a script of a Mode S
// and a Mode A/C-only aircraft round a 250 Hz interrogator is made into a
// scenario by korvane-cli create, rendered, and received by Debian's
// dump1090-mutability --modeac --mlat. The test works out from each reply's
// time stamp which interrogation it answers, and checks its content, the
// aircraft's range from its delay, the centre of each sweep's hits on the
// aircraft's bearing and their number.
//
// The receiver's limits, measured, that the scenario leaves room for: it
// takes a DF4 or DF5 only once it has heard that aircraft's DF11; it can
// lose a reply that starts in the last ~320 samples of one of its
// 131072-sample blocks or at the end of the file; it loses an ATCRBS reply
// when another reply starts less than ~35 us after it (the aircraft here
// are never in the beam together); its Mode A/C decoder misses replies at
// 0 dBFS and below about -13 dBFS (the levels here are -4 to -9 dBm); its
// time stamps carry a constant offset of about 135.8 us (so delays are
// compared as differences).
#include "model/mode_s.h"
#include "tests/cli/cli_fixture.h"
#include "tests/render/received_frames.h"
#include "tests/support/message_fields.h"
#include "tests/support/sphere_formulas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double SiteLat = 52.30, SiteLon = 4.76;
constexpr double Rotation = 4.8; // s
constexpr double NorthAt = 0.0;  // us
constexpr double Beamwidth = 2.4, Prf = 250.0;
constexpr int Turns = 3;
constexpr double Lead = 100.0;          // us, the render's silence before time 0
constexpr double UsPerMile = 12.355178; // us of round trip per NM
const char* const Modes[] = {"A", "C", "A", "C", "S11", "S4", "S5"};

struct Plane {
    const char* address; // "" for Mode A/C only
    int squawk;
    double lat, lon, alt, track, speed;
};

// North-east and south-west of the site, 16 and 11 NM out.
const Plane Planes[] = {{"4840d6", 01000, 52.49, 5.08, 35000.0, 270.0, 450.0},
                        {"", 07000, 52.17, 4.53, 3500.0, 10.0, 110.0}};

std::string RadarScript() {
    std::ostringstream s;
    // A pulse at 0 us starts the playback clock there.
    s << "{\"seed\": 19, \"steps\": [{\"template\": {\"type\": \"Pulse\"}}, {\"create\": 1}, "
         "{\"radar\": {\"startTime\": 0, \"duration\": "
      << Turns * Rotation * 1e6 << ", \"site\": {\"lat\": " << SiteLat << ", \"lon\": " << SiteLon
      << "}, \"rotation\": " << Rotation << ", \"northAt\": " << NorthAt
      << ", \"beamwidth\": " << Beamwidth << ", \"prf\": " << Prf << ", \"modes\": [";
    for (size_t i = 0; i < std::size(Modes); i++)
        s << (i == 0 ? "" : ", ") << "\"" << Modes[i] << "\"";
    s << "], \"level\": {\"dbm\": -6, \"atRange\": 13}, \"aircraft\": [";
    for (const Plane& p : Planes) {
        char squawk[8];
        std::snprintf(squawk, sizeof squawk, "%04o", p.squawk);
        s << (&p == Planes ? "" : ", ") << "{";
        if (*p.address)
            s << "\"address\": \"" << p.address << "\", \"modeS\": true, ";
        s << "\"squawk\": \"" << squawk << "\", \"lat\": " << p.lat << ", \"lon\": " << p.lon
          << ", \"alt\": " << p.alt << ", \"track\": " << p.track << ", \"speed\": " << p.speed
          << "}";
    }
    s << "]}}]}";
    return s.str();
}

sphere::Fix FixAt(const Plane& p, double t) {
    return sphere::Destination(p.lat, p.lon, p.track, p.speed * 1852.0 / 3600.0 * t);
}

double Azimuth(double t) { // degrees at t us
    double turns = (t - NorthAt) / (Rotation * 1e6);
    return 360.0 * (turns - std::floor(turns));
}

// The reply a plane sends to a mode, as the receiver prints it (Mode C
// replies are checked by their altitude).
std::string ExpectedReply(const Plane& p, const std::string& mode) {
    char text[32];
    if (mode == "A") {
        std::snprintf(text, sizeof text, "%04o", p.squawk);
        return text;
    }
    std::string address = p.address;
    for (char& c : address)
        c = static_cast<char>(std::toupper(c));
    // The 13-bit fields worked out by hand: 35000 ft is 36000 / 25 = 1440 =
    // 10110100000, with M = 0 and Q = 1 put in 1011010 0 1 1 0000 = 0x1690;
    // squawk 1000 is A1 alone, 0x0800.
    std::string data = mode == "S11"  ? "5D" + address + "000000"
                       : mode == "S4" ? "20001690" + address
                                      : "28000800" + address;
    std::snprintf(text, sizeof text, "%s", data.c_str());
    ApplyModeSParity(text, 56);
    for (char* c = text; *c; c++)
        *c = static_cast<char>(std::tolower(*c));
    return text;
}

struct Hit {
    int plane;
    long k;       // interrogation
    double delay; // us from the interrogation to the time stamp
    double range; // NM, worked out here at the interrogation
    bool modeS;
};

} // namespace

TEST(RadarReceiver, DecodesTheRepliesAtTheirRangesAndBearings) {
    ScratchFolder scratch;
    WriteWholeFile(scratch.path + "/radar.json", RadarScript());
    CliRun r = RunProgram(KORVANE_CLI,
                          "create " + Quoted(scratch.path + "/radar.json") + " " +
                              Quoted(scratch.path + "/radar.fse"),
                          scratch.path);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string command = Quoted(KORVANE_CLI) + " render " + Quoted(scratch.path + "/radar.fse") +
                          " - | dump1090-mutability --ifile - --modeac --mlat --no-fix >" +
                          Quoted(scratch.path + "/received");
    ASSERT_EQ(ShellStatus(command), 0);
    std::vector<Frame> frames = ReceivedFrames(ReadWholeFile(scratch.path + "/received"));
    ASSERT_FALSE(frames.empty());
    std::vector<Hit> hits;
    for (const Frame& f : frames) {
        double at = f.time * 1e6 - Lead; // us on the scenario's clock, plus the receiver's offset
        long k = static_cast<long>(std::floor(at * Prf / 1e6));
        double t = k * 1e6 / Prf;
        std::string mode = Modes[k % 7];
        // The plane in the beam at that interrogation.
        int in = -1;
        double range = 0.0;
        for (int i = 0; i < 2; i++) {
            sphere::Fix x = FixAt(Planes[i], t / 1e6);
            double bearing = sphere::Bearing(SiteLat, SiteLon, x.lat, x.lon);
            if (sphere::AngleApart(bearing, Azimuth(t)) <= Beamwidth / 2 + 1e-6) {
                in = i;
                range =
                    sphere::SlantRange(SiteLat, SiteLon, 0.0, x.lat, x.lon, Planes[i].alt) / 1852.0;
            }
        }
        ASSERT_GE(in, 0) << f.hex << " at " << f.time << " s: no plane in the beam";
        const Plane& p = Planes[in];
        bool modeS = f.hex.size() == 14;
        EXPECT_EQ(modeS, mode[0] == 'S') << f.hex << " for " << mode;
        if (mode == "C") {
            int code = static_cast<int>(std::stoi(f.hex, nullptr, 8));
            EXPECT_EQ(GillhamAltitude(code), std::floor(p.alt / 100.0 + 0.5) * 100.0) << f.hex;
        } else {
            EXPECT_EQ(f.hex, ExpectedReply(p, mode)) << mode << " at " << f.time << " s";
        }
        hits.push_back({in, k, at - t, range, modeS});
    }
    // The delay less the round trip is the transponder's and the receiver's
    // own, the same for every reply of a kind.
    for (bool modeS : {false, true}) {
        std::vector<double> rest;
        for (const Hit& h : hits)
            if (h.modeS == modeS)
                rest.push_back(h.delay - h.range * UsPerMile);
        ASSERT_FALSE(rest.empty());
        std::nth_element(rest.begin(), rest.begin() + rest.size() / 2, rest.end());
        double offset = rest[rest.size() / 2];
        EXPECT_NEAR(offset, (modeS ? 128.0 : 3.0) + 135.8, 10.0) << modeS;
        for (const Hit& h : hits) {
            if (h.modeS == modeS) {
                EXPECT_NEAR((h.delay - offset) / UsPerMile, h.range, 0.05)
                    << Planes[h.plane].squawk << " at " << h.k;
            }
        }
    }
    // Each sweep's hits centre on the bearing; a full beam of them for the
    // Mode S plane, the A and C share of the pattern for the other.
    for (int i = 0; i < 2; i++) {
        for (int turn = 0; turn < Turns; turn++) {
            std::vector<long> ks;
            for (const Hit& h : hits)
                if (h.plane == i && h.k * 1e6 / Prf / (Rotation * 1e6) >= turn &&
                    h.k * 1e6 / Prf / (Rotation * 1e6) < turn + 1)
                    ks.push_back(h.k);
            double full = Beamwidth / 360.0 * Prf * Rotation; // 8
            double share = i == 0 ? full : full * 4 / 7;
            // The first sweep's DF4 and DF5 before the plane's first DF11
            // are not taken by the receiver.
            double room = i == 0 && turn == 0 ? 3.0 : 1.0;
            EXPECT_GE(ks.size(), share - room) << i << " turn " << turn;
            EXPECT_LE(ks.size(), share + 1.0) << i << " turn " << turn;
            if (ks.empty())
                continue;
            double t = 0.5 * (ks.front() + ks.back()) * 1e6 / Prf;
            sphere::Fix x = FixAt(Planes[i], t / 1e6);
            double bearing = sphere::Bearing(SiteLat, SiteLon, x.lat, x.lon);
            EXPECT_LT(sphere::AngleApart(Azimuth(t), bearing), 0.5) << i << " turn " << turn;
        }
    }
}
