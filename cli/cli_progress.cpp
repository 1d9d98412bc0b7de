// The progress bar of long commands on standard error.
#include "cli/cli_progress.h"

#include <cstdio>
#include <unistd.h>

constexpr int BarWidth = 40;                         // characters between the brackets
constexpr std::chrono::milliseconds QuietTime(1000); // work shorter than this shows no bar

void BeginProgress(Progress* p, long long total) {
    p->terminal = isatty(STDERR_FILENO) != 0;
    p->begun = std::chrono::steady_clock::now();
    p->total = total > 0 ? total : 1;
    p->shown = -1;
}

void ShowProgress(Progress* p, long long done) {
    if (!p->terminal || std::chrono::steady_clock::now() - p->begun < QuietTime)
        return;
    int percent = static_cast<int>(done * 100 / p->total);
    if (percent == p->shown)
        return;
    p->shown = percent;
    char bar[BarWidth + 1];
    int filled = percent * BarWidth / 100;
    for (int k = 0; k < BarWidth; k++)
        bar[k] = k < filled ? '#' : '.';
    bar[BarWidth] = '\0';
    std::fprintf(stderr, "\r[%s] %3d%%", bar, percent);
    std::fflush(stderr);
}

void EndProgress(Progress* p) {
    if (p->shown >= 0)
        std::fputc('\n', stderr);
}
