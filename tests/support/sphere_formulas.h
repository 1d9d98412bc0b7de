// The spherical-trigonometry formulas of navigation (destination, bearing,
// haversine distance, slant range), worked out on their own for the tests
// that check the traffic model's vector geometry through a real receiver.
#pragma once

#include <cmath>

namespace sphere {

constexpr double Pi = 3.14159265358979323846;
constexpr double Radius = 6371008.8; // m
constexpr double Rad = Pi / 180.0;

struct Fix {
    double lat, lon; // degrees
    double track;    // degrees, the course there
};

// The initial bearing from point 1 to point 2, degrees 0..360.
inline double Bearing(double lat1, double lon1, double lat2, double lon2) {
    double f1 = lat1 * Rad, f2 = lat2 * Rad, dl = (lon2 - lon1) * Rad;
    double b = std::atan2(std::sin(dl) * std::cos(f2),
                          std::cos(f1) * std::sin(f2) - std::sin(f1) * std::cos(f2) * std::cos(dl));
    return std::fmod(b / Rad + 360.0, 360.0);
}

// Where a great circle leaving lat, lon on track is after metres, and the
// course there (the bearing back to the start, turned round).
inline Fix Destination(double lat, double lon, double track, double metres) {
    double d = metres / Radius;
    double f1 = lat * Rad, l1 = lon * Rad, b = track * Rad;
    double f2 = std::asin(std::sin(f1) * std::cos(d) + std::cos(f1) * std::sin(d) * std::cos(b));
    double l2 = l1 + std::atan2(std::sin(b) * std::sin(d) * std::cos(f1),
                                std::cos(d) - std::sin(f1) * std::sin(f2));
    Fix x = {f2 / Rad, std::remainder(l2 / Rad, 360.0), track};
    if (metres > 0.0)
        x.track = std::fmod(Bearing(x.lat, x.lon, lat, lon) + 180.0, 360.0);
    return x;
}

// The central angle between two points, radians (haversine).
inline double Angle(double lat1, double lon1, double lat2, double lon2) {
    double a = std::pow(std::sin((lat2 - lat1) * Rad / 2), 2) +
               std::cos(lat1 * Rad) * std::cos(lat2 * Rad) *
                   std::pow(std::sin((lon2 - lon1) * Rad / 2), 2);
    return 2 * std::asin(std::sqrt(a));
}

inline double Metres(double lat1, double lon1, double lat2, double lon2) {
    return Radius * Angle(lat1, lon1, lat2, lon2);
}

// The straight line between two points at their altitudes (ft), metres: the
// law of cosines in the triangle with the centre.
inline double SlantRange(double lat1, double lon1, double alt1, double lat2, double lon2,
                         double alt2) {
    double a = Radius + alt1 * 0.3048, b = Radius + alt2 * 0.3048;
    return std::sqrt(a * a + b * b - 2 * a * b * std::cos(Angle(lat1, lon1, lat2, lon2)));
}

inline double AngleApart(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

} // namespace sphere
