// The frames dump1090-mutability prints with --mlat: "@", 12 hex digits of
// its 12 MHz time stamp, the frame in hex (4 octal digits for Mode A/C), ";".
#pragma once

#include <sstream>
#include <string>
#include <vector>

struct Frame {
    double time; // s, from the time stamp
    std::string hex;
};

inline std::vector<Frame> ReceivedFrames(const std::string& text) {
    std::vector<Frame> frames;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (line.size() > 14 && line[0] == '@' && line.back() == ';')
            frames.push_back({std::stoull(line.substr(1, 12), nullptr, 16) / 12e6,
                              line.substr(13, line.size() - 14)});
    return frames;
}
