// The codes a transponder puts in its replies to a radar: the Gillham code
// of a Mode C reply, and the 13-bit altitude and identity fields of the
// Mode S surveillance replies.
#pragma once

#include <cstdint>

constexpr double GillhamLowest = -1200.0;   // ft, the ends of the Gillham code
constexpr double GillhamHighest = 126700.0; // ft

// The Mode C reply code of the altitude rounded to the nearest 100 ft
// (halves up, held within the code's range), in the layout of an ATCRBS
// entry's code: octal digits A B C D, each digit's bits 4 2 1. D2 D4 A1 A2
// A4 B1 B2 B4 carry the Gray-coded 500-ft band, C1 C2 C4 the 100-ft step in
// the five-step code 001 011 010 110 100 that runs backwards in odd bands;
// D1 is never set.
int GillhamCode(double alt);

// The 13-bit altitude code C1 A1 C2 A2 C4 A4 M B1 Q B2 D2 B4 D4 with M = 0
// and Q = 1: (alt + 1000) / 25 to the nearest step, halves up, in the 11
// other bits.
uint32_t AltitudeField13(double alt);

// The 13-bit identity code C1 A1 C2 A2 C4 A4 X B1 D1 B2 D2 B4 D4 (X = 0) of
// a 12-bit Mode A code (octal digits A B C D).
uint32_t IdentityField13(int squawk);
