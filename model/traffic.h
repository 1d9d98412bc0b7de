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

// Schedules every aircraft's squitters (drawing from the program's
// generator) and appends the entry of each one heard at the receiver to out,
// up to room entries; returns how many are heard, those past room counted
// but not made.
long MakeTrafficEntries(const Traffic& traffic, size_t room, std::vector<Entry>* out);
