// The legs of a flight: one great circle on the initial track, or one to
// each waypoint in turn and on along the last course, level, after the last.
#include "model/flight.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// rad/s of central angle at speed knots.
double TurnRate(double speed) {
    return speed * NauticalMile / 3600.0 / EarthRadius;
}

FlightLeg Leg(double begins, Vector3 from, Vector3 heading, double speed, double alt,
              double climb) {
    return {begins, Infinity, from, heading, TurnRate(speed), speed, alt, climb};
}

// The legs to each waypoint, at the waypoint's speed from the previous point
// on, climbing evenly to its altitude; then on along the arrival course.
void PlanWaypoints(const Aircraft& a, Flight* f) {
    Vector3 at = PointAt(a.lat, a.lon);
    double t = 0.0, speed = a.speed, alt = a.alt;
    Vector3 course = TangentAtBearing(at, a.track);
    for (const Waypoint& w : a.waypoints) {
        Vector3 to = PointAt(w.lat, w.lon);
        double angle = CentralAngle(at, to);
        if (w.speedGiven)
            speed = w.speed;
        double nextAlt = w.altGiven ? w.alt : alt;
        if (angle == 0.0) {
            alt = nextAlt; // a waypoint on the spot changes only the altitude
            continue;
        }
        Vector3 heading = TangentToward(at, to);
        double duration = speed > 0.0 ? angle / TurnRate(speed) : Infinity;
        double climb = std::isfinite(duration) ? (nextAlt - alt) * 60.0 / duration : 0.0;
        f->legs.push_back(Leg(t, at, heading, speed, alt, climb));
        if (!std::isfinite(duration))
            return; // standing still, it never gets there
        f->legs.back().ends = t + duration;
        course = CourseAlongCircle(at, heading, angle);
        at = to, t += duration, alt = nextAlt;
    }
    f->legs.push_back(Leg(t, at, course, speed, alt, 0.0));
}

// The first leg that ends after t, else the last: the legs end one after
// another, so a binary search finds it among a million waypoints' legs.
const FlightLeg& LegAt(const Flight& f, double t) {
    return *std::partition_point(f.legs.begin(), f.legs.end() - 1,
                                 [t](const FlightLeg& leg) { return t >= leg.ends; });
}

// The altitude on the leg, and whether it is held at a limit.
double LegAltitude(const FlightLeg& leg, double t, bool* held) {
    double alt = leg.alt + leg.climb * (t - leg.begins) / 60.0;
    *held = alt < LowestAltitude || alt > HighestAltitude;
    return alt < LowestAltitude ? LowestAltitude : alt > HighestAltitude ? HighestAltitude : alt;
}

} // namespace

Flight PlanFlight(const Aircraft& a) {
    Flight f;
    if (a.waypoints.empty()) {
        Vector3 at = PointAt(a.lat, a.lon);
        f.legs.push_back(
            Leg(0.0, at, TangentAtBearing(at, a.track), a.speed, a.alt, a.verticalRate));
    } else {
        PlanWaypoints(a, &f);
    }
    return f;
}

FlightState FlightAt(const Flight& f, double t) {
    const FlightLeg& leg = LegAt(f, t);
    double delta = leg.turnRate * (t - leg.begins);
    FlightState s;
    s.point = AlongCircle(leg.from, leg.heading, delta);
    LatLonOf(s.point, &s.lat, &s.lon);
    s.track = BearingOfTangent(s.point, CourseAlongCircle(leg.from, leg.heading, delta));
    s.speed = leg.speed;
    bool held;
    s.alt = LegAltitude(leg, t, &held);
    s.verticalRate = held ? 0.0 : leg.climb;
    return s;
}

Vector3 FlightPointAt(const Flight& f, double t) {
    const FlightLeg& leg = LegAt(f, t);
    return AlongCircle(leg.from, leg.heading, leg.turnRate * (t - leg.begins));
}

double FlightAltitudeAt(const Flight& f, double t) {
    bool held;
    return LegAltitude(LegAt(f, t), t, &held);
}
