// Spherical geometry by vectors: a point is a unit vector from the centre, a
// direction a unit tangent there, so no formula has a pole or the 180th
// meridian as a special case.
#include "model/great_circle.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Degree = Pi / 180.0;

Vector3 Scaled(Vector3 v, double k) {
    return {v.x * k, v.y * k, v.z * k};
}

Vector3 Sum(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

double Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double Length(Vector3 v) {
    return std::sqrt(Dot(v, v));
}

// Local east and north at p; at a pole, those of its meridian through
// longitude 0.
Vector3 East(Vector3 p) {
    double lon = std::atan2(p.y, p.x);
    return {-std::sin(lon), std::cos(lon), 0.0};
}

Vector3 North(Vector3 p) {
    double lon = std::atan2(p.y, p.x);
    double lat = std::asin(std::clamp(p.z, -1.0, 1.0));
    return {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
}

} // namespace

Vector3 PointAt(double lat, double lon) {
    double f = lat * Degree, l = lon * Degree;
    return {std::cos(f) * std::cos(l), std::cos(f) * std::sin(l), std::sin(f)};
}

void LatLonOf(Vector3 p, double* lat, double* lon) {
    *lat = std::asin(std::clamp(p.z / Length(p), -1.0, 1.0)) / Degree;
    *lon = std::atan2(p.y, p.x) / Degree;
}

Vector3 TangentAtBearing(Vector3 p, double bearing) {
    double b = bearing * Degree;
    return Sum(Scaled(North(p), std::cos(b)), Scaled(East(p), std::sin(b)));
}

LocalFrame FrameAt(Vector3 p) {
    return {p, East(p), North(p)};
}

// The plane of the great circle from the frame's point to q holds up and
// q, so q's east and north parts give its bearing; so does a tangent's.
double BearingFrom(const LocalFrame& f, Vector3 q) {
    double b = std::atan2(Dot(q, f.east), Dot(q, f.north)) / Degree;
    return b < 0.0 ? b + 360.0 : b;
}

double BearingOfTangent(Vector3 p, Vector3 d) {
    return BearingFrom(FrameAt(p), d);
}

Vector3 TangentToward(Vector3 a, Vector3 b) {
    Vector3 t = Sum(b, Scaled(a, -Dot(a, b)));
    double n = Length(t);
    if (n < 1e-12)
        return TangentAtBearing(a, 0.0);
    return Scaled(t, 1.0 / n);
}

double CentralAngle(Vector3 a, Vector3 b) {
    // atan2 of the cross and dot products keeps short and near-opposite
    // angles exact where acos of the dot product would not.
    Vector3 c = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return std::atan2(Length(c), Dot(a, b));
}

Vector3 AlongCircle(Vector3 a, Vector3 u, double delta) {
    return Sum(Scaled(a, std::cos(delta)), Scaled(u, std::sin(delta)));
}

Vector3 CourseAlongCircle(Vector3 a, Vector3 u, double delta) {
    return Sum(Scaled(a, -std::sin(delta)), Scaled(u, std::cos(delta)));
}

double SlantRange(Vector3 a, double altA, Vector3 b, double altB) {
    Vector3 d = Sum(Scaled(a, EarthRadius + altA * Foot), Scaled(b, -(EarthRadius + altB * Foot)));
    return Length(d);
}
