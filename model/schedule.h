// Channel scheduling of the ordered table for a playback system of 1 to 6
// chassis, two channels each: when each trigger line fires, which channel
// carries each entry and with which pattern delay. The playback writer
// formats the lines, the timeline analysis counts them in its dry runs and
// the timeline picture draws them; all three walk this one schedule.
#pragma once

#include "model/entry.h"
#include "model/variation.h"

// A user has 1 to MaxChassis chassis (the Chassis dialog, --chassis, a
// script's "chassis"); a playback file is written for at most that many.
constexpr int MaxChassis = 3;
constexpr int ChannelsPerChassis = 2;

constexpr int MaxScheduleChannels = 12; // 6 chassis; file mode uses at most 6, dry runs 8
static_assert(ChannelsPerChassis * (MaxChassis + 1) <= MaxScheduleChannels,
              "the dry runs go one chassis further");

// The dry run accepts no more lines than the playback system holds.
constexpr int MaxCountedLines = 6000;

// The trigger delay is a 24-bit count of microseconds (at most 0xFFFFFF); the
// writer keeps it a multiple of 16, so the largest gap one line bridges is
// 0xFFFFF0 = 16777200 us.
constexpr double MaxTriggerDelay = 16777200.0;

// Pattern delays count steps of the time grid after the line's trigger, so
// that every start an entry holds is a whole count.
constexpr double DelayUnit = TimeGrid; // us

// The largest pattern delay, 65532 steps: the 16-bit field less a guard of
// three steps (0xFFFC). As a double the product is 1638.3000000000002, one unit
// in the last place above 1638.3, so an entry exactly 65532 steps after the
// trigger is accepted.
constexpr int MaxPatternDelay = 65532;
constexpr double MaxPatternOffset = MaxPatternDelay * DelayUnit;

struct ScheduledChannel {
    const Entry* entry; // the transmission on this channel of the line; null = empty
    int record;         // its 1-based record number in the table; 0 = empty
    int patternDelay;   // units of DelayUnit after the line's trigger
};

struct ScheduleLine {
    int number;         // 0 for the first line, then 1, 2, ...
    long triggerDelay;  // whole us since the previous line's trigger; 0 on line 0
    double triggerTime; // whole us, relative to the first entry's start
    int channels;       // 2 per chassis
    ScheduledChannel channel[MaxScheduleChannels];
};

enum ScheduleStep {
    LineReady,    // *line holds the next complete line
    ScheduleDone, // every entry was placed and every line given
    ScheduleBroken,
};

enum ScheduleBreak {
    NoBreak,
    ZeroTriggerDelay, // the entry falls in the current trigger's microsecond and no channel takes
                      // it
    TooManyLines,     // a counting run needed more than MaxCountedLines lines
    StartOutOfRange,  // a start time no entry of the program can hold (or not a number)
};

struct ChannelState {
    double endTime; // busy until, relative us
    double start;   // relative start of the transmission last placed here
    int used;       // carries a transmission on the current line, or blocked for it
};

// The state of one run over the table, relative to the first entry's start.
struct ScheduleRun {
    int channels;        // 2 per chassis
    bool countLines;     // a dry run: more than MaxCountedLines lines break the schedule
    double t0;           // start time of the first entry, us
    int next;            // table slot of the next entry to place
    bool lineOpen;       // current holds a begun line that is not yet given out
    bool newLine;        // the next entry needs a new line
    ScheduleBreak fault; // why the schedule broke, NoBreak while it holds
    int faultRecord;     // 1-based record number of the entry it broke at
    ScheduleLine current;
    ChannelState state[MaxScheduleChannels];
};

// Starts a run over the live table (in start-time order, at least one entry)
// for the chassis count; false for a count outside 1..6.
bool BeginSchedule(ScheduleRun* run, int chassis, bool countLines);

// Places entries until a line is complete and gives it out; ScheduleDone
// after the last line, ScheduleBroken (with run->fault) when the table cannot
// be scheduled on the chassis.
ScheduleStep NextScheduleLine(ScheduleRun* run, ScheduleLine* line);

// The dry run: true when the live table fits the chassis count, counting lines.
// An empty table fits.
bool ScheduleFits(int chassis);
