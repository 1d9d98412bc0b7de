// The channel fields of a playback file as its time model places them, for
// the suites that check a command against the file convert writes.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

// One transmission of a playback file as its time model places it.
struct FileEntry {
    int record, line, channel;
    std::string type;      // the picture's class name of its type
    double start, busyEnd; // us from the first trigger
    std::string data;      // the field's data token: Mode S digits, ATCRBS code or width
};

// The channel fields of a playback file, their records numbered as the
// reader numbers them: by start time, equal starts in file order.
inline std::vector<FileEntry> ReadPlaybackSchedule(const std::string& text) {
    static const char* Types[] = {"", "s56", "ac", "s112", "pu"};
    static const double AirTime[] = {0.0, 64.0, 22.0, 120.0, 0.0};
    std::vector<FileEntry> entries;
    std::istringstream lines(text);
    std::string row;
    double trigger = 0.0;
    while (std::getline(lines, row)) {
        std::istringstream tokens(row);
        std::string number, delay, word, pattern, data, dropped;
        tokens >> number >> delay;
        trigger += std::stoul(delay, nullptr, 16);
        for (int channel = 0; tokens >> word; channel++) {
            int type = static_cast<int>(std::stoul(word, nullptr, 16) >> 13);
            if (type == 0)
                continue;
            tokens >> pattern >> data;
            if (type == 3)
                tokens >> dropped;
            double start = trigger + std::stoul(pattern, nullptr, 16) * 0.025;
            double air = type == 4 ? std::stoul(data, nullptr, 16) * 0.025 : AirTime[type];
            entries.push_back({0, static_cast<int>(std::stoul(number, nullptr, 16)), channel,
                               Types[type], start, start + air + 0.999, data});
        }
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FileEntry& a, const FileEntry& b) { return a.start < b.start; });
    for (size_t i = 0; i < entries.size(); i++)
        entries[i].record = static_cast<int>(i) + 1;
    return entries;
}
