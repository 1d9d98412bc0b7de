// A real Mode S receiver, Debian's dump1090-mutability, decodes what
// korvane-cli render writes: every Mode S reply and every ATCRBS code of a
// scenario built with the engine, at the times and relative levels the
// entries have.
#include "files/entry_file_save.h"
#include "model/entry_table.h"
#include "model/mode_s.h"
#include "tests/cli/cli_fixture.h"
#include "tests/render/receiver_output.h"
#include "tests/support/engine_front_end.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the receiver should print for one entry.
struct Expected {
    std::string message; // hex of a Mode S reply as the receiver prints it, or the 4 octal digits
    double start;        // us
    double level;        // dBm
};

class Receiver : public testing::Test {
  protected:
    ScratchFolder scratch;
    std::vector<Expected> expected;

    void SetUp() override {
        Korvane = Session{};
        InitialiseModel();
        ClearFrontEndRecords();
    }

    Entry* Add(int type, double start, double level) {
        Entry* e = Korvane.EntryTable[Korvane.EntryCount++];
        *e = Korvane.DefaultEntry;
        e->type = type;
        e->startTime = start;
        e->amplitude.value = level;
        return e;
    }
    // A reply with its parity computed on writing. The receiver prints it in
    // lower case, parity included, and only when that parity checks out.
    void AddModeS(const char* data, double start, double level) {
        int nbits = static_cast<int>(std::strlen(data)) * 4;
        Entry* e = Add(nbits == 112 ? ModeS112 : ModeS56, start, level);
        std::strcpy(nbits == 112 ? e->modeS112.data : e->modeS56.data, data);
        (nbits == 112 ? e->modeS112.calcChecksum : e->modeS56.calcChecksum) = 1;
        char sent[32];
        std::strcpy(sent, data);
        ApplyModeSParity(sent, nbits);
        for (char* c = sent; *c != '\0'; c++)
            *c = static_cast<char>(std::tolower(*c));
        expected.push_back({sent, start, level});
    }
    void AddAtcrbs(int code, const char* printed, double start, double level) {
        Add(Atcrbs, start, level)->atcrbsCode = code;
        expected.push_back({printed, start, level});
    }
    void AddPulse(double width, double start, double level) {
        Add(Pulse, start, level)->width.value = width;
    }

    // DF17 and DF11 replies, ATCRBS codes and pulses at several levels, far
    // enough apart for the receiver to take each on its own.
    void BuildScenario() {
        AddModeS("8D4840D6202CC371C32CE0000000", 1000, -3.0);
        AddAtcrbs(07700, "7700", 1400, -6.0);
        AddModeS("5D4840D6000000", 1800, -9.0);
        AddPulse(1.0, 2200, -3.0);
        AddModeS("8DA1B2C3E1190000000000000000", 2600.025, -15.0);
        AddAtcrbs(01200, "1200", 3000.2, -12.0);
        AddPulse(20.0, 3400, -10.0);
        AddModeS("5DA1B2C3000000", 3800.1, -21.0);
        AddAtcrbs(04321, "4321", 4200.3, -18.0);
        AddPulse(0.1, 4600, 0.0);
        AddAtcrbs(00017, "0017", 5000.375, -3.0);
        AddModeS("8D3C4A5B99440000000000000000", 5400.2, -12.0);
        ASSERT_TRUE(SaveTableAs((scratch.path + "/scenario.fse").c_str(), BinaryEntryFile) ==
                    Saved);
    }

    std::vector<Decoded> RenderAndReceive(const char* format, const char* receiverOptions) {
        std::string samples = Quoted(scratch.path + "/samples." + format);
        CliRun r = RunProgram(KORVANE_CLI,
                              std::string("render --format ") + format + " " +
                                  Quoted(scratch.path + "/scenario.fse") + " " + samples,
                              scratch.path);
        EXPECT_EQ(r.status, 0) << r.err;
        r = RunProgram(ReceiverProgram,
                       "--ifile " + samples + " --no-fix --mlat " + receiverOptions, scratch.path);
        EXPECT_EQ(r.status, 0) << r.err;
        return ParseReceiverOutput(r.out);
    }
};

// Each expected reply decoded once, all at one and the same delay after
// their start times (within 0.5 us), and the Mode S levels as far apart as
// the entries' levels (within 2 dB).
static void ExpectDecoded(const std::vector<Expected>& expected,
                          const std::vector<Decoded>& decoded, bool modeAC) {
    double firstDelay = 0.0, firstLevel = 0.0, firstRssi = 0.0;
    bool firstModeS = true;
    int checked = 0;
    for (const Expected& x : expected) {
        bool modeS = x.message.size() > 4;
        if (!modeS && !modeAC)
            continue;
        int found = 0;
        for (const Decoded& d : decoded) {
            if (d.message != x.message)
                continue;
            found++;
            double delay = d.time - x.start;
            if (checked++ == 0)
                firstDelay = delay;
            EXPECT_NEAR(delay, firstDelay, 0.5) << x.message << " at " << x.start << " us";
            if (!modeS)
                continue;
            if (firstModeS) {
                firstLevel = x.level;
                firstRssi = d.rssi;
                firstModeS = false;
            }
            EXPECT_NEAR(d.rssi - firstRssi, x.level - firstLevel, 2.0)
                << x.message << " at " << x.level << " dBm";
        }
        EXPECT_EQ(found, 1) << x.message << " at " << x.start << " us";
    }
}

TEST_F(Receiver, IsInstalled) {
    std::string check = std::string("command -v ") + ReceiverProgram + " >/dev/null";
    ASSERT_EQ(std::system(check.c_str()), 0)
        << ReceiverProgram
        << " is not installed: ./dev.sh test installs it (Debian package "
           "dump1090-mutability)";
}

TEST_F(Receiver, DecodesEveryReplyAndCodeOfUc8Samples) {
    BuildScenario();
    std::vector<Decoded> decoded = RenderAndReceive("uc8", "--iformat UC8 --modeac");
    ASSERT_FALSE(decoded.empty());
    ExpectDecoded(expected, decoded, true);
}

TEST_F(Receiver, DecodesEveryModeSReplyOfSc16Samples) {
    BuildScenario();
    std::vector<Decoded> decoded = RenderAndReceive("sc16", "--iformat SC16");
    ASSERT_FALSE(decoded.empty());
    ExpectDecoded(expected, decoded, false);
}

// The README's pipe: the bundled example rendered to standard output and
// read by the receiver from its standard input. Its clean replies decode;
// the Mode S 56 reply without its third preamble pulse and the overlapping
// burst with a dropped and an inverted bit do not. The receiver decodes
// ATCRBS codes from uc8 samples only.
TEST_F(Receiver, DecodesTheExampleThroughAPipe) {
    const std::vector<std::string> modeS = {
        "8d4840d6202cc371c32ce0576098", "8d4840d6202cc371c32ce1a89491",
        "8d4840d6202cc371c32ce2577c83", "5d4840d6f8740f", "5d4840d6f8740f"};
    std::vector<std::string> withCodes = modeS;
    withCodes.insert(withCodes.end(), {"7700", "7701", "7702", "7703"});
    const struct {
        const char* render;   // options of the render
        const char* receiver; // options of the receiver
        std::vector<std::string> decoded;
    } cases[] = {
        {"", "", withCodes},
        {"--format sc16", "--iformat SC16", modeS},
    };
    for (const auto& c : cases) {
        std::string command = Quoted(KORVANE_CLI) + " render " + c.render + " " +
                              Quoted(Examples + "/scenario.pbf") + " - | " + ReceiverProgram +
                              " --ifile - " + c.receiver + " --modeac --no-fix --mlat >" +
                              Quoted(scratch.path + "/received");
        ASSERT_EQ(ShellStatus(command), 0) << c.render;
        std::vector<std::string> messages;
        for (const Decoded& d : ParseReceiverOutput(ReadWholeFile(scratch.path + "/received")))
            messages.push_back(d.message);
        EXPECT_EQ(messages, c.decoded) << c.render;
    }
}

} // namespace
