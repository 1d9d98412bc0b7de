// expect's DF17 content against a real receiver, Debian's
// dump1090-mutability, on the render of the same scenario: identification,
// airborne position (raw CPR fields and the globally decoded position) and
// velocity over ground of moving aircraft built with the engine's CPR
// encoder, and the squitters of the bundled examples. Every clear squitter
// of expect's table is decoded once and says the same.
#include "files/entry_file_save.h"
#include "model/cpr.h"
#include "model/entry_table.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/csv_table.h"
#include "tests/support/engine_front_end.h"

#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One message as the receiver's --mlat output describes it: "@", 12 hex
// digits of time stamp and the message, then "Name: value" detail lines.
struct Received {
    std::string message; // upper case
    std::map<std::string, std::string> detail;
};

static std::string Trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

static std::vector<Received> ParseDetails(const std::string& text) {
    std::vector<Received> received;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() > 14 && line[0] == '@' && line.back() == ';') {
            Received r;
            for (char c : line.substr(13, line.size() - 14))
                r.message += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            received.push_back(r);
        } else if (!received.empty() && line.find(':') != std::string::npos) {
            size_t colon = line.find(':');
            received.back().detail[Trimmed(line.substr(0, colon))] =
                Trimmed(line.substr(colon + 1));
        }
    }
    return received;
}

// The number a detail starts with ("38000 ft barometric", "52.25720 (93000)").
static double Leading(const std::string& detail) {
    return std::strtod(detail.c_str(), nullptr);
}

// The raw CPR field in parentheses at the end of a detail.
static std::string RawField(const std::string& detail) {
    size_t open = detail.find('(');
    return open == std::string::npos ? "" : detail.substr(open + 1, detail.find(')') - open - 1);
}

// Compares a clear squitter row with the receiver's account of it: the
// receiver truncates speeds to whole knots and rounds headings, and prints
// positions to five decimals.
static void ExpectSame(const CsvRow& row, const Received& r) {
    const std::map<std::string, std::string>& d = r.detail;
    std::string where = "entry " + row.at("entry") + " " + r.message;
    if (!row.at("callsign").empty()) {
        EXPECT_EQ(row.at("callsign"), Trimmed(d.at("Ident"))) << where;
        EXPECT_EQ(row.at("category"), d.at("Category")) << where;
    }
    if (!row.at("altitude_ft").empty()) {
        EXPECT_EQ(std::stod(row.at("altitude_ft")), Leading(d.at("Altitude"))) << where;
    }
    if (!row.at("cpr_format").empty()) {
        EXPECT_EQ(row.at("cpr_format") == "1" ? "odd" : "even", d.at("CPR odd flag")) << where;
        EXPECT_EQ(row.at("cpr_lat"), RawField(d.at("CPR latitude"))) << where;
        EXPECT_EQ(row.at("cpr_lon"), RawField(d.at("CPR longitude"))) << where;
        // The receiver decodes a position globally as expect does; once it
        // knows where the aircraft is it also decodes one locally, where the
        // expected table (global decodes only) may leave it empty.
        const std::string& decoding = d.at("CPR decoding");
        bool decoded = !row.at("latitude").empty();
        EXPECT_TRUE(decoding == "global" ? decoded : !decoded || decoding == "local")
            << where << " decoded " << decoding;
        if (decoded && decoding != "none") {
            EXPECT_NEAR(std::stod(row.at("latitude")), Leading(d.at("CPR latitude")), 6e-6)
                << where;
            EXPECT_NEAR(std::stod(row.at("longitude")), Leading(d.at("CPR longitude")), 6e-6)
                << where;
        }
    }
    if (!row.at("ground_speed_kt").empty()) {
        double speed = std::stod(row.at("ground_speed_kt"));
        EXPECT_NEAR(speed, Leading(d.at("Speed")), 1.0) << where;
        double turn = std::fabs(std::stod(row.at("track_deg")) - Leading(d.at("Heading")));
        EXPECT_LE(std::fmin(turn, 360.0 - turn), 1.5) << where;
    }
    if (!row.at("vertical_rate_fpm").empty()) {
        EXPECT_EQ(std::stod(row.at("vertical_rate_fpm")), Leading(d.at("Vertical rate"))) << where;
    }
}

class ExpectReceiver : public testing::Test {
  protected:
    ScratchFolder scratch;

    void SetUp() override {
        Korvane = Session{};
        InitialiseModel();
        ClearFrontEndRecords();
    }

    // What Compare found: the clear squitters of expect's table, and how
    // many of them the receiver decoded (each then compared field by field).
    struct Comparison {
        int clear, decoded;
    };

    // expect's table and the receiver's decode of the render of input: each
    // clear DF17 row matched with the next decode of the same bits, and every
    // squitter the receiver decodes found among the rows that are not corrupt.
    // chassis 0: as many as expect and render choose by themselves.
    Comparison Compare(const std::string& input, int chassis) {
        std::string in = Quoted(input);
        std::string n = chassis > 0 ? " --chassis " + std::to_string(chassis) + " " : " ";
        CliRun r = RunProgram(KORVANE_CLI, "expect" + n + in + " -", scratch.path);
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<CsvRow> rows = ReadCsvTable(r.out);
        std::string received = Quoted(scratch.path + "/received");
        EXPECT_EQ(ShellStatus(Quoted(KORVANE_CLI) + " render" + n + in +
                              " - | dump1090-mutability --ifile - --no-fix --mlat 2>/dev/null >" +
                              received),
                  0);
        std::vector<Received> decoded = ParseDetails(ReadWholeFile(scratch.path + "/received"));
        std::vector<bool> used(decoded.size(), false);
        Comparison c = {0, 0};
        std::map<std::string, int> sendable; // bits of the rows that are not corrupt
        for (const CsvRow& row : rows) {
            if (row.at("verdict") == "clear" || row.at("verdict") == "overlapped")
                sendable[row.at("sent")]++;
            if (row.at("df") != "17" || row.at("verdict") != "clear")
                continue;
            c.clear++;
            size_t k = 0;
            while (k < decoded.size() && (used[k] || decoded[k].message != row.at("sent")))
                k++;
            if (k == decoded.size())
                continue;
            used[k] = true;
            ExpectSame(row, decoded[k]);
            c.decoded++;
        }
        for (const Received& d : decoded)
            EXPECT_GT(sendable[d.message], 0) << d.message << " decoded, not sent by a reply";
        return c;
    }
};

// An extended squitter of address with the 56 bits of me, its parity computed on writing.
static void AddSquitter(double start, uint32_t address, uint64_t me) {
    Entry* e = Korvane.EntryTable[Korvane.EntryCount++];
    *e = Korvane.DefaultEntry;
    e->type = ModeS112;
    e->startTime = start;
    e->amplitude.value = -20.0;
    std::snprintf(e->modeS112.data, sizeof e->modeS112.data, "8D%06X%014llX000000", address,
                  static_cast<unsigned long long>(me));
    e->modeS112.calcChecksum = 1;
}

// count bits of value at ME bits first.. (ME bit 1 is message bit 33).
static uint64_t Bits(int first, int count, uint64_t value) {
    return (value & ((1ull << count) - 1)) << (56 - (first + count - 1));
}

static uint64_t Identification(int typeCode, int category, const char* callsign) {
    uint64_t me = Bits(1, 5, typeCode) | Bits(6, 3, category);
    for (int i = 0; i < 8; i++) {
        char c = callsign[i];
        me |= Bits(9 + 6 * i, 6, c >= 'A' && c <= 'Z' ? c - 'A' + 1 : c); // IA-5, low six bits
    }
    return me;
}

static uint64_t Position(double lat, double lon, int altitude, int odd) {
    int n = (altitude + 1000) / 25; // the 25 ft code: the Q bit between bits 4 and 5 of n
    int code = ((n & 0x7F0) << 1) | 0x10 | (n & 0xF);
    CprFields f = CprEncodeAirborne(lat, lon, odd);
    return Bits(1, 5, 11) | Bits(9, 12, code) | Bits(22, 1, odd) | Bits(23, 17, f.lat) |
           Bits(40, 17, f.lon);
}

// Velocity over ground (subtype 1) from east and north components in kt
// and a vertical rate in ft/min, multiples of 64.
static uint64_t Velocity(int east, int north, int rate) {
    return Bits(1, 5, 19) | Bits(6, 3, 1) | Bits(14, 1, east < 0) |
           Bits(15, 10, std::abs(east) + 1) | Bits(25, 1, north < 0) |
           Bits(26, 10, std::abs(north) + 1) | Bits(37, 1, rate < 0) |
           Bits(38, 9, std::abs(rate) / 64 + 1);
}

TEST_F(ExpectReceiver, MovingAircraftReadTheSame) {
    struct Aircraft {
        uint32_t address;
        const char* callsign;
        int typeCode, category;
        double lat, lon;        // degrees at time 0
        double dLat, dLon;      // degrees a second
        int altitude;           // ft at time 0
        int east, north, climb; // kt, kt, ft/min
    } aircraft[] = {
        {0x3C6586, "DLH4AB  ", 4, 3, 50.0363, 8.5622, 0.0010, 0.0020, 35000, 400, 250, 0},
        {0xA1B2C3, "N123AB  ", 3, 2, 40.6413, -73.7781, -0.0008, -0.0012, 4000, -210, -160, 1984},
        {0x7C1234, "QFA1    ", 4, 5, -33.9399, 151.1753, 0.0005, -0.0007, 12000, -90, 300, -1280},
        {0x4B1A2B, "SWR9Z   ", 2, 1, 10.4690, 179.9990, 0.0010, 0.0009, 20000, 8, 2, 64},
    };
    for (int k = 0; k < 40; k++) {
        double t = k * 100000.0; // us: a message of each aircraft every 0.1 s
        for (size_t a = 0; a < std::size(aircraft); a++) {
            const Aircraft& p = aircraft[a];
            double s = t + 500.0 * a, seconds = t / 1e6;
            double lon = p.lon + p.dLon * seconds;
            lon = lon >= 180.0 ? lon - 360.0 : lon;
            if (k % 10 == 0)
                AddSquitter(s, p.address, Identification(p.typeCode, p.category, p.callsign));
            else if (k % 5 == 0)
                AddSquitter(s, p.address, Velocity(p.east, p.north, p.climb));
            else
                AddSquitter(s, p.address,
                            Position(p.lat + p.dLat * seconds, lon, p.altitude + 25 * k, k % 2));
        }
    }
    std::string path = scratch.path + "/traffic.fse";
    ASSERT_EQ(SaveTableAs(path.c_str(), BinaryEntryFile), Saved);
    Comparison c = Compare(path, 1);
    EXPECT_EQ(c.clear, Korvane.EntryCount);
    EXPECT_EQ(c.decoded, c.clear);
}

TEST_F(ExpectReceiver, TheExamplesReadTheSame) {
    const struct {
        const char* name;
        int chassis, squitters; // clear DF17 replies
    } examples[] = {{"/scenario.fse", 2, 3}, {"/scenario.pbf", 0, 3}, {"/scripted.fse", 1, 0}};
    for (const auto& e : examples) {
        Comparison c = Compare(Examples + e.name, e.chassis);
        EXPECT_EQ(c.clear, e.squitters) << e.name;
        EXPECT_EQ(c.decoded, c.clear) << e.name;
    }
}

// The bundled traffic scenario that create's traffic step writes, and the
// same script created afresh with another seed. Over two minutes of traffic
// the receiver misses a handful of clear squitters (some 0.2 %, none of them
// near another reply), so it must decode 99 % of them.
TEST_F(ExpectReceiver, TrafficReadsTheSame) {
    Comparison c = Compare(Examples + "/traffic.pbf", 0);
    EXPECT_GT(c.clear, 2000);
    EXPECT_GE(c.decoded, c.clear * 0.99);
    std::string made = scratch.path + "/traffic.fse";
    CliRun r = RunProgram(KORVANE_CLI,
                          "create --seed 99 " + Quoted(Examples + "/traffic-script.json") + " " +
                              Quoted(made),
                          scratch.path);
    ASSERT_EQ(r.status, 0) << r.err;
    c = Compare(made, 0);
    EXPECT_GT(c.clear, 2000);
    EXPECT_GE(c.decoded, c.clear * 0.99);
}

} // namespace
