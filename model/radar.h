// A rotating secondary radar and the replies it receives: interrogations at
// a fixed rate in a repeating pattern of modes, an antenna beam turning
// clockwise, and each aircraft in the beam answering after the round trip
// and its transponder's delay, each reply one entry.
#pragma once

#include "model/aircraft.h"
#include "model/entry.h"
#include "model/level_law.h"
#include "model/traffic.h"

#include <cstddef>
#include <vector>

enum InterrogationMode { ModeA, ModeC, AllCall11, RollCall4, RollCall5 };

constexpr double AtcrbsTurnaround = 3.0;     // us from P3 to the reply
constexpr double ModeSTurnaround = 128.0;    // us from the sync phase reversal to the reply
constexpr double SpeedOfLight = 299792458.0; // m/s

struct Radar {
    double startTime; // us of interrogation 0
    double duration;  // us; interrogations before startTime + duration
    SitePosition site;
    double rotation;        // s per turn, clockwise
    double northAt;         // us at which the antenna points to true north
    double beamwidth;       // degrees, the whole beam
    double prf;             // interrogations per second
    std::vector<int> modes; // InterrogationMode, interrogation k uses modes[k mod size]
    LevelLaw level;
    std::vector<Aircraft> aircraft; // Mode A/C with squawk; Mode S also with address and modeS
};

// The antenna's azimuth at time t (us), degrees 0 .. 360.
double AntennaAzimuth(const Radar& radar, double t);

// Whether a bearing lies in the beam pointing to azimuth (degrees), the
// edges included.
bool InBeam(double bearing, double azimuth, double beamwidth);

// The round trip over a slant range (m) in us.
double RoundTrip(double range);

// The DF4 (altitude) and DF5 (identity) replies, FS, DR and UM 0, their last
// 24 bits the address for the computed parity to be overlaid on: 14 hex
// digits and a NUL into out.
void SurveillanceAltitudeReply(uint32_t address, double alt, char* out);
void SurveillanceIdentityReply(uint32_t address, int squawk, char* out);

// The positions MakeRadarReplies works out at most: every aircraft at every
// interrogation.
double RadarPositions(const Radar& radar);

// Appends the entry of every reply heard at the site, up to room entries;
// returns how many are heard, those past room counted but not made.
long MakeRadarReplies(const Radar& radar, size_t room, std::vector<Entry>* out);
