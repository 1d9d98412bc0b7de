// The frames dump1090-mutability prints with --mlat: "@", 12 hex digits of
// its 12 MHz time stamp, the frame in hex (4 octal digits for Mode A/C), ";".
#pragma once

#include <sstream>
#include <string>
#include <vector>

// True for a frame line, with its time stamp (12 MHz ticks) and its frame.
inline bool ReceivedFrameLine(const std::string& line, unsigned long long* ticks,
                              std::string* frame) {
    if (line.size() <= 14 || line[0] != '@' || line.back() != ';')
        return false;
    *ticks = std::stoull(line.substr(1, 12), nullptr, 16);
    *frame = line.substr(13, line.size() - 14);
    return true;
}

struct Frame {
    double time; // s, from the time stamp
    std::string hex;
};

inline std::vector<Frame> ReceivedFrames(const std::string& text) {
    std::vector<Frame> frames;
    std::istringstream lines(text);
    std::string line, hex;
    unsigned long long ticks;
    while (std::getline(lines, line))
        if (ReceivedFrameLine(line, &ticks, &hex))
            frames.push_back({ticks / 12e6, hex});
    return frames;
}
