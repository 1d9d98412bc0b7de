// Where an aircraft is at a time: its definition turned into legs along
// great circles, each at a constant ground speed and a constant climb.
#pragma once

#include "model/aircraft.h"
#include "model/great_circle.h"

#include <vector>

struct FlightLeg {
    double begins;   // s after the flight's start
    double ends;     // s; infinity for the last leg
    Vector3 from;    // the leg's first point
    Vector3 heading; // unit tangent at from along the leg
    double turnRate; // rad/s of central angle
    double speed;    // kt over the ground
    double alt;      // ft at begins
    double climb;    // ft/min
};

struct Flight {
    std::vector<FlightLeg> legs;
};

struct FlightState {
    Vector3 point;
    double lat, lon;     // degrees
    double alt;          // ft, held within LowestAltitude .. HighestAltitude
    double track;        // degrees clockwise from true north
    double speed;        // kt over the ground
    double verticalRate; // ft/min; 0 while the altitude is held at a limit
};

Flight PlanFlight(const Aircraft& aircraft);

// The state at t seconds after the flight's start (t >= 0).
FlightState FlightAt(const Flight& flight, double t);

// Its point and altitude alone, for the many positions a radar looks at.
Vector3 FlightPointAt(const Flight& flight, double t);
double FlightAltitudeAt(const Flight& flight, double t);
