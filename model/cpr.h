// Compact Position Reporting of airborne positions: the number of longitude
// zones, the 17-bit even/odd encoding and the global decode of an even/odd
// pair, with NZ = 15 latitude zones per hemisphere quarter.
#pragma once

#include <cstdint>

constexpr int CprBits = 17;
constexpr double CprScale = 131072.0; // 2^17

// The two 17-bit fields of one position message.
struct CprFields {
    uint32_t lat; // YZ, 0 .. 2^17 - 1
    uint32_t lon; // XZ, 0 .. 2^17 - 1
};

// Longitude zones at latitude lat (degrees): 59 at the equator down to 2 at
// +-87 and 1 beyond.
int CprZones(double lat);

// The airborne fields of lat, lon (degrees) in the even (odd 0) or odd
// (odd 1) format. The longitude zones are those of the latitude the fields
// stand for, so a decoder that reads the latitude first finds the same zones.
CprFields CprEncodeAirborne(double lat, double lon, int odd);

// The position of an even/odd pair, taken at the format of the later message
// (oddLatest 1 when the odd one came last): false when the pair straddles a
// change in the number of longitude zones (the pair cannot be decoded).
// lat in -90..90, lon in -180..180 (degrees).
bool CprDecodeAirborne(CprFields even, CprFields odd, int oddLatest, double* lat, double* lon);
