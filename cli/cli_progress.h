// A progress bar on standard error for long work: shown only when standard
// error is a terminal and the work has already taken about a second.
#pragma once

#include <chrono>

struct Progress {
    bool terminal;                               // standard error is a terminal
    std::chrono::steady_clock::time_point begun; // when the work began
    long long total;                             // units of the whole work
    int shown;                                   // percentage on screen, -1 before the bar appears
};

void BeginProgress(Progress* p, long long total);
// Updates the bar for done units of the total.
void ShowProgress(Progress* p, long long done);
// Ends the bar's line, when a bar was shown.
void EndProgress(Progress* p);
