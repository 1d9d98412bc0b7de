// An aircraft as the traffic and radar steps define it: who it is, where it
// starts, how it flies, what it squitters and how it answers a radar.
#pragma once

#include <cstdint>
#include <vector>

constexpr double LowestAltitude = -1000.0;  // ft, the ends of the 25-ft altitude code
constexpr double HighestAltitude = 50175.0; // ft
constexpr double FastestSpeed = 1022.0;     // kt, the largest velocity component sent
constexpr double SteepestClimb = 32640.0;   // ft/min, the largest vertical rate sent

enum SquitterKind {
    PositionSquitter,
    VelocitySquitter,
    IdentificationSquitter,
    AcquisitionSquitter,
    SquitterKindCount
};
constexpr unsigned AllSquitters = (1u << SquitterKindCount) - 1;

struct Waypoint {
    double lat, lon; // degrees
    bool altGiven;
    double alt; // ft
    bool speedGiven;
    double speed; // kt
};

struct Aircraft {
    bool addressGiven;
    uint32_t address;                // 24-bit ICAO address
    char callsign[9];                // up to 8 of A-Z, 0-9 and space, NUL-terminated
    int categorySet;                 // 'A' .. 'D'
    int categoryDigit;               // 0 .. 7
    double lat, lon;                 // degrees at the start
    double alt;                      // ft, barometric
    double track;                    // degrees clockwise from true north
    double speed;                    // kt over the ground
    double verticalRate;             // ft/min
    std::vector<Waypoint> waypoints; // flown in turn; then track and verticalRate are unused
    unsigned squitters;              // bit set of SquitterKind
    int squawk;                      // 12-bit Mode A code (four octal digits), -1 when none
    bool modeS;                      // replies to Mode S interrogations
};
