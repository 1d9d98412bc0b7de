// Airborne Compact Position Reporting, from its definition: latitude zones
// Dlat = 360 / (4 NZ - i), longitude zones Dlon = 360 / max(NL - i, 1), the
// fields the position's fraction of its zone in 2^17 steps.
#include "model/cpr.h"

#include "model/great_circle.h" // Pi

#include <cmath>

namespace {

constexpr int Nz = 15;

double LatZone(int odd) {
    return 360.0 / (4 * Nz - odd);
}

// x - y floor(x / y): never negative for y > 0.
double Modulo(double x, double y) {
    return x - y * std::floor(x / y);
}

double LonZone(double lat, int odd) {
    int n = CprZones(lat) - odd;
    return 360.0 / (n < 1 ? 1 : n);
}

uint32_t Field(double fraction) {
    double z = std::floor(CprScale * fraction + 0.5);
    return static_cast<uint32_t>(z) & ((1u << CprBits) - 1);
}

} // namespace

int CprZones(double lat) {
    double a = std::fabs(lat);
    if (a == 0.0)
        return 59; // the limit of the formula at the equator
    if (a == 87.0)
        return 2;
    if (a > 87.0)
        return 1;
    double c = std::cos(Pi / 180.0 * a);
    double x = 1.0 - (1.0 - std::cos(Pi / (2.0 * Nz))) / (c * c);
    return static_cast<int>(std::floor(2.0 * Pi / std::acos(x)));
}

CprFields CprEncodeAirborne(double lat, double lon, int odd) {
    double dlat = LatZone(odd);
    double yz = std::floor(CprScale * Modulo(lat, dlat) / dlat + 0.5);
    // The latitude the transmitted field stands for fixes the longitude zones.
    double rlat = dlat * (yz / CprScale + std::floor(lat / dlat));
    double dlon = LonZone(rlat, odd);
    CprFields f;
    f.lat = static_cast<uint32_t>(yz) & ((1u << CprBits) - 1);
    f.lon = Field(Modulo(lon, dlon) / dlon);
    return f;
}

bool CprDecodeAirborne(CprFields even, CprFields odd, int oddLatest, double* lat, double* lon) {
    double y0 = even.lat / CprScale, y1 = odd.lat / CprScale;
    double j = std::floor(59.0 * y0 - 60.0 * y1 + 0.5);
    double rlat0 = LatZone(0) * (Modulo(j, 60.0) + y0);
    double rlat1 = LatZone(1) * (Modulo(j, 59.0) + y1);
    if (rlat0 >= 270.0)
        rlat0 -= 360.0;
    if (rlat1 >= 270.0)
        rlat1 -= 360.0;
    int nl = CprZones(rlat0);
    if (nl != CprZones(rlat1))
        return false;
    double x0 = even.lon / CprScale, x1 = odd.lon / CprScale;
    double m = std::floor(x0 * (nl - 1) - x1 * nl + 0.5);
    int zones = nl - oddLatest < 1 ? 1 : nl - oddLatest;
    double rlon = 360.0 / zones * (Modulo(m, zones) + (oddLatest ? x1 : x0));
    if (rlon >= 180.0)
        rlon -= 360.0;
    *lat = oddLatest ? rlat1 : rlat0;
    *lon = rlon;
    return true;
}
