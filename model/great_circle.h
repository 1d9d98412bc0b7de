// Positions and courses on the sphere the traffic model flies on: unit
// vectors for points, tangent vectors for directions, great circles between.
#pragma once

constexpr double Pi = 3.14159265358979323846;
constexpr double EarthRadius = 6371008.8; // m, the mean radius
constexpr double NauticalMile = 1852.0;   // m
constexpr double Foot = 0.3048;           // m

struct Vector3 {
    double x, y, z;
};

Vector3 PointAt(double lat, double lon); // degrees -> unit vector
void LatLonOf(Vector3 p, double* lat, double* lon);

// The unit tangent at p pointing along bearing (degrees clockwise from true
// north), and the bearing of a tangent d at p.
Vector3 TangentAtBearing(Vector3 p, double bearing);
double BearingOfTangent(Vector3 p, Vector3 d); // 0 .. 360

// The unit tangent at a of the great circle to b; for b at or opposite a
// (no single circle), the tangent pointing north (east at a pole).
Vector3 TangentToward(Vector3 a, Vector3 b);

double CentralAngle(Vector3 a, Vector3 b); // radians, 0 .. pi

// The point at angle delta (radians) along the great circle leaving a in
// direction u, and the direction of travel there.
Vector3 AlongCircle(Vector3 a, Vector3 u, double delta);
Vector3 CourseAlongCircle(Vector3 a, Vector3 u, double delta);

// Up, east and north at a point, for the bearings of many points seen from
// it.
struct LocalFrame {
    Vector3 up, east, north;
};
LocalFrame FrameAt(Vector3 p);

// The bearing (degrees 0 .. 360) at which the great circle from the frame's
// point leaves toward q.
double BearingFrom(const LocalFrame& frame, Vector3 q);

// The straight line between two points at their altitudes (feet) above the
// sphere, in metres.
double SlantRange(Vector3 a, double altA, Vector3 b, double altB);
