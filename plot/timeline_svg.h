// The picture of the playback schedule as SVG text: one lane per channel,
// each transmission a bar where the channel scheduler puts it, the trigger
// lines as ticks on a time axis and the summary header's figures as the
// title. Times on the axis are the playback file's: microseconds from the
// first entry's start.
#pragma once

#include "model/schedule.h"
#include "model/variation.h"

#include <cstdio>

constexpr int DefaultPlotWidth = 1200; // px
constexpr int MinPlotWidth = 400;      // px: room for the labels and a plot area
constexpr int MaxPlotWidth = 100000;   // px
// us, either way: twice the latest start an entry holds.
constexpr double LargestPlotTime = 2 * MaxTime;

struct TimelineView {
    int chassis;    // 1..MaxChassis, two lanes each
    bool fromGiven; // else the window begins at the first entry's start
    double from;    // us from the first entry's start, within +-LargestPlotTime
    bool toGiven;   // else the window ends where the schedule ends or breaks
    double to;      // us from the first entry's start, within +-LargestPlotTime
    int width;      // px, MinPlotWidth .. MaxPlotWidth
};

// Writes the picture of the live table (in start-time order) scheduled on
// view.chassis chassis under the dry run's rules: where it breaks (a zero
// trigger delay, more than 6000 lines), the title says so, the entry it broke
// at is marked in red and the lines scheduled before it are drawn. Each bar
// carries data-entry (record number), data-line and data-channel, and a
// tooltip with the entry's list-view text. False when a write failed.
bool WriteTimelineSvg(FILE* stream, const TimelineView& view);
