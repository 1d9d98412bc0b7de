// When an aircraft squitters: each kind at its own random interval, the
// first at a random offset within its first interval.
#pragma once

#include "model/aircraft.h"

#include <vector>

struct SquitterInterval {
    double shortest, longest; // us
};

// By SquitterKind: position and velocity 0.4-0.6 s, identification
// 4.8-5.2 s, acquisition 0.8-1.2 s.
inline constexpr SquitterInterval SquitterIntervals[SquitterKindCount] = {
    {400000.0, 600000.0}, {400000.0, 600000.0}, {4800000.0, 5200000.0}, {800000.0, 1200000.0}};

struct Squitter {
    double time;  // us
    int aircraft; // index in the step's list
    int kind;     // SquitterKind
    int odd;      // CPR format of a position squitter, 0 even first
};

// Appends the squitters of the kinds in the bit set, kind by kind, from
// start to start + duration (us, the end included), each interval drawn from
// the program's generator.
void ScheduleSquitters(unsigned kinds, int aircraft, double start, double duration,
                       std::vector<Squitter>* out);
