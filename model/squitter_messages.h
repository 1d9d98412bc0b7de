// The extended squitters (DF17, CA 5) and the acquisition squitter (DF11,
// CA 5) of an aircraft, as the data strings of entries whose parity the
// program computes: the last 24 bits are left 0 for it.
#pragma once

#include "model/cpr.h"

#include <cstdint>

constexpr int Capability = 5; // CA: level 2 transponder, airborne

// One character of the 6-bit identification set (A-Z 1..26, space 32,
// 0-9 48..57); -1 for any other.
int CallsignCode(char c);

// The 12-bit altitude field with Q = 1: (alt + 1000) / 25 to the nearest
// step (halves up) in the 11 bits around Q, held within the code's range.
uint32_t AltitudeField12(double alt);

// A velocity component (knots, east or north positive) as its sign bit and
// 10-bit magnitude + 1, rounded to the nearest knot, at most 1023.
uint32_t VelocityComponent(double knots);

// A vertical rate (ft/min, up positive) as its sign bit and 9-bit 64-ft/min
// steps + 1, rounded to the nearest step, at most 511.
uint32_t VerticalRateField(double rate);

// Each writes 28 (DF11: 14) hex digits and a NUL into out.
void IdentificationMessage(uint32_t address, int categorySet, int categoryDigit,
                           const char* callsign, char* out);
void AirbornePositionMessage(uint32_t address, double alt, int odd, CprFields cpr, char* out);
void AirborneVelocityMessage(uint32_t address, double east, double north, double rate, char* out);
void AcquisitionMessage(uint32_t address, char* out);
