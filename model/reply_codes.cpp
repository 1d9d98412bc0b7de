// Gillham and the 13-bit fields, from their definitions: each code pulse
// moved from the digit layout of a Mode A code to its place in the field.
#include "model/reply_codes.h"

#include "model/aircraft.h"

#include <cmath>

namespace {

int Gray(int n) {
    return n ^ (n >> 1);
}

// C1 C2 C4 (C1 the most significant) of the 100-ft steps 1..5: a Gray code
// that goes from 6 (C1 C2) to 4 (C1 alone), never to 7, so that 000, 101 and
// 111 stay unused and tell a receiver that the code is broken.
constexpr int FiveStepCode[6] = {0, 1, 3, 2, 6, 4};

// The bit of pulse k (0 for the digit's 1, 1 for 2, 2 for 4) of digit d
// (0 A, 1 B, 2 C, 3 D) of a 12-bit code.
uint32_t Pulse(int code, int digit, int k) {
    return static_cast<uint32_t>(code >> (9 - 3 * digit + k) & 1);
}

enum Digit { A, B, C, D };

// The 13 places of both fields, most significant first: C1 A1 C2 A2 C4 A4,
// then M or X (-1), B1 D1 (Q in the altitude field) B2 D2 B4 D4.
struct Place {
    int digit, k;
};
const Place FieldPlaces[13] = {{C, 0}, {A, 0}, {C, 1}, {A, 1}, {C, 2}, {A, 2}, {-1, 0},
                               {B, 0}, {D, 0}, {B, 1}, {D, 1}, {B, 2}, {D, 2}};

} // namespace

int GillhamCode(double alt) {
    double held = std::fmin(std::fmax(alt, GillhamLowest), GillhamHighest);
    int hundreds = static_cast<int>(std::floor(held / 100.0 + 0.5)) + 12; // 0 at -1200 ft
    int band = hundreds / 5;
    int step = hundreds % 5 + 1; // 1..5 within the band
    if (band % 2 == 1)
        step = 6 - step;
    int c = FiveStepCode[step];
    int g = Gray(band); // D2 D4 A1 A2 A4 B1 B2 B4
    auto bit = [](int v, int i) { return v >> i & 1; };
    int a = bit(g, 5) | bit(g, 4) << 1 | bit(g, 3) << 2;
    int b = bit(g, 2) | bit(g, 1) << 1 | bit(g, 0) << 2;
    int cDigit = bit(c, 2) | bit(c, 1) << 1 | bit(c, 0) << 2;
    int d = bit(g, 7) << 1 | bit(g, 6) << 2;
    return a << 9 | b << 6 | cDigit << 3 | d;
}

uint32_t AltitudeField13(double alt) {
    double held = std::fmin(std::fmax(alt, LowestAltitude), HighestAltitude);
    uint32_t n = static_cast<uint32_t>(std::floor((held + 1000.0) / 25.0 + 0.5));
    return (n >> 5) << 7 | ((n >> 4) & 1) << 5 | 1u << 4 | (n & 15);
}

uint32_t IdentityField13(int squawk) {
    uint32_t field = 0;
    for (const Place& p : FieldPlaces)
        field = field << 1 | (p.digit < 0 ? 0u : Pulse(squawk, p.digit, p.k));
    return field;
}
