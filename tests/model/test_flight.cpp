// Great circles and flights: positions against hand-computed ones, legs to
// waypoints and the altitude held at the code's limits.
#include "model/flight.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Aircraft Plane(double lat, double lon, double alt, double track, double speed, double rate) {
    Aircraft a = {};
    a.lat = lat, a.lon = lon, a.alt = alt, a.track = track, a.speed = speed;
    a.verticalRate = rate;
    return a;
}

Waypoint Point(double lat, double lon, bool altGiven, double alt, bool speedGiven, double speed) {
    return {lat, lon, altGiven, alt, speedGiven, speed};
}

// Seconds to fly angle degrees of arc at speed knots.
double Seconds(double angle, double speed) {
    return angle * 3.14159265358979323846 / 180.0 * EarthRadius / NauticalMile / speed * 3600.0;
}

} // namespace

TEST(GreatCircle, HandComputedPoints) {
    // 60 NM east along the equator: 111120 m / 6371008.8 m = 0.0174415 rad.
    Flight f = PlanFlight(Plane(0.0, 0.0, 10000.0, 90.0, 600.0, 0.0));
    FlightState s = FlightAt(f, 360.0);
    EXPECT_NEAR(s.lat, 0.0, 1e-9);
    EXPECT_NEAR(s.lon, 0.9993248, 1e-6);
    EXPECT_NEAR(s.track, 90.0, 1e-9);
    // Leaving the equator at 45 degrees, a quarter circle on tops out at 45N, 90E heading east.
    f = PlanFlight(Plane(0.0, 0.0, 10000.0, 45.0, 500.0, 0.0));
    s = FlightAt(f, Seconds(90.0, 500.0));
    EXPECT_NEAR(s.lat, 45.0, 1e-7);
    EXPECT_NEAR(s.lon, 90.0, 1e-7);
    EXPECT_NEAR(s.track, 90.0, 1e-6);
    // Due north over the pole comes down the other side heading south.
    f = PlanFlight(Plane(89.0, 10.0, 10000.0, 0.0, 400.0, 0.0));
    s = FlightAt(f, Seconds(2.0, 400.0));
    EXPECT_NEAR(s.lat, 89.0, 1e-7);
    EXPECT_NEAR(s.lon, -170.0, 1e-6);
    EXPECT_NEAR(s.track, 180.0, 1e-6);
    // West across the 180th meridian.
    f = PlanFlight(Plane(0.0, -179.5, 10000.0, 270.0, 400.0, 0.0));
    s = FlightAt(f, Seconds(1.0, 400.0));
    EXPECT_NEAR(s.lon, 179.5, 1e-7);
}

TEST(GreatCircle, SlantRangeOverTheSphere) {
    Vector3 a = PointAt(52.0, 4.0);
    EXPECT_NEAR(SlantRange(a, 0.0, a, 10000.0), 3048.0, 1e-6);
    // 1 degree of arc at the surface: the chord 2 R sin(0.5 degree).
    double chord = 2.0 * EarthRadius * std::sin(0.5 * 3.14159265358979323846 / 180.0);
    EXPECT_NEAR(SlantRange(a, 0.0, PointAt(53.0, 4.0), 0.0), chord, 1e-6);
}

TEST(Flight, ClimbsAndHoldsAtTheLimits) {
    Flight up = PlanFlight(Plane(52.0, 4.0, 50000.0, 0.0, 300.0, 1000.0));
    FlightState s = FlightAt(up, 6.0);
    EXPECT_NEAR(s.alt, 50100.0, 1e-9);
    EXPECT_EQ(s.verticalRate, 1000.0);
    s = FlightAt(up, 60.0);
    EXPECT_EQ(s.alt, 50175.0);
    EXPECT_EQ(s.verticalRate, 0.0);
    Flight down = PlanFlight(Plane(52.0, 4.0, 0.0, 0.0, 300.0, -3000.0));
    s = FlightAt(down, 30.0);
    EXPECT_EQ(s.alt, -1000.0);
    EXPECT_EQ(s.verticalRate, 0.0);
}

TEST(Flight, LegsToEachWaypointThenOnLevel) {
    Aircraft a = Plane(52.10, 4.40, 12000.0, 123.0, 250.0, 777.0);
    a.waypoints = {Point(52.20, 4.60, true, 8000.0, false, 0.0),
                   Point(52.30, 4.76, true, 2000.0, true, 160.0),
                   Point(52.40, 4.76, false, 0.0, false, 0.0)};
    Flight f = PlanFlight(a);
    ASSERT_EQ(f.legs.size(), 4u);
    double t1 = f.legs[0].ends, t2 = f.legs[1].ends, t3 = f.legs[2].ends;
    FlightState s = FlightAt(f, t1);
    EXPECT_NEAR(s.lat, 52.20, 1e-9);
    EXPECT_NEAR(s.lon, 4.60, 1e-9);
    EXPECT_NEAR(s.alt, 8000.0, 1e-6);
    // The first leg at the start's speed; its rate its change over its time.
    double angle = CentralAngle(PointAt(52.10, 4.40), PointAt(52.20, 4.60));
    EXPECT_NEAR(t1, angle * EarthRadius / NauticalMile / 250.0 * 3600.0, 1e-6);
    EXPECT_NEAR(FlightAt(f, t1 / 2).verticalRate, -4000.0 * 60.0 / t1, 1e-9);
    EXPECT_NEAR(FlightAt(f, t1 / 2).alt, 10000.0, 1e-6);
    s = FlightAt(f, t2);
    EXPECT_NEAR(s.lat, 52.30, 1e-9);
    EXPECT_NEAR(s.lon, 4.76, 1e-9);
    EXPECT_EQ(s.speed, 160.0);
    // A waypoint without an altitude keeps it; after the last, on level.
    s = FlightAt(f, (t2 + t3) / 2);
    EXPECT_NEAR(s.alt, 2000.0, 1e-9);
    EXPECT_EQ(s.verticalRate, 0.0);
    EXPECT_NEAR(std::remainder(s.track, 360.0), 0.0, 1e-6);
    s = FlightAt(f, t3 + Seconds(1.0, 160.0));
    EXPECT_NEAR(s.lat, 53.40, 1e-7);
    EXPECT_NEAR(s.lon, 4.76, 1e-7);
    EXPECT_EQ(s.verticalRate, 0.0);
    EXPECT_EQ(s.speed, 160.0);
}

// A thousand waypoints north along a meridian, each 0.01 degrees on and
// 10 ft higher: at each arrival and between them the flight is on its leg.
TEST(Flight, ManyWaypointsEachLegInTurn) {
    Aircraft a = Plane(10.0, 20.0, 0.0, 0.0, 300.0, 0.0);
    for (int i = 1; i <= 1000; i++)
        a.waypoints.push_back(Point(10.0 + 0.01 * i, 20.0, true, 10.0 * i, false, 0.0));
    Flight f = PlanFlight(a);
    ASSERT_EQ(f.legs.size(), 1001u);
    double leg = Seconds(0.01, 300.0);
    for (int i = 0; i < 1000; i += 37) {
        FlightState s = FlightAt(f, (i + 0.5) * leg);
        EXPECT_NEAR(s.lat, 10.0 + 0.01 * (i + 0.5), 1e-7) << i;
        EXPECT_NEAR(s.alt, 10.0 * (i + 0.5), 1e-4) << i;
        EXPECT_NEAR(FlightAt(f, (i + 1) * leg).lat, 10.0 + 0.01 * (i + 1), 1e-7) << i;
    }
    FlightState after = FlightAt(f, 1001 * leg);
    EXPECT_NEAR(after.lat, 20.01, 1e-7);
    EXPECT_NEAR(after.alt, 10000.0, 1e-9);
    EXPECT_EQ(after.verticalRate, 0.0);
}
