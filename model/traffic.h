// The traffic a receiver hears: aircraft that fly their definitions and
// squitter at the extended-squitter rates, each squitter one entry.
#pragma once

#include "model/aircraft.h"
#include "model/entry.h"
#include "model/level_law.h"

#include <cstddef>
#include <vector>

struct SitePosition {
    double lat, lon; // degrees
    double alt;      // ft
};

struct Traffic {
    double startTime; // us
    double duration;  // us
    SitePosition receiver;
    LevelLaw level;
    std::vector<Aircraft> aircraft; // each with its address
};

// The most aircraft positions a traffic or radar step works out, one for
// each squitter scheduled or each aircraft at each interrogation: a bound on
// the time a step takes (seconds), far above what the 36000 entries of a
// table need.
constexpr double MostStepPositions = 3e7;

// The positions MakeTrafficEntries works out at most: each aircraft's
// squitters of each kind at their shortest interval.
double TrafficPositions(const Traffic& traffic);

// Schedules every aircraft's squitters (drawing from the program's
// generator) and appends the entry of each one heard at the receiver to out,
// up to room entries; returns how many are heard, those past room counted
// but not made.
long MakeTrafficEntries(const Traffic& traffic, size_t room, std::vector<Entry>* out);
