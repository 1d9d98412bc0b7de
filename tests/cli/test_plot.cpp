// korvane-cli plot run as a process and its picture read back as XML:
// every bar agrees with the playback file convert writes for the same
// chassis count (entry, line, channel, type, start), x is linear in the start
// time, bars in one lane never overlap, the title is the info header,
// rsvg-convert draws it; wrong usage, unreadable input and unwritable output.
#include "tests/cli/cli_fixture.h"
#include "tests/cli/playback_schedule.h"
#include "tests/support/svg_picture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

namespace {

// Groups bars and tails by their y, since both take up room in a lane, and checks that each box
// ends before the next one begins. Grouping by an exact double works only while the boxes of one
// lane carry the same y.
static void ExpectLanesApart(const SvgPicture& p) {
    std::map<double, std::vector<SvgBox>> lanes; // by y
    for (const SvgBar& b : p.bars)
        lanes[b.box.y].push_back(b.box);
    for (const SvgBox& t : p.tails)
        lanes[t.y].push_back(t);
    for (auto& lane : lanes) {
        std::vector<SvgBox>& boxes = lane.second;
        // In order of x, comparing neighbours is enough to find an overlap.
        std::sort(boxes.begin(), boxes.end(),
                  [](const SvgBox& a, const SvgBox& b) { return a.x < b.x; });
        // The slack of 0.011 lets rounded coordinates touch: after a box ending at 15, one at
        // 14.99 passes and one at 14.98 fails. A lane with one box has nothing to compare.
        for (size_t i = 1; i < boxes.size(); i++)
            EXPECT_LE(boxes[i - 1].x + boxes[i - 1].width, boxes[i].x + 0.011)
                << "y " << lane.first;
    }
}

// Cli fixture for tests that need both the picture and the schedule it should show. The helper is
// void because it uses ASSERT_ macros, and these leave only the helper: the caller goes on with
// empty results, so it has to check sizes itself.
class PlotTest : public Cli {
  protected:
    // Plots input and converts it to a playback file, both for the chassis
    // option given ("" for the plot's default, chassis for convert).
    void PlotAndConvert(const std::string& input, const std::string& plotOptions, int chassis,
                        SvgPicture* p, std::vector<FileEntry>* entries) {
        CliRun r = Run("plot " + plotOptions + " " + Quoted(input) + " " + Quoted(Path("t.svg")));
        ASSERT_EQ(r.status, 0) << r.err;
        // A successful plot to a file prints nothing on either stream.
        EXPECT_EQ(r.out + r.err, "");
        r = Run("convert --chassis " + std::to_string(chassis) + " " + Quoted(input) + " " +
                Quoted(Path("t.pbf")));
        ASSERT_EQ(r.status, 0) << r.err;
        *p = ParseSvgPicture(ReadWholeFile(Path("t.svg")));
        // Checked before the entries are read, so a broken picture leaves them empty.
        ASSERT_TRUE(p->wellFormed);
        *entries = ReadPlaybackSchedule(ReadWholeFile(Path("t.pbf")));
    }
};

// Matches bars to entries by number, then checks position, lane and labels against the playback
// file, for the default options, another width and another chassis count.
TEST_F(PlotTest, BarsAgreeWithTheConvertedPlaybackFile) {
    struct {
        std::string input, options;
        int chassis;
    } cases[] = {{Examples + "/scenario.fse", "", 2},
                 {Examples + "/scenario.pbf", "--width 700", 2},
                 {Examples + "/scenario.fse", "--chassis 3", 3}};
    for (const auto& c : cases) {
        SvgPicture p;
        std::vector<FileEntry> entries;
        PlotAndConvert(c.input, c.options, c.chassis, &p, &entries);
        ASSERT_EQ(p.bars.size(), entries.size()) << c.options;
        // Fixes the size of the example, and also makes sure that front() and back() below have
        // something to return.
        ASSERT_EQ(entries.size(), 16u);
        std::vector<SvgBar> bars = p.bars;
        // Sorted by entry number, bars[i] belongs to entries[i] whatever order the picture draws
        // them in.
        std::sort(bars.begin(), bars.end(),
                  [](const SvgBar& a, const SvgBar& b) { return a.entry < b.entry; });
        // x = a + b * start, from the first and the last entry.
        const FileEntry &first = entries.front(), &last = entries.back();
        // Units of x per microsecond. The scale is taken from the picture itself, so the check
        // holds for any width, but the first and last entry must start at different times.
        double slope = (bars.back().box.x - bars.front().box.x) / (last.start - first.start);
        std::map<int, double> laneY;
        for (size_t i = 0; i < entries.size(); i++) {
            const FileEntry& e = entries[i];
            const SvgBar& b = bars[i];
            EXPECT_EQ(b.entry, e.record);
            EXPECT_EQ(b.line, e.line) << "entry " << e.record;
            EXPECT_EQ(b.channel, e.channel) << "entry " << e.record;
            EXPECT_EQ(b.box.type, e.type) << "entry " << e.record;
            EXPECT_NEAR(b.box.x, bars.front().box.x + slope * (e.start - first.start), 0.011);
            // rfind from position 0 is a prefix test. The two spaces belong to it: entry 1 needs
            // "1  ", which a tooltip beginning "16  " does not match.
            EXPECT_EQ(b.tooltip.rfind(std::to_string(e.record) + "  ", 0), 0u) << b.tooltip;
            // emplace keeps the y of the first bar seen on a channel; later bars of that channel
            // are compared with it.
            laneY.emplace(b.channel, b.box.y);
            EXPECT_EQ(laneY[b.channel], b.box.y); // one lane per channel
        }
        // The map runs by channel number, and y grows downwards in SVG, so y must rise with the
        // channel. std::next needs a lane to start from, which the 16 entries provide.
        for (auto lane = laneY.begin(); std::next(lane) != laneY.end(); ++lane)
            EXPECT_LT(lane->second, std::next(lane)->second); // channel 0 at the top
        ExpectLanesApart(p);
        // 1200 is the width when no --width is given.
        EXPECT_EQ(p.width, c.options == "--width 700" ? 700.0 : 1200.0);
    }
}

// The window options go to plot only, so convert still gives the full list from which the expected
// entries are picked. Both borders count: an entry still busy at 2000, or one starting at 5000.5,
// is drawn.
TEST_F(PlotTest, WindowShowsTheTransmissionsThatReachIntoIt) {
    SvgPicture p;
    std::vector<FileEntry> entries;
    PlotAndConvert(Examples + "/scenario.fse", "--from 2000 --to 5000.5", 2, &p, &entries);
    std::vector<int> expected, drawn;
    for (const FileEntry& e : entries)
        if (e.busyEnd >= 2000.0 && e.start <= 5000.5)
            expected.push_back(e.record);
    for (const SvgBar& b : p.bars)
        drawn.push_back(b.entry);
    // Only the drawn numbers are sorted; the expected ones are already in file order.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, expected);
    // The window must keep several entries and leave some out, or the comparison would say little
    // about the borders.
    EXPECT_GT(expected.size(), 3u);
    EXPECT_LT(expected.size(), entries.size());
}

// Joins the lines that info prints with commas and expects the result as the picture's title, in
// the form "Entries: 36000, Overlap: 3 at 3, Chassis: 3".
TEST_F(PlotTest, TitleIsTheInfoHeader) {
    std::string input = Quoted(Examples + "/scenario.fse");
    for (const char* options : {"", "--chassis 3"}) {
        // The default is the two chassis the example needs.
        CliRun info =
            Run(std::string("info ") + (*options ? options : "--chassis 2") + " " + input);
        // getline drops the line ends, and the separator is added only once header has text, so
        // none stands at the front.
        std::istringstream lines(info.out);
        std::string header, line;
        while (std::getline(lines, line))
            header += (header.empty() ? "" : ", ") + line;
        ASSERT_EQ(
            Run("plot " + std::string(options) + " " + input + " " + Quoted(Path("t.svg"))).status,
            0);
        EXPECT_EQ(ParseSvgPicture(ReadWholeFile(Path("t.svg"))).title, header) << options;
    }
}

// Width and height from the IHDR chunk of a PNG.
static bool PngSize(const std::string& png, unsigned* width, unsigned* height) {
    // A PNG begins with an 8-byte signature, then a 4-byte chunk length and the chunk type at 12;
    // width is at 16 and height at 20, so 24 bytes are needed. On false the outputs are left
    // unset.
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        png.compare(12, 4, "IHDR") != 0)
        return false;
    // PNG numbers have the high byte first: 00 00 03 84 is 3 * 256 + 132 = 900. Reading through
    // unsigned char keeps bytes from 80 up from turning negative, and the cast to unsigned keeps
    // the shift by 24 out of the sign bit.
    auto word = [&](size_t at) {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(png.data()) + at;
        return (unsigned)b[0] << 24 | (unsigned)b[1] << 16 | (unsigned)b[2] << 8 | b[3];
    };
    *width = word(16);
    *height = word(20);
    return true;
}

// Has another SVG reader draw the file, so rsvg-convert must be installed where the tests run. One
// unit of the picture becomes one pixel.
TEST_F(PlotTest, RsvgConvertDrawsThePicture) {
    ASSERT_EQ(
        Run("plot --width 900 " + Quoted(Examples + "/scenario.fse") + " " + Quoted(Path("t.svg")))
            .status,
        0);
    SvgPicture p = ParseSvgPicture(ReadWholeFile(Path("t.svg")));
    CliRun r = RunProgram("rsvg-convert", Quoted(Path("t.svg")) + " -o " + Quoted(Path("t.png")),
                          scratch.path);
    ASSERT_EQ(r.status, 0) << r.err;
    unsigned width, height;
    // ASSERT_ because width and height have no value if the header is not a PNG's.
    ASSERT_TRUE(PngSize(ReadWholeFile(Path("t.png")), &width, &height));
    EXPECT_EQ(width, 900u);
    EXPECT_EQ(height, static_cast<unsigned>(p.height));
}

// Checks a very large table for size, drawing order and whether rsvg-convert still accepts the
// picture.
TEST_F(PlotTest, FullTableGivesAPictureThatDraws) {
    // 36000 entries of the four types, 40 us apart, one line each.
    static const char* Fields[] = {"3d8f 0 5D4840D6F8740F", "5c40 0 fc0",
                                   "7a5f 0 8D4840D6202CC371C32CE0576098 0500000000000000",
                                   "9ec0 0 28"};
    std::string text;
    for (int i = 0; i < 36000; i++) {
        char head[32];
        // Index and delay are written in hex, so the second line begins "1 28" for a delay of 40.
        // The line break goes before each line but the first, which leaves none at the end of the
        // file.
        std::snprintf(head, sizeof head, "%s%x %x ", i ? "\r\n" : "", i, i ? 40 : 0);
        text += head + std::string(Fields[i % 4]) + " 0000 0000 0000 0000 0000";
    }
    WriteWholeFile(Path("full.pbf"), text);
    CliRun r = Run("plot " + Quoted(Path("full.pbf")) + " " + Quoted(Path("full.svg")));
    ASSERT_EQ(r.status, 0) << r.err;
    std::string svg = ReadWholeFile(Path("full.svg"));
    // The limit comes to about 555 bytes of SVG for each entry.
    EXPECT_LT(svg.size(), 20u * 1000 * 1000);
    SvgPicture p = ParseSvgPicture(svg);
    // Three chassis are needed because entry 3, from 80 us, sends for 120 us and is busy until
    // 200.999. Entry 5 has begun at 160 and is still sending when entry 6 starts at 200.
    EXPECT_EQ(p.title, "Entries: 36000, Overlap: 3 at 3, Chassis: 3");
    ASSERT_EQ(p.bars.size(), 36000u);
    // Not sorted here, so the bars must stand in the file in entry order. ASSERT_ stops at the
    // first wrong one instead of reporting thousands.
    for (int i = 0; i < 36000; i++)
        ASSERT_EQ(p.bars[i].entry, i + 1);
    r = RunProgram("rsvg-convert", Quoted(Path("full.svg")) + " -o " + Quoted(Path("full.png")),
                   scratch.path);
    EXPECT_EQ(r.status, 0) << r.err;
    unsigned width, height;
    EXPECT_TRUE(PngSize(ReadWholeFile(Path("full.png")), &width, &height));
}

// The two runs must give the same bytes, so the picture cannot depend on where it is written.
TEST_F(PlotTest, StandardOutputGetsThePicture) {
    std::string input = Quoted(Examples + "/scenario.fse");
    CliRun r = Run("plot " + input + " -");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(Run("plot " + input + " " + Quoted(Path("t.svg"))).status, 0);
    EXPECT_EQ(r.out, ReadWholeFile(Path("t.svg")));
}

TEST_F(PlotTest, WrongUsageExitsWithTwoAndWritesNothing) {
    // A valid input, so that a refusal comes from the arguments and not from reading the file.
    WriteWholeFile(Path("in.pbf"), "0 0 9ec0 0 28");
    std::string files = " " + Quoted(Path("in.pbf")) + " " + Quoted(Path("out.svg"));
    // Cutting at the last space drops the output operand, which relies on that path holding no
    // space. The other cases take values just outside a limit (399, chassis 4), broken or
    // overflowing numbers, and windows that are empty or end at or before 0.
    const std::string cases[] = {"plot" + files.substr(0, files.rfind(' ')),
                                 "plot" + files + " extra",
                                 "plot --chassis 0" + files,
                                 "plot --chassis 4" + files,
                                 "plot --width 399" + files,
                                 "plot --width 12x" + files,
                                 "plot --from abc" + files,
                                 "plot --from 5 --to 5" + files,
                                 "plot --to 0" + files,
                                 "plot --to -3" + files,
                                 "plot --from -10 --to -5" + files,
                                 "plot --to 1e999" + files,
                                 "plot --from -2e10" + files,
                                 "plot --to nan" + files,
                                 "plot --verbose" + files,
                                 "plot" + files + " --to"};
    for (const std::string& args : cases) {
        CliRun r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        // The line break in front means that another line comes before the usage line.
        EXPECT_NE(r.err.find("\nusage: korvane-cli plot [OPTION]... INPUT OUTPUT.svg; see "
                             "korvane-cli plot --help\n"),
                  std::string::npos)
            << args;
        // ReadWholeFile gives this text for a file that does not exist.
        EXPECT_EQ(ReadWholeFile(Path("out.svg")), "<missing>") << args;
    }
    // The accepted side of the same limits: width 400, and a window that begins before 0 but ends
    // after it.
    EXPECT_EQ(Run("plot --from -10 --to 5 --width 400" + files).status, 0);
}

TEST_F(PlotTest, UnreadableInputOrOutputShowsTheMessage) {
    WriteWholeFile(Path("bad.pbf"), "0 0 9ec0 0 28\r\n1 0 a000 0 28");
    // In the second case the first line of the file is good, so the message has to name the bad
    // type and quote the second line. In the third the folder of the output does not exist.
    struct {
        std::string input, output, message;
    } cases[] = {
        {Path("absent.fse"), Path("out.svg"),
         "korvane-cli: " + Path("absent.fse") + ": Unable to open file"},
        {Path("bad.pbf"), Path("out.svg"),
         "korvane-cli: " + Path("bad.pbf") + ": Bad Type: a000; 1 0 a000 0 28"},
        {Examples + "/scenario.fse", Path("absent/out.svg"),
         "korvane-cli: " + Path("absent/out.svg") + ": Unable to create file"},
    };
    for (const auto& c : cases) {
        // Written again for each case, so one case cannot hide what another did to the file.
        WriteWholeFile(Path("out.svg"), "precious");
        CliRun r = Run("plot " + Quoted(c.input) + " " + Quoted(c.output));
        EXPECT_EQ(r.status, 1) << c.input;
        EXPECT_EQ(r.err, c.message + "\n") << c.input;
        EXPECT_EQ(ReadWholeFile(Path("out.svg")), "precious") << c.input;
    }
}

// A window that begins after the scenario's last entry has ended would be
// empty: refused with the scenario's end; one that begins within it is drawn.
TEST_F(PlotTest, WindowPastTheEndIsRefused) {
    std::string files = " " + Quoted(Examples + "/scenario.fse") + " " + Quoted(Path("out.svg"));
    // The message writes the number out, 1000000 for 1e6, and gives the end with the 0.999 us of
    // busy time included.
    CliRun r = Run("plot --from 1e6" + files);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "korvane-cli: " + Examples +
                         "/scenario.fse: --from 1000000: the window is empty, the scenario ends at "
                         "8140.999 us\n");
    // Has to come before the next run, which writes out.svg.
    EXPECT_EQ(ReadWholeFile(Path("out.svg")), "<missing>");
    // 8140 is 0.999 us before the end, so the last entry still reaches into the window. A --to
    // beyond the end is accepted.
    r = Run("plot --from 8140 --to 9000" + files);
    EXPECT_EQ(r.status, 0) << r.err;
}

} // namespace
