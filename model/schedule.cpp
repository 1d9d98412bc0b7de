// The channel schedule: the table walked in order, a trigger line begun
// whenever no channel of the current line can take the next entry, each
// entry placed on the first channel free for it with its pattern delay.
#include "model/schedule.h"

#include "model/entry_table.h"
#include "model/variation.h"

#include <cmath>

// Truncates toward zero to a count in 0 .. limit; anything else, NaN
// included, gives 0 or limit, so the conversion is always defined.
static long CountIn(double x, long limit) {
    if (!(x >= 0.0))
        return 0;
    if (x >= static_cast<double>(limit))
        return limit;
    return static_cast<long>(x);
}

bool BeginSchedule(ScheduleRun* run, int chassis, bool countLines) {
    if (chassis < 1 || ChannelsPerChassis * chassis > MaxScheduleChannels ||
        Korvane.EntryCount <= 0)
        return false;
    run->channels = ChannelsPerChassis * chassis;
    run->countLines = countLines;
    run->t0 = Korvane.EntryTable[0]->startTime;
    run->next = 0;
    run->lineOpen = false;
    run->newLine = false;
    run->fault = NoBreak;
    run->faultRecord = 0;
    run->current.number = -1;
    run->current.triggerTime = 0.0;
    run->current.channels = run->channels;
    for (int i = 0; i < MaxScheduleChannels; i++) {
        run->state[i] = {-1.0, -5.0, 0};
        run->current.channel[i] = {nullptr, 0, 0};
    }
    return true;
}

// Begins the line for an entry at rel. A channel whose last transmission
// started less than 1 us before rel stays blocked on the new line. False
// when the line cannot be begun.
static bool BeginLine(ScheduleRun* run, double rel) {
    ScheduleLine* line = &run->current;
    run->newLine = false;
    for (int i = 0; i < run->channels; i++) {
        line->channel[i] = {nullptr, 0, 0};
        run->state[i].used = run->state[i].start + 1.0 > rel;
    }
    double prev = line->triggerTime;
    // Half a delay unit (0.0125 us) before a whole microsecond still takes
    // that microsecond as the trigger: its pattern delay rounds to 0.
    double trigger = std::trunc(rel + DelayUnit / 2);
    double d = trigger - prev + 0.5;
    if (d > MaxTriggerDelay) {
        // The trigger advances by the largest delay only; the entry does not
        // fit this line and the next pass begins another.
        d = MaxTriggerDelay + 0.5;
        trigger = prev + MaxTriggerDelay;
    }
    long delay = CountIn(d, static_cast<long>(MaxTriggerDelay));
    // Triggers must be at least 1 us apart: a later line that needs a zero
    // delay cannot be given.
    if (line->number >= 0 && delay == 0) {
        run->fault = ZeroTriggerDelay;
        return false;
    }
    line->number++;
    line->triggerDelay = delay;
    line->triggerTime = trigger;
    if (run->countLines && line->number >= MaxCountedLines) {
        run->fault = TooManyLines;
        return false;
    }
    run->lineOpen = true;
    return true;
}

// Places the entry on the first channel free for it on the current line.
static bool PlaceOnChannel(ScheduleRun* run, const Entry* e, int record, double rel) {
    ScheduleLine* line = &run->current;
    for (int i = 0; i < run->channels; i++) {
        ChannelState* s = &run->state[i];
        if (s->used || !(s->endTime < rel) || !(rel - line->triggerTime <= MaxPatternOffset))
            continue;
        s->endTime = BusyUntil(e, rel);
        s->used = 1;
        s->start = rel;
        long units = CountIn((rel - line->triggerTime) / DelayUnit + 0.5, MaxPatternDelay);
        line->channel[i] = {e, record, static_cast<int>(units)};
        return true;
    }
    return false;
}

// Gives out the open line.
static ScheduleStep GiveLine(ScheduleRun* run, ScheduleLine* line) {
    run->lineOpen = false;
    *line = run->current;
    return LineReady;
}

static ScheduleStep Break(ScheduleRun* run) {
    run->faultRecord = run->next + 1;
    return ScheduleBroken;
}

ScheduleStep NextScheduleLine(ScheduleRun* run, ScheduleLine* line) {
    if (run->fault != NoBreak)
        return ScheduleBroken;
    for (; run->next < Korvane.EntryCount; run->next++) {
        const Entry* e = Korvane.EntryTable[run->next];
        double rel = e->startTime - run->t0;
        // No entry the program holds starts later than the time limit plus a
        // delay below one spacing; a start beyond that (or not a number)
        // would make the bridging lines run on without end.
        if (!(rel <= 2.0 * MaxTime)) {
            run->fault = StartOutOfRange;
            return Break(run);
        }
        for (;;) {
            if (run->current.number < 0 || run->newLine) {
                if (run->lineOpen)
                    return GiveLine(run, line); // this entry is placed on the next call
                if (!BeginLine(run, rel))
                    return Break(run);
            }
            if (PlaceOnChannel(run, e, run->next + 1, rel))
                break;
            for (int i = 0; i < run->channels; i++)
                run->state[i].used = 1;
            run->newLine = true;
        }
    }
    if (run->lineOpen)
        return GiveLine(run, line);
    return ScheduleDone;
}

bool ScheduleFits(int chassis) {
    if (Korvane.EntryCount <= 0)
        return true;
    ScheduleRun run;
    if (!BeginSchedule(&run, chassis, true))
        return false;
    ScheduleLine line;
    ScheduleStep step;
    while ((step = NextScheduleLine(&run, &line)) == LineReady) {
    }
    return step == ScheduleDone;
}
