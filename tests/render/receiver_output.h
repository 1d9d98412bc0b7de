// What Debian's dump1090-mutability prints with --mlat: each reply's
// message and time stamp, and its RSSI, for the suites that check captures
// with a real receiver.
#pragma once

#include "tests/render/received_frames.h"

#include <sstream>
#include <string>
#include <vector>

// One reply the receiver printed.
struct Decoded {
    std::string message;
    double time; // us, from its 12 MHz time stamp
    double rssi; // dBFS; Mode A/C replies carry none
};

inline const char ReceiverProgram[] = "dump1090-mutability";

// The lines of the receiver's --mlat output: "@" with 12 hex digits of time
// stamp and the message, then detail lines, among them "RSSI: -x dBFS".
inline std::vector<Decoded> ParseReceiverOutput(const std::string& text) {
    std::vector<Decoded> decoded;
    std::istringstream lines(text);
    std::string line;
    unsigned long long ticks;
    Decoded d;
    while (std::getline(lines, line)) {
        if (ReceivedFrameLine(line, &ticks, &d.message)) {
            d.time = ticks / 12.0;
            d.rssi = 0.0;
            decoded.push_back(d);
        } else if (line.rfind("RSSI: ", 0) == 0 && !decoded.empty()) {
            decoded.back().rssi = std::stod(line.substr(6));
        }
    }
    return decoded;
}
