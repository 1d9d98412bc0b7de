// A progress bar on standard error for long work: shown only when standard
// error is a terminal and the work has already taken about a second.
#pragma once

#include <chrono>

struct Progress {
    bool terminal;                               // standard error is a terminal
    std::chrono::steady_clock::time_point begun; // when the work began
    long long total;                             // units of the whole work
    char size[40];                               // the whole output's size as shown
    int shown;                                   // percentage on screen, -1 before the bar appears
};

// Begins the bar for total units of work that write bytes in all.
void BeginProgress(Progress* p, long long total, unsigned long long bytes);
// Updates the bar for done units of the total.
void ShowProgress(Progress* p, long long done);
// Clears the bar's line, when a bar was shown, so that what follows starts on it.
void EndProgress(Progress* p);
