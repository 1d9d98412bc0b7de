// korvane-cli render as a process (its wrong usage is with the other
// commands'): its help, the length
// of what it writes, an entry file played as the playback file that convert
// writes from it, refused inputs that leave the output alone, the clip
// warning, and a failing disk or closed pipe that leave no output behind.
#include "tests/cli/cli_fixture.h"
#include "tests/support/fault_folders.h"

#include <cmath>

static const std::string ScenarioPbf = Quoted(Examples + "/scenario.pbf");
static const std::string ScenarioFse = Quoted(Examples + "/scenario.fse");

// The example ends when its last Mode S 112 reply does: 8000 + 20 + 120 us.
constexpr double ScenarioEnd = 8140.0;

// render --help: its usage, then each option with its value, range and default.
TEST_F(Cli, RenderHelpShowsItsOptions) {
    CliRun r = Run("render --help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("usage: korvane-cli render [--rate HZ] [--format uc8|sc8|sc16] "
                          "[--full-scale DBM]\n                          [--noise DBM]",
                          0),
              0u)
        << r.out;
    for (const char* line :
         {"\n  --rate HZ           the sample rate: 1000 to 100000000 samples per second\n"
          "                      (default 2400000)\n",
          "\n  --noise DBM         the power of complex Gaussian noise added: -200 to 200 dBm\n"
          "                      (default: no noise)\n",
          "\n  --lead US           the silence before time 0 and after the last transmission:\n"
          "                      0 to 6000000000 us (default 100)\n",
          "\n  --chassis N         the chassis an entry file is scheduled for: a whole number\n"
          "                      of chassis from 1 to 3 (default 1)\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

TEST_F(Cli, RenderWritesTheWholeScenarioWithItsSilence) {
    struct Case {
        std::string options;
        double rate, lead;
        int bytes; // per sample
    } cases[] = {{"", 2.4e6, 100.0, 2},
                 {"--format sc16 --rate 1000000 --lead 0", 1e6, 0.0, 4},
                 {"--format sc8 --rate 10e6 --lead 5", 10e6, 5.0, 2}};
    for (const Case& c : cases) {
        CliRun r = Run("render " + c.options + " " + ScenarioPbf + " " + Quoted(Path("out")));
        EXPECT_EQ(r.status, 0) << c.options;
        EXPECT_EQ(r.out + r.err, "") << c.options;
        size_t samples = static_cast<size_t>(std::ceil((ScenarioEnd + 2 * c.lead) * c.rate / 1e6));
        EXPECT_EQ(ReadWholeFile(Path("out")).size(), samples * c.bytes) << c.options;
    }
    // The last one, sc8, begins with 5 us of silence: 50 samples of zeros.
    EXPECT_EQ(ReadWholeFile(Path("out")).substr(0, 2 * 50), std::string(100, '\0'));
}

TEST_F(Cli, RenderingAnEntryFilePlaysThePlaybackFileConvertWrites) {
    CliRun r = Run("render --chassis 2 " + ScenarioFse + " " + Quoted(Path("from-fse")));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    r = Run("render " + ScenarioPbf + " -");
    EXPECT_EQ(r.status, 0);
    EXPECT_GT(r.out.size(), 10000u);
    EXPECT_EQ(ReadWholeFile(Path("from-fse")), r.out);
    // The seed draws the carrier phases and the noise.
    r = Run("render --seed 2 " + ScenarioPbf + " -");
    EXPECT_NE(ReadWholeFile(Path("from-fse")), r.out);
    EXPECT_EQ(Run("render --seed 2 --noise -40 " + ScenarioPbf + " -").out,
              Run("render --seed 2 --noise -40 " + ScenarioPbf + " -").out);
    // Nor does the number of threads change a byte, with noise either.
    EXPECT_EQ(Run("render --threads 1 " + ScenarioPbf + " -").out, ReadWholeFile(Path("from-fse")));
    EXPECT_EQ(Run("render --seed 2 --noise -40 --threads 1 " + ScenarioPbf + " -").out,
              Run("render --seed 2 --noise -40 --threads 7 " + ScenarioPbf + " -").out);
    EXPECT_NE(Run("render --seed 2 --noise -40 " + ScenarioPbf + " -").out, r.out);
}

TEST_F(Cli, RefusedRenderLeavesTheOutputAsItWas) {
    WriteWholeFile(Path("bad.pbf"), "0 0 8000 0 28\r\n1 0 zz 0 28");
    WriteWholeFile(Path("empty.pbf"), "0 0 0000 0000");
    struct Case {
        std::string input, message;
    } cases[] = {
        {ScenarioFse,
         "korvane-cli: " + Examples +
             "/scenario.fse: 1 Chassis Available; 2 Chassis Required; --chassis 2 fits\n"},
        {Quoted(Path("bad.pbf")),
         "korvane-cli: " + Path("bad.pbf") + ": Bad Type: zz; 1 0 zz 0 28\n"},
        {Quoted(Path("empty.pbf")),
         "korvane-cli: " + Path("empty.pbf") + ": There is no data to save\n"},
        {Quoted(Path("absent.pbf")),
         "korvane-cli: " + Path("absent.pbf") + ": Unable to open file\n"},
    };
    for (const Case& c : cases) {
        WriteWholeFile(Path("out.uc8"), "precious");
        CliRun r = Run("render " + c.input + " " + Quoted(Path("out.uc8")));
        EXPECT_EQ(r.status, 1) << c.input;
        EXPECT_EQ(r.err, c.message) << c.input;
        EXPECT_EQ(ReadWholeFile(Path("out.uc8")), "precious") << c.input;
        r = Run("render " + c.input + " -");
        EXPECT_EQ(r.status, 1) << c.input;
        EXPECT_EQ(r.out, "") << c.input;
    }
}

TEST_F(Cli, RenderWarnsOfClippedSamples) {
    // Only the example's pulses, at -10 dBm, reach beyond -12 dBm.
    CliRun r = Run("render --full-scale -12 " + ScenarioPbf + " " + Quoted(Path("out")));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "korvane-cli: " + Path("out") + ": 7 samples clipped at full scale\n");
}

TEST_F(Cli, RenderOnAFailingDiskLeavesNoOutput) {
    CliRun r;
    {
        FileSizeLimit limit(1 << 20); // the render is 48 MB
        r = Run("render --lead 10e6 " + ScenarioPbf + " " + Quoted(Path("out.uc8")));
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "korvane-cli: " + Path("out.uc8") + ": File Write Error\n");
    EXPECT_EQ(ReadWholeFile(Path("out.uc8")), "<missing>");
    EXPECT_EQ(ReadWholeFile(Path("out.uc8.0.tmp")), "<missing>");
}

// A reader that stops (head, a receiver that quits) ends the render quietly,
// as it ends standard tools: by the signal of a closed pipe, even where the
// parent had it ignored, and without a word.
TEST_F(Cli, RenderIntoAClosedPipeEndsQuietly) {
    for (const char* before : {"", "trap '' PIPE; "}) {
        // 100 s of samples (480 MB) into a reader that stops after 100 bytes.
        std::string render = Quoted(KORVANE_CLI) + " render --lead 50e6 " + ScenarioPbf + " -";
        std::string command = std::string(before) + "(" + render + " 2>" + Quoted(Path("err")) +
                              "; echo $? >" + Quoted(Path("status")) + ") | head -c 100 >/dev/null";
        ASSERT_EQ(ShellStatus("sh -c " + Quoted(command)), 0) << before;
        EXPECT_EQ(ReadWholeFile(Path("status")), "141\n") << before; // 128 + SIGPIPE
        EXPECT_EQ(ReadWholeFile(Path("err")), "") << before;
    }
}

// Before a byte is written, the size the schedule gives is held against the
// free space of the output's file system: 12000 s at 100 MHz in sc16 is
// 4.8 TB, which no test machine has.
TEST_F(Cli, RenderThatCannotFitIsRefusedWithTheSizes) {
    WriteWholeFile(Path("out.sc16"), "precious");
    CliRun r = Run("render --rate 1e8 --lead 6e9 " + ScenarioPbf + " " + Quoted(Path("out.sc16")));
    EXPECT_EQ(r.status, 1);
    std::string begins = "korvane-cli: " + Path("out.sc16") +
                         ": the output takes 4.8 TB (4800003256000 bytes), more than the ";
    std::string ends = " free there; nothing written\n";
    EXPECT_EQ(r.err.rfind(begins, 0), 0u) << r.err;
    ASSERT_GE(r.err.size(), begins.size() + ends.size());
    EXPECT_EQ(r.err.substr(r.err.size() - ends.size()), ends);
    EXPECT_EQ(ReadWholeFile(Path("out.sc16")), "precious");
    EXPECT_EQ(ShellStatus("ls -A " + Quoted(scratch.path) + " | grep -q korvane-"), 1);
}

// The progress bar on a terminal names the whole size and clears its line
// at the end. The reader holds the render up for more than the second after
// which the bar appears, counted from the render's first byte: the render's
// clock runs from before it, however late the program starts.
TEST_F(Cli, ProgressBarShowsTheSizeAndClearsItsLine) {
    std::string render = Quoted(KORVANE_CLI) + " render --lead 1e6 " + ScenarioPbf +
                         " - | { head -c 1 >/dev/null; sleep 1.2; cat >/dev/null; }";
    int status = ShellStatus("script -qec " + Quoted(render) + " /dev/null >" +
                             Quoted(Path("terminal")) + " 2>&1");
    EXPECT_EQ(status, 0);
    std::string terminal = ReadWholeFile(Path("terminal"));
    // (8140 + 2 x 1e6) us at 2.4 MHz, 2 bytes a sample: 9639072 bytes.
    EXPECT_NE(terminal.find("] 100% of 9.6 MB"), std::string::npos) << terminal;
    size_t last = terminal.rfind("9.6 MB");
    ASSERT_NE(last, std::string::npos);
    std::string after = terminal.substr(last + 6);
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after.front(), '\r');
    EXPECT_EQ(after.back(), '\r');
    EXPECT_EQ(after.find_first_not_of(" \r"), std::string::npos) << "the line is not cleared";
}

// render X.json schedules the entries as render X.fse does (parity, inverted
// bits, the chassis check and times from the first entry): the one rule of
// file kinds that every command uses.
TEST_F(Cli, RenderingAJsonEntryFileEqualsRenderingItsBinaryFile) {
    ASSERT_EQ(Run("convert " + ScenarioFse + " " + Quoted(Path("s.json"))).status, 0);
    CliRun fromJson = Run("render --chassis 2 " + Quoted(Path("s.json")) + " -");
    CliRun fromFse = Run("render --chassis 2 " + ScenarioFse + " -");
    EXPECT_EQ(fromJson.status, 0) << fromJson.err;
    EXPECT_GT(fromJson.out.size(), 10000u);
    EXPECT_TRUE(fromJson.out == fromFse.out);
    CliRun refused = Run("render " + Quoted(Path("s.json")) + " -");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "korvane-cli: " + Path("s.json") +
                               ": 1 Chassis Available; 2 Chassis Required; --chassis 2 fits\n");
}
