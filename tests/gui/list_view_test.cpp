// What the list view paints: the summary header, the description of the
// edit target for each type and variation mode, and the entry lines with
// their second lines, each run checked for text, position and colour.
#include "tests/gui/app_fixture.h"

#include "app/list_view.h"
#include "app/view_state.h"
#include "model/entry_table.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Colour tells the parts of the view apart, and the tests filter by it: green for the summary,
// black for the description, blue for entry lines and red for the selected entry.
constexpr Colour Green = Rgb(0, 100, 0);
constexpr Colour Black = Rgb(0, 0, 0);
constexpr Colour Blue = Rgb(0, 0, 255);
constexpr Colour Red = Rgb(255, 0, 0);

// The summary is a column at x = 750 with one text every 20 pixels. One chassis is available from
// the start, even though an empty list needs none.
std::vector<Painted> EmptyHeader() {
    return {{750, 0, Green, "Entries: 0"},
            {750, 20, Green, "Overlap: 0 at 0"},
            {750, 40, Green, "Chassis: 1"}};
}

// The level is padded to five characters, which is why "0.0" has two more spaces in front of it
// than "-10.5" would.
std::vector<Painted> DefaultStartLines() {
    return {{0, 0, Black, "Start at 0.000 us"},
            {200, 0, Black, "Fixed Spacing of 500.000 us"},
            {0, 20, Black, "Amplitude: Fixed   0.0 dBm"}};
}

// The first list is taken by value, so it can be extended and returned without changing the
// caller's.
std::vector<Painted> Concat(std::vector<Painted> a, const std::vector<Painted>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Fills the table directly; the tests here are about painting only.
void SetTable(const std::vector<Entry>& entries) {
    // The entries are copied into those the table already points at, so Start() has to come first.
    // The overlap and chassis figures are not updated, so a test that uses this shouldn't look at
    // the summary.
    for (size_t i = 0; i < entries.size(); i++)
        *Korvane.EntryTable[i] = entries[i];
    Korvane.EntryCount = static_cast<int>(entries.size());
}

class ListViewTest : public AppTest {};

TEST_F(ListViewTest, EmptyListAfterStartUp) {
    Start();
    std::vector<Painted> want =
        Concat(Concat(EmptyHeader(), DefaultStartLines()), {{0, 40, Black, "None"}});
    EXPECT_EQ(Describe(Paint()), Describe(want));
    // Index -1 means that no entry was drawn.
    EXPECT_EQ(LastShownIndex, -1);
    EXPECT_EQ(ChassisNeeded, 0); // an empty list needs none
}

// The number needed is the largest of three: the entries divided by 12000 and rounded up, the
// worst overlap divided by 2 and rounded up, and chassisRequired. For 5 entries with an overlap of
// 13 and 1 required, that is the largest of 1, 7 and 1, so 7.
struct HeaderCase {
    int entries, worstOverlap, overlapAt, chassisRequired, chassisAvailable;
    // The fourth text is there only when more chassis are needed than are available. With 24000
    // entries and 2 available there are three texts; with 24001 the line "3 Chassis Required" is
    // added.
    std::vector<std::string> texts; // at y = 0, 20, 40, 60
    int chassisNeeded;
};

TEST_F(ListViewTest, SummaryHeaderAndChassisNeeded) {
    // The cases sit on both sides of each limit: 12000 and 12001 entries, 24000 and 24001, and an
    // overlap of 12 and 13. Above 12 the overlap is shown as ">12" but still counts in full
    // towards the chassis.
    const HeaderCase cases[] = {
        {0, 0, 0, 0, 1, {"Entries: 0", "Overlap: 0 at 0", "Chassis: 1"}, 0},
        {12000, 1, 1, 1, 1, {"Entries: 12000", "Overlap: 1 at 1", "Chassis: 1"}, 1},
        {12001,
         1,
         1,
         1,
         1,
         {"Entries: 12001", "Overlap: 1 at 1", "Chassis: 1", "2 Chassis Required"},
         2},
        {24000, 1, 1, 1, 2, {"Entries: 24000", "Overlap: 1 at 1", "Chassis: 2"}, 2},
        {24001,
         1,
         1,
         1,
         2,
         {"Entries: 24001", "Overlap: 1 at 1", "Chassis: 2", "3 Chassis Required"},
         3},
        {5, 12, 2, 1, 3, {"Entries: 5", "Overlap: 12 at 2", "Chassis: 3", "6 Chassis Required"}, 6},
        {5,
         13,
         4,
         1,
         3,
         {"Entries: 5", "Overlap: >12 at 4", "Chassis: 3", "7 Chassis Required"},
         7},
        {3, 4, 1, 1, 2, {"Entries: 3", "Overlap: 4 at 1", "Chassis: 2"}, 2},
        {3, 3, 1, 1, 1, {"Entries: 3", "Overlap: 3 at 1", "Chassis: 1", "2 Chassis Required"}, 2},
        {3, 1, 1, 3, 2, {"Entries: 3", "Overlap: 1 at 1", "Chassis: 2", "3 Chassis Required"}, 3},
    };
    Start();
    for (const HeaderCase& c : cases) {
        Korvane.EntryCount = c.entries; // only the header is looked at: no entry is drawn below
        Korvane.WorstOverlap = c.worstOverlap;
        Korvane.OverlapAt = c.overlapAt;
        Korvane.ChassisRequired = c.chassisRequired;
        Korvane.ChassisAvailable = c.chassisAvailable;
        TopIndex = Korvane.EntryCount; // pulled back by the paint
        std::vector<std::string> header;
        // The description is painted as well, so only the green runs are kept for the comparison.
        for (const TestPaintRun& r : Paint())
            if (r.colour == Green)
                header.push_back(Describe(Painted{r.x, r.y, r.colour, r.text}));
        std::vector<Painted> want;
        for (size_t i = 0; i < c.texts.size(); i++)
            want.push_back({750, 20 * static_cast<int>(i), Green, c.texts[i]});
        EXPECT_EQ(header, Describe(want)) << c.texts[0];
        // The paint itself works out ChassisNeeded, so it can be checked only after Paint() has
        // run.
        EXPECT_EQ(ChassisNeeded, c.chassisNeeded) << c.texts[0];
    }
    // The table was never filled to match the counts set above, so the count goes back to zero
    // before the test ends.
    Korvane.EntryCount = 0;
}

struct DescriptionCase {
    const char* name;
    // A std::function is used so that lambdas with and without captures fit in the same table.
    std::function<void(Entry*)> set;
    std::vector<Painted> want; // black runs from y = 0
};

// The settings a description case starts from: a level and times that show
// every format's rounding.
void Base(Entry* e) {
    // The defaults come first, so a field that a case sets, such as a mask or a bit list, doesn't
    // carry over into the next case.
    SetTemplateDefaults(e);
    e->startTime = 1234.5;
    // In order these are the value, minimum, maximum and step, then the mode. Random shows the
    // minimum and maximum; Increment and Decrement show the value and the step; Delay shows the
    // step as the longest delay.
    e->spacing = {500.0, 100.0, 200.0, 25.0, Fixed, {}};
    e->amplitude = {-10.5, -20.0, -5.0, 0.5, Fixed, {}};
    // The step of 0.025 needs all three decimals, so a width format with fewer would be noticed.
    e->width = {2.5, 1.0, 3.0, 0.025, Fixed, {}};
}

// The start, the spacing and the level take up the first two text lines in each case, so the type
// always begins at y = 40.
std::vector<Painted> StartAndLevel(const char* spacing, const char* level) {
    return {{0, 0, Black, "Start at 1234.500 us"}, {200, 0, Black, spacing}, {0, 20, Black, level}};
}

std::vector<Painted> Plain() {
    return StartAndLevel("Fixed Spacing of 500.000 us", "Amplitude: Fixed -10.5 dBm");
}

// Rows below the type line move up when something is missing. A mask line appears at y = 60 for
// data that varies; the bit lists come at y = 80 below it, or at y = 60 without it. A level mode
// that is none of the known ones is described as Fixed.
std::vector<DescriptionCase> DescriptionCases() {
    // The lambda that uses this text captures only the pointer. That works after the function has
    // returned because a string literal lasts for the whole run.
    const char* data112 = "8D4840D6202CC371C32CE0576098";
    return {
        {"no type", [](Entry*) {}, Concat(Plain(), {{0, 40, Black, "None"}})},
        {"random spacing", [](Entry* e) { e->spacing.mode = Random; },
         Concat(StartAndLevel("Random Spacing 100.000 us Min, 200.000 us Max",
                              "Amplitude: Fixed -10.5 dBm"),
                {{0, 40, Black, "None"}})},
        {"increment spacing", [](Entry* e) { e->spacing.mode = Increment; },
         Concat(StartAndLevel("Increment Spacing 500.000 us Min, 25.000 us Steps",
                              "Amplitude: Fixed -10.5 dBm"),
                {{0, 40, Black, "None"}})},
        {"decrement spacing", [](Entry* e) { e->spacing.mode = Decrement; },
         Concat(StartAndLevel("Decrement Spacing 500.000 us Max, 25.000 us Steps",
                              "Amplitude: Fixed -10.5 dBm"),
                {{0, 40, Black, "None"}})},
        {"delay spacing", [](Entry* e) { e->spacing.mode = Delay; },
         Concat(StartAndLevel("Fixed Spacing 500.000 us, 25.000 us Max Delay",
                              "Amplitude: Fixed -10.5 dBm"),
                {{0, 40, Black, "None"}})},
        {"random level", [](Entry* e) { e->amplitude.mode = Random; },
         Concat(StartAndLevel("Fixed Spacing of 500.000 us",
                              "Amplitude: Random Min: -20.0 dBm, Max:  -5.0 dBm"),
                {{0, 40, Black, "None"}})},
        {"increment level", [](Entry* e) { e->amplitude.mode = Increment; },
         Concat(StartAndLevel("Fixed Spacing of 500.000 us",
                              "Amplitude: Increment Min: -10.5 dBm,   0.5 dB Steps"),
                {{0, 40, Black, "None"}})},
        {"decrement level", [](Entry* e) { e->amplitude.mode = Decrement; },
         Concat(StartAndLevel("Fixed Spacing of 500.000 us",
                              "Amplitude: Decrement Max: -10.5 dBm,   0.5 dB Steps"),
                {{0, 40, Black, "None"}})},
        {"level mode out of range", [](Entry* e) { e->amplitude.mode = 77; },
         Concat(Plain(), {{0, 40, Black, "None"}})},
        {"mode s 56 plain", [](Entry* e) { e->type = ModeS56; },
         Concat(Plain(), {{0, 40, Black, "Mode S56:"},
                          {100, 40, Black, "Pre: F"},
                          {225, 40, Black, "58000000000000"}})},
        {"mode s 56 varied, inverted, checksum",
         [](Entry* e) {
             e->type = ModeS56;
             // A random preamble takes the place of the hex digit. The expected text ends in a
             // space, which has to match too.
             e->modeS56.randomPreamble = 1;
             e->modeS56.calcChecksum = 1;
             e->modeS56.dataMode = Random;
             // The mask is 14 hex digits, one for every four of the 56 bits.
             std::strcpy(e->modeS56.mask, "FFFFFF00000000");
             e->modeS56.invertedBits[0] = 3;
             e->modeS56.invertedBits[1] = 9;
         },
         Concat(Plain(), {{0, 40, Black, "Mode S56:"},
                          {100, 40, Black, "Pre: Random "},
                          {225, 40, Black, "58000000000000   Calc Checksum"},
                          {63, 60, Black, "Random Data Mask: FFFFFF00000000"},
                          {100, 80, Black, "Invert Bits: 3 9"}})},
        {"mode s 56 inverted without checksum still listed",
         [](Entry* e) {
             e->type = ModeS56;
             e->modeS56.preamble = 0xA;
             // Only the third slot is filled. The list must skip slots that are zero and not stop
             // at the first one. Here the inverted bits are listed without a computed checksum,
             // unlike in the Mode S 112 description.
             e->modeS56.invertedBits[2] = 17;
         },
         Concat(Plain(), {{0, 40, Black, "Mode S56:"},
                          {100, 40, Black, "Pre: A"},
                          {225, 40, Black, "58000000000000"},
                          {100, 60, Black, "Invert Bits: 17"}})},
        {"mode s 112 increment, dropped and inverted",
         [data112](Entry* e) {
             e->type = ModeS112;
             std::strcpy(e->modeS112.data, data112);
             // No mask is set, so the mask line shows the default of 28 zeros.
             e->modeS112.dataMode = Increment;
             e->modeS112.calcChecksum = 1;
             e->modeS112.droppedBits[0] = 5;
             e->modeS112.droppedBits[1] = 7;
             // Dropped and inverted bits share a line, at x = 100 and x = 500.
             e->modeS112.invertedBits[0] = 10;
         },
         Concat(Plain(), {{0, 40, Black, "Mode S112:"},
                          {100, 40, Black, "Pre: F"},
                          {225, 40, Black, "8D4840D6202CC371C32CE0576098   Calc Checksum"},
                          {63, 60, Black, "Increment Data Mask: 0000000000000000000000000000"},
                          {100, 80, Black, "Dropped Bits: 5 7"},
                          {500, 80, Black, "Invert Bits: 10"}})},
        {"mode s 112 decrement, inverted only shown with checksum",
         [](Entry* e) {
             e->type = ModeS112;
             e->modeS112.dataMode = Decrement;
             // calcChecksum stays off, so this bit must not appear in the expected text, while the
             // dropped bit below is listed all the same.
             e->modeS112.invertedBits[0] = 10;
             e->modeS112.droppedBits[3] = 100;
         },
         Concat(Plain(), {{0, 40, Black, "Mode S112:"},
                          {100, 40, Black, "Pre: F"},
                          {225, 40, Black, "8800000000000000000000000000"},
                          {63, 60, Black, "Decrement Data Mask: 0000000000000000000000000000"},
                          {100, 80, Black, "Dropped Bits: 100"}})},
        {"mode s 112 fixed, bits on line 3",
         [](Entry* e) {
             e->type = ModeS112;
             e->modeS112.calcChecksum = 1;
             // The data doesn't vary, so there is no mask line and the bits move up to y = 60.
             // They stay at x = 500 even with no dropped bits beside them.
             e->modeS112.invertedBits[0] = 1;
             // Bit 112 is the last one of the 28 hex digits, as 28 * 4 = 112.
             e->modeS112.invertedBits[1] = 112;
         },
         Concat(Plain(), {{0, 40, Black, "Mode S112:"},
                          {100, 40, Black, "Pre: F"},
                          {225, 40, Black, "8800000000000000000000000000   Calc Checksum"},
                          {500, 60, Black, "Invert Bits: 1 112"}})},
        {"atcrbs fixed",
         [](Entry* e) {
             e->type = Atcrbs;
             // ATCRBS codes and masks are octal and are shown as four digits, so 07 becomes
             // "0007", and 01234 further down reads "1234".
             e->atcrbsCode = 07;
         },
         Concat(Plain(), {{0, 40, Black, "ATCRBS:"}, {225, 40, Black, "0007"}})},
        {"atcrbs decrement with mask",
         [](Entry* e) {
             e->type = Atcrbs;
             e->atcrbsCode = 01234;
             e->atcrbsMode = Decrement;
             e->atcrbsMask = 0770;
         },
         Concat(Plain(), {{0, 40, Black, "ATCRBS:"},
                          {225, 40, Black, "1234"},
                          {63, 60, Black, "Decrement Data Mask: 0770"}})},
        {"atcrbs random",
         [](Entry* e) {
             e->type = Atcrbs;
             // Only the mode is set, so the line shows the default mask, 7777.
             e->atcrbsMode = Random;
         },
         Concat(Plain(), {{0, 40, Black, "ATCRBS:"},
                          {225, 40, Black, "0000"},
                          {63, 60, Black, "Random Data Mask: 7777"}})},
        {"pulse fixed", [](Entry* e) { e->type = Pulse; },
         Concat(Plain(), {{0, 40, Black, "Pulse:"}, {100, 40, Black, "Fixed Width: 2.500 us"}})},
        {"pulse random",
         [](Entry* e) {
             e->type = Pulse;
             // Random takes its limits from the minimum and maximum, 1.0 and 3.0, and ignores the
             // value of 2.5.
             e->width.mode = Random;
         },
         Concat(Plain(), {{0, 40, Black, "Pulse:"},
                          {100, 40, Black, "Random Width Min: 1.000 us, Max: 3.000 us"}})},
        {"pulse increment",
         [](Entry* e) {
             e->type = Pulse;
             // The value serves as the lower limit when counting up. In the next case the same
             // 2.500 us is labelled Max, as counting down starts from the top.
             e->width.mode = Increment;
         },
         Concat(Plain(), {{0, 40, Black, "Pulse:"},
                          {100, 40, Black, "Increment Width Min: 2.500 us, 0.025 us Steps"}})},
        {"pulse decrement",
         [](Entry* e) {
             e->type = Pulse;
             e->width.mode = Decrement;
         },
         Concat(Plain(), {{0, 40, Black, "Pulse:"},
                          {100, 40, Black, "Decrement Width Max: 2.500 us, 0.025 us Steps"}})},
    };
}

TEST_F(ListViewTest, DescriptionOfEachTypeAndMode) {
    Start();
    for (const DescriptionCase& c : DescriptionCases()) {
        // Nothing is selected, so the template is the edit target and is what the description
        // shows.
        Base(&Korvane.EntryTemplate);
        c.set(&Korvane.EntryTemplate);
        std::vector<std::string> got;
        for (const TestPaintRun& r : Paint())
            if (r.colour == Black)
                got.push_back(Describe(Painted{r.x, r.y, r.colour, r.text}));
        EXPECT_EQ(got, Describe(c.want)) << c.name;
    }
}

// A Mode S 112 record with both bit lists and a computed checksum.
Entry Both112(double start) {
    // The level of -3.5 is painted as " -3.5 dBm", padded to five characters. This record takes
    // two text lines because it has bits to list.
    Entry e = MakeEntry(ModeS112, start, -3.5);
    e.modeS112.calcChecksum = 1;
    e.modeS112.droppedBits[0] = 5;
    e.modeS112.droppedBits[1] = 7;
    e.modeS112.invertedBits[0] = 10;
    return e;
}

TEST_F(ListViewTest, EntryLinesOfEachTypeWithSecondLines) {
    Start();
    // The table mixes records of one and two lines, so each y in the expected list depends on all
    // the records above it. The first starts at 100 and takes 40 pixels, the second starts at 140
    // and takes 20, and the third starts at 160.
    Entry s56 = MakeEntry(ModeS56, 1000.0, -95.0);
    s56.modeS56.calcChecksum = 1;
    s56.modeS56.invertedBits[0] = 3;
    s56.modeS56.invertedBits[1] = 9;
    Entry s56Raw = s56; // inverted bits without a computed checksum: one line, no bits
    s56Raw.modeS56.calcChecksum = 0;
    s56Raw.startTime = 1100.0;
    Entry only112 = MakeEntry(ModeS112, 1300.0);
    only112.modeS112.invertedBits[0] = 10; // not listed without a computed checksum
    Entry invert112 = only112;
    invert112.startTime = 1400.0;
    invert112.modeS112.calcChecksum = 1;
    Entry atcrbs = MakeEntry(Atcrbs, 1500.0, -0.5);
    atcrbs.atcrbsCode = 01234;
    // Start times are shown to three decimals, so 1600.125 must come out in full.
    Entry pulse = MakeEntry(Pulse, 1600.125, -12.0);
    pulse.width.value = 2.5;
    // A record without a type still gets its number, time and level, but nothing to the right of
    // them.
    Entry none = MakeEntry(NoType, 1700.0);
    SetTable({s56, s56Raw, Both112(1200.0), only112, invert112, atcrbs, pulse, none});
    const std::vector<Painted> want = {
        {0, 100, Blue, "1"},
        {58, 100, Blue, "1000.000 us"},
        {212, 100, Blue, "-95.0 dBm"},
        {300, 100, Blue, "Mode S56:"},
        {400, 100, Blue, "Preamble: F"},
        {500, 100, Blue, "58000000000000 Calc Cksum"},
        {550, 120, Blue, "Invert Bits: 3 9"},
        {0, 140, Blue, "2"},
        {58, 140, Blue, "1100.000 us"},
        {212, 140, Blue, "-95.0 dBm"},
        {300, 140, Blue, "Mode S56:"},
        {400, 140, Blue, "Preamble: F"},
        {500, 140, Blue, "58000000000000"},
        {0, 160, Blue, "3"},
        {58, 160, Blue, "1200.000 us"},
        {212, 160, Blue, " -3.5 dBm"},
        {300, 160, Blue, "Mode S112:"},
        {400, 160, Blue, "Preamble: F"},
        {500, 160, Blue, "8800000000000000000000000000 Calc Cksum"},
        {150, 180, Blue, "Dropped Bits: 5 7"},
        {550, 180, Blue, "Invert Bits: 10"},
        {0, 200, Blue, "4"},
        {58, 200, Blue, "1300.000 us"},
        {212, 200, Blue, "  0.0 dBm"},
        {300, 200, Blue, "Mode S112:"},
        {400, 200, Blue, "Preamble: F"},
        {500, 200, Blue, "8800000000000000000000000000"},
        {0, 220, Blue, "5"},
        {58, 220, Blue, "1400.000 us"},
        {212, 220, Blue, "  0.0 dBm"},
        {300, 220, Blue, "Mode S112:"},
        {400, 220, Blue, "Preamble: F"},
        {500, 220, Blue, "8800000000000000000000000000 Calc Cksum"},
        {550, 240, Blue, "Invert Bits: 10"},
        {0, 260, Blue, "6"},
        {58, 260, Blue, "1500.000 us"},
        {212, 260, Blue, " -0.5 dBm"},
        {300, 260, Blue, "ATCRBS:"},
        {400, 260, Blue, "1234"},
        {0, 280, Blue, "7"},
        {58, 280, Blue, "1600.125 us"},
        {212, 280, Blue, "-12.0 dBm"},
        {300, 280, Blue, "Pulse:"},
        {400, 280, Blue, "Width: 2.500 us"},
        {0, 300, Blue, "8"},
        {58, 300, Blue, "1700.000 us"},
        {212, 300, Blue, "  0.0 dBm"},
    };
    EXPECT_EQ(Describe(EntryRuns()), Describe(want));
    EXPECT_EQ(LastShownIndex, 7);
    // Each slot gives the vertical range of an entry and its record number counted from 1, so
    // LineMap[2] belongs to record 3. The first and third slots are 40 high because of their
    // second lines, the last only 20.
    const LineMapSlot first = LineMap[0], third = LineMap[2], last = LineMap[7];
    EXPECT_EQ((std::vector<int>{first.top, first.bottom, first.record}),
              (std::vector<int>{100, 140, 1}));
    EXPECT_EQ((std::vector<int>{third.top, third.bottom, third.record}),
              (std::vector<int>{160, 200, 3}));
    EXPECT_EQ((std::vector<int>{last.top, last.bottom, last.record}),
              (std::vector<int>{300, 320, 8}));
    // A record number of 0 marks a slot with no entry in it.
    EXPECT_EQ(LineMap[8].record, 0);
}

TEST_F(ListViewTest, SelectedEntryIsRedOnBothLines) {
    // The two-line record is in the middle, so the test also shows that the entries above and
    // below it stay blue.
    StartWithEntries({MakeEntry(Atcrbs, 0.0), Both112(500.0), MakeEntry(Atcrbs, 1000.0)});
    TestClickClient(TestMainWindow(), 20, 125); // inside the second entry's slot (120..160)
    std::vector<Painted> want = {
        {0, 100, Blue, "1"},
        {58, 100, Blue, "0.000 us"},
        {212, 100, Blue, "  0.0 dBm"},
        {300, 100, Blue, "ATCRBS:"},
        {400, 100, Blue, "0000"},
        {0, 120, Red, "2"},
        {58, 120, Red, "500.000 us"},
        {212, 120, Red, " -3.5 dBm"},
        {300, 120, Red, "Mode S112:"},
        {400, 120, Red, "Preamble: F"},
        {500, 120, Red, "8800000000000000000000000000 Calc Cksum"},
        {150, 140, Red, "Dropped Bits: 5 7"},
        {550, 140, Red, "Invert Bits: 10"},
        {0, 160, Blue, "3"},
        {58, 160, Blue, "1000.000 us"},
        {212, 160, Blue, "  0.0 dBm"},
        {300, 160, Blue, "ATCRBS:"},
        {400, 160, Blue, "0000"},
    };
    EXPECT_EQ(Describe(EntryRuns()), Describe(want));
    // The description now shows the selected record.
    std::vector<TestPaintRun> runs = Paint();
    // The selected record starts at 500, while the template starts at 0, so this text can only
    // come from the record.
    EXPECT_NE(std::find_if(runs.begin(), runs.end(),
                           [](const TestPaintRun& r) {
                               return r.colour == Black && r.text == "Start at 500.000 us";
                           }),
              runs.end());
}

TEST_F(ListViewTest, AtMostTwentySevenEntriesFromLineFiveOn) {
    StartWithEntries(Spaced(40));
    std::vector<TestPaintRun> runs = EntryRuns();
    // front() and back() on an empty vector are undefined, so the test has to stop here if nothing
    // was painted.
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front().text, "1");
    // Entry 27 is the last one shown: 100 + 26 * 20 = 620. The other 13 of the 40 are left out.
    EXPECT_EQ(runs.back().y, 620); // text line 31
    EXPECT_EQ(LastShownIndex, 26);
    EXPECT_EQ(LineMap[26].record, 27);
}

TEST_F(ListViewTest, EntryStartingOnLastLineMayPutItsSecondLineBelow) {
    // These 26 one-line entries fill y = 100 up to 620, so the two-line record after them starts
    // on the last line that can begin an entry.
    std::vector<Entry> entries = Spaced(26);
    entries.push_back(Both112(9000.0));
    // One more entry follows, to show that nothing is drawn after the record that runs over.
    entries.push_back(MakeEntry(Atcrbs, 9500.0));
    StartWithEntries(entries);
    std::vector<TestPaintRun> runs = EntryRuns();
    EXPECT_EQ(Describe(Painted{runs.back().x, runs.back().y, runs.back().colour, runs.back().text}),
              Describe(Painted{550, 640, Blue, "Invert Bits: 10"}));
    EXPECT_EQ(LastShownIndex, 26);
    // The slot covers both lines, from 620 to 660, including the one below the usual end of the
    // list.
    EXPECT_EQ(LineMap[26].bottom, 660);
}

} // namespace
