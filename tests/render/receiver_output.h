// What Debian's dump1090-mutability prints with --mlat: each reply's
// message and time stamp, and its RSSI, for the suites that check captures
// with a real receiver.
#pragma once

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
    while (std::getline(lines, line)) {
        if (line.size() > 14 && line[0] == '@' && line.back() == ';') {
            Decoded d;
            d.time = std::stoull(line.substr(1, 12), nullptr, 16) / 12.0;
            d.message = line.substr(13, line.size() - 14);
            d.rssi = 0.0;
            decoded.push_back(d);
        } else if (line.rfind("RSSI: ", 0) == 0 && !decoded.empty()) {
            decoded.back().rssi = std::stod(line.substr(6));
        }
    }
    return decoded;
}
