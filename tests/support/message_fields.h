// Reading the fields of a Mode S data string and a Mode C code back, for the
// tests of what the traffic and radar steps make.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

// count bits (1..32) from bit first (1-based, most significant first) of
// the hex digits.
inline uint32_t MessageField(const std::string& hex, int first, int count) {
    uint32_t v = 0;
    for (int b = first - 1; b < first - 1 + count; b++) {
        char c = hex.at(static_cast<size_t>(b / 4));
        int d = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        v = v << 1 | static_cast<uint32_t>((d >> (3 - b % 4)) & 1);
    }
    return v;
}

// The altitude (ft) of a Mode C code given as its octal digits ABCD, decoded
// from the pulses' names: the 500-ft band from the Gray code D2 D4 A1 A2 A4
// B1 B2 B4, the 100-ft step from the five-step code C1 C2 C4, reversed in
// odd bands; NaN for a C1 C2 C4 that the code never sends.
inline double GillhamAltitude(int code) {
    auto pulse = [code](int digit, int weight) {
        int shift = 9 - 3 * digit + (weight == 1 ? 0 : weight == 2 ? 1 : 2);
        return code >> shift & 1;
    };
    const int gray500[8][2] = {{3, 2}, {3, 4}, {0, 1}, {0, 2}, {0, 4}, {1, 1}, {1, 2}, {1, 4}};
    int band = 0, bit = 0;
    for (const auto& p : gray500) {
        bit ^= pulse(p[0], p[1]);
        band = band << 1 | bit;
    }
    int step = 0;
    bit = 0;
    for (int weight : {1, 2, 4}) {
        bit ^= pulse(2, weight);
        step = step << 1 | bit;
    }
    // The five-step code 001 011 010 110 100 reads as 1 2 3 4 7 by the Gray
    // rule; 000, 101 and 111 (0, 6 and 5) are no altitude.
    if (step == 0 || step == 5 || step == 6)
        return std::nan("");
    if (step == 7)
        step = 5;
    if (band % 2 == 1)
        step = 6 - step;
    return band * 500.0 + step * 100.0 - 1300.0;
}
