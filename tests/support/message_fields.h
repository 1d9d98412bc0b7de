// Reading the fields of a Mode S data string back, for the tests of what the
// traffic and radar steps make.
#pragma once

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
