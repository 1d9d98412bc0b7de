// The extended-squitter rates, drawn interval by interval on the time grid.
#include "model/squitter_schedule.h"

#include "model/variation.h"

// Steps through the requested kinds one after another, appending to out without clearing it, so
// the times ascend within a kind but not across kinds.
void ScheduleSquitters(unsigned kinds, int aircraft, double start, double duration,
                       std::vector<Squitter>* out) {
    double end = start + duration;
    for (int kind = 0; kind < SquitterKindCount; kind++) {
        if ((kinds >> kind & 1) == 0)
            continue;
        const SquitterInterval& in = SquitterIntervals[kind];
        double first = DrawUniform(in.shortest, in.longest, TimeGrid);
        int odd = 0;
        for (double t = start + DrawUniform(0.0, first, TimeGrid); t <= end;
             t += DrawUniform(in.shortest, in.longest, TimeGrid)) {
            // The toggle runs for every kind, but only positions carry it: 0, 1, 0, 1 in time
            // order.
            out->push_back({t, aircraft, kind, kind == PositionSquitter ? odd : 0});
            odd ^= 1;
        }
    }
}
