// The timeline picture read back as XML: bars where the scheduler puts the
// entries, with their tooltips and busy tails; the summary header as title,
// escaped; the red mark, its label kept in the picture, and the title's words
// where a schedule breaks; the trigger ticks apart from the grid and in the
// legend; the window, the one-pixel bar and two-pixel tail, far and tiny
// windows, an empty list, and a failing write.
#include "plot/timeline_svg.h"

#include "model/schedule.h"
#include "model/timeline.h"
#include "model/variation.h"
#include "tests/model/table_fixture.h"
#include "tests/support/svg_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

class TimelineSvgTest : public TableTest {
  protected:
    std::string svg; // the latest picture's text

    static TimelineView View(int chassis, int width = DefaultPlotWidth) {
        return {chassis, false, 0.0, false, 0.0, width};
    }
    static TimelineView Window(int chassis, double from, double to) {
        return {chassis, true, from, true, to, DefaultPlotWidth};
    }

    // Analyses the table as Open does and draws it.
    SvgPicture Draw(const TimelineView& view) {
        Korvane.ChassisAvailable = view.chassis;
        AnalyseTimeline(true);
        FILE* f = std::tmpfile();
        EXPECT_NE(f, nullptr);
        EXPECT_TRUE(WriteTimelineSvg(f, view));
        svg.assign(static_cast<size_t>(std::ftell(f)), '\0');
        std::rewind(f);
        EXPECT_EQ(std::fread(&svg[0], 1, svg.size(), f), svg.size());
        std::fclose(f);
        SvgPicture p = ParseSvgPicture(svg);
        EXPECT_TRUE(p.wellFormed) << svg.substr(0, 2000);
        return p;
    }

    static bool HasText(const SvgPicture& p, const std::string& text) {
        return std::find(p.texts.begin(), p.texts.end(), text) != p.texts.end();
    }
    static const SvgLabel* FindLabel(const SvgPicture& p, const std::string& text) {
        for (const SvgLabel& l : p.labels)
            if (l.text == text)
                return &l;
        return nullptr;
    }
};

TEST_F(TimelineSvgTest, BarsStandWhereTheSchedulerPutsThem) {
    // Two pulses share line 0 of one chassis; the third finds both channels
    // used on it and begins line 1, on channel 0 again.
    AddEntry(Pulse, 500.0, 4.0);
    AddEntry(Pulse, 510.0, 4.0);
    AddEntry(Atcrbs, 520.0);
    SvgPicture p = Draw(View(1));
    ASSERT_EQ(p.bars.size(), 3u);
    int expected[3][3] = {{1, 0, 0}, {2, 0, 1}, {3, 1, 0}};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(p.bars[i].entry, expected[i][0]);
        EXPECT_EQ(p.bars[i].line, expected[i][1]);
        EXPECT_EQ(p.bars[i].channel, expected[i][2]);
    }
    EXPECT_EQ(p.bars[0].box.type, "pu");
    EXPECT_EQ(p.bars[2].box.type, "ac");
    // The window runs from the first start (x of bar 1) to the end of the
    // last busy tail, 520 + 22 + 0.999 us; 1050 px of plot area for 42.999 us.
    double scale = 1050.0 / 42.999;
    EXPECT_NEAR(p.bars[1].box.x - p.bars[0].box.x, 10.0 * scale, 0.011);
    EXPECT_NEAR(p.bars[2].box.x - p.bars[0].box.x, 20.0 * scale, 0.011);
    EXPECT_NEAR(p.bars[0].box.width, 4.0 * scale, 0.011);
    EXPECT_NEAR(p.bars[2].box.width, 22.0 * scale, 0.011);
    // Channel 0 at the top, channel 1 one lane below it.
    EXPECT_EQ(p.bars[0].box.y, p.bars[2].box.y);
    EXPECT_GT(p.bars[1].box.y, p.bars[0].box.y);
    // Each bar's busy tail follows it, just under a microsecond long.
    ASSERT_EQ(p.tails.size(), 3u);
    for (int i = 0; i < 3; i++) {
        const SvgBox& bar = p.bars[i].box;
        auto tail = std::find_if(p.tails.begin(), p.tails.end(), [&](const SvgBox& t) {
            return t.y == bar.y && std::fabs(t.x - (bar.x + bar.width)) < 0.011;
        });
        ASSERT_NE(tail, p.tails.end()) << i;
        EXPECT_EQ(tail->type, bar.type);
        EXPECT_NEAR(tail->width, 0.999 * scale, 0.011);
    }
    EXPECT_TRUE(HasText(p, "Chassis 1 Ch 0"));
    EXPECT_TRUE(HasText(p, "Chassis 1 Ch 1"));
    EXPECT_FALSE(HasText(p, "Chassis 2 Ch 2"));
}

TEST_F(TimelineSvgTest, TooltipsHoldTheListTextAndThePlace) {
    Entry* e = AddEntry(ModeS112, 1000.0);
    e->amplitude.value = -45.5;
    std::strcpy(e->modeS112.data, "8D4840D6202CC371C32CE0000000");
    e->modeS112.calcChecksum = 1;
    e->modeS112.droppedBits[0] = 5;
    AddEntry(Pulse, 1200.0, 2.5);
    SvgPicture p = Draw(View(1));
    ASSERT_EQ(p.bars.size(), 2u);
    EXPECT_EQ(p.bars[0].tooltip, "1  1000.000 us  -45.5 dBm  Mode S112:  Preamble: F  "
                                 "8D4840D6202CC371C32CE0000000 Calc Cksum\n"
                                 "Dropped Bits: 5\n"
                                 "line 0, channel 0, at 0.000 us");
    EXPECT_EQ(p.bars[1].tooltip, "2  1200.000 us    0.0 dBm  Pulse:  Width: 2.500 us\n"
                                 "line 0, channel 1, at 200.000 us");
}

TEST_F(TimelineSvgTest, TitleIsTheSummaryHeaderEscaped) {
    // Thirteen at once: the header reads "Overlap: >12 at 1", and the
    // schedule on one chassis breaks at the third.
    for (int i = 0; i < 13; i++)
        AddEntry(ModeS56, 100.0);
    SvgPicture p = Draw(View(1));
    EXPECT_EQ(p.title, "Entries: 13, Overlap: >12 at 1, Chassis: 1, 7 Chassis Required");
    EXPECT_EQ(p.texts[0], p.title);
    EXPECT_EQ(svg.find("Overlap: >"), std::string::npos); // written as &gt;
}

struct BreakCase {
    const char* name;
    int entries;
    double spacing; // us
    double width;   // us, of the pulses
    int brokenAt;   // the entry the schedule breaks at
    const char* why;
    double from;     // us, where the window begins; NaN for the schedule's start
    bool labelRight; // the mark's label stands right of it, else left
};

// No letter or digit of the 12 px sans-serif labels is wider than 0.6 em.
constexpr double WidestCharacter = 0.6 * 12;

TEST_F(TimelineSvgTest, BreakIsNamedAndMarkedInRed) {
    // A schedule is drawn up to its end or its break, whichever is later:
    // past the lines before it, the mark of a break stands at the right end.
    const BreakCase cases[] = {
        {"zero trigger delay", 3, 0.3, 0.1, 3, "a line would need a zero trigger delay", NAN, true},
        {"line limit", MaxCountedLines + 1, 2000.0, 1.0, MaxCountedLines + 1,
         "more than 6000 lines", NAN, false},
        {"window from the break", 3, 0.3, 0.1, 3, "a line would need a zero trigger delay", 0.6,
         true},
    };
    for (const BreakCase& c : cases) {
        SetUp();
        for (int i = 0; i < c.entries; i++)
            AddEntry(Pulse, 50.0 + c.spacing * i, c.width);
        SvgPicture p = Draw(std::isnan(c.from) ? View(1) : Window(1, c.from, c.from + 10.0));
        std::string text = std::string("Does not fit 1 chassis: the schedule breaks at entry ") +
                           std::to_string(c.brokenAt) + ", " + c.why;
        EXPECT_TRUE(HasText(p, text)) << c.name;
        EXPECT_TRUE(HasText(p, "breaks at entry " + std::to_string(c.brokenAt))) << c.name;
        // What was scheduled before the break is drawn; the mark stands at
        // the start of the entry it broke at.
        ASSERT_EQ(p.bars.size(), static_cast<size_t>(c.brokenAt - 1)) << c.name;
        ASSERT_EQ(p.faultX.size(), 1u) << c.name;
        const SvgBox& first = p.bars.front().box;
        const SvgBox& last = p.bars.back().box;
        double perUs = (last.x - first.x) / (c.spacing * (c.brokenAt - 2));
        EXPECT_NEAR(p.faultX[0], last.x + c.spacing * perUs, 0.02) << c.name;
        // The mark's label stands beside it, whole inside the picture.
        std::string label = "breaks at entry " + std::to_string(c.brokenAt);
        const SvgLabel* l = FindLabel(p, label);
        ASSERT_NE(l, nullptr) << c.name;
        double reach = WidestCharacter * static_cast<double>(label.size());
        double left = l->anchor == "end" ? l->x - reach : l->x;
        EXPECT_GE(left, 0.0) << c.name;
        EXPECT_LE(left + reach, p.width) << c.name;
        EXPECT_EQ(l->x > p.faultX[0], c.labelRight) << c.name;
        EXPECT_NEAR(std::fabs(l->x - p.faultX[0]), 4.0, 0.06) << c.name;
    }
}

TEST_F(TimelineSvgTest, StartOutOfRangeKeepsTheLineItLeftOpen) {
    AddEntry(Pulse, 0.0, 1.0);
    AddEntry(Pulse, 3.0 * MaxTime, 1.0); // beyond any start the program gives an entry
    SvgPicture p = Draw(View(1));
    ASSERT_EQ(p.bars.size(), 1u);
    EXPECT_EQ(p.bars[0].entry, 1);
    EXPECT_TRUE(HasText(p, "Does not fit 1 chassis: the schedule breaks at entry 2, its start "
                           "time is out of range"));
    EXPECT_TRUE(p.faultX.empty()); // no place on the axis to mark
}

TEST_F(TimelineSvgTest, FittingScheduleHasNoBreak) {
    AddEntry(Pulse, 0.0, 0.1);
    AddEntry(Pulse, 0.3, 0.1);
    AddEntry(Pulse, 0.6, 0.1);
    SvgPicture p = Draw(View(2));
    EXPECT_EQ(p.bars.size(), 3u);
    EXPECT_TRUE(p.faultX.empty());
    EXPECT_EQ(svg.find("Does not fit"), std::string::npos);
}

TEST_F(TimelineSvgTest, WindowKeepsTheBarsThatReachIntoIt) {
    // Mode S 56 replies every 100 us, each busy for 64.999 us.
    for (int i = 0; i < 10; i++)
        AddEntry(ModeS56, 100.0 * i);
    SvgPicture p = Draw(Window(1, 250.0, 600.0));
    std::vector<int> entries;
    for (const SvgBar& b : p.bars)
        entries.push_back(b.entry);
    // 200 reaches 264.999; 300, 400, 500 lie inside; 600 begins at the end.
    EXPECT_EQ(entries, (std::vector<int>{3, 4, 5, 6, 7}));
    double scale = 1050.0 / 350.0;
    EXPECT_NEAR(p.bars[1].box.x, 130.0 + 50.0 * scale, 0.011);
    EXPECT_NEAR(p.bars[0].box.x, 130.0 - 50.0 * scale, 0.011); // left of the area, clipped
}

TEST_F(TimelineSvgTest, FarAndTinyWindowsStillGiveAnAxis) {
    AddEntry(Pulse, 0.0, 1.0);
    const TimelineView views[] = {Window(1, 0.0, 1e-9), Window(1, 1.2e10 - 0.5, 1.2e10),
                                  Window(1, -1.2e10, 1.2e10)};
    for (const TimelineView& v : views) {
        SvgPicture p = Draw(v);
        int labels = 0;
        for (const std::string& text : p.texts)
            labels += text.find(" us") != std::string::npos || text.find(" s") != std::string::npos;
        EXPECT_GE(labels, 2) << v.from << " " << v.to;
        EXPECT_LE(labels, 12) << v.from << " " << v.to;
    }
}

TEST_F(TimelineSvgTest, NarrowBarsKeepOnePixelAndTheirBusyTailsTwo) {
    AddEntry(Pulse, 0.0, 0.1);
    AddEntry(Pulse, 100000.0, 0.1);
    SvgPicture p = Draw(View(1));
    ASSERT_EQ(p.bars.size(), 2u);
    ASSERT_EQ(p.tails.size(), 2u); // each 0.999 us, a hundredth of a pixel
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(p.bars[i].box.width, 1.0);
        EXPECT_EQ(p.tails[i].width, 2.0);
        EXPECT_NEAR(p.tails[i].x, p.bars[i].box.x + 1.0, 0.011); // after the bar as drawn
    }
}

TEST_F(TimelineSvgTest, TriggerTicksStandApartFromTheGridAndAreNamed) {
    // Three lines on one chassis, one ATCRBS reply each, 1 ms apart.
    for (int i = 0; i < 3; i++)
        for (int c = 0; c < 3; c++)
            AddEntry(Atcrbs, 1000.0 * i + 30.0 * c);
    for (int chassis = 1; chassis <= 3; chassis++) {
        SvgPicture p = Draw(View(chassis));
        ASSERT_FALSE(p.grid.empty());
        ASSERT_FALSE(p.triggers.empty());
        double gridBottom = 0;
        for (const SvgStroke& g : p.grid)
            gridBottom = std::fmax(gridBottom, g.bottom);
        for (const SvgStroke& t : p.triggers) // clear of every grid line
            EXPECT_GT(t.top, gridBottom + 2) << chassis;
        EXPECT_TRUE(HasText(p, "trigger line"));
        EXPECT_EQ(p.legendTriggers.size(), 1u);
    }
}

TEST_F(TimelineSvgTest, AxisTicksAreRoundTimes) {
    AddEntry(Atcrbs, 0.0);
    AddEntry(Atcrbs, 8977.0);
    SvgPicture p = Draw(View(1));
    for (const char* label : {"0 ms", "1 ms", "5 ms", "8 ms"})
        EXPECT_TRUE(HasText(p, label)) << label;
    EXPECT_FALSE(HasText(p, "9 ms")); // beyond the end, 8999.999 us
}

TEST_F(TimelineSvgTest, EmptyListDrawsLanesAndTitle) {
    SvgPicture p = Draw(View(2));
    EXPECT_EQ(p.title, "Entries: 0, Overlap: 1 at 1, Chassis: 2");
    EXPECT_TRUE(p.bars.empty());
    EXPECT_TRUE(HasText(p, "Chassis 2 Ch 3"));
}

TEST_F(TimelineSvgTest, FailingWriteIsReported) {
    FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    for (int i = 0; i < 1000; i++)
        AddEntry(ModeS56, 100.0 * i);
    EXPECT_FALSE(WriteTimelineSvg(full, View(1)));
    std::fclose(full);
}

} // namespace
