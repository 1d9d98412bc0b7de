// The progress bar of long commands on standard error.
#include "cli/cli_progress.h"

#include "cli/cli_room.h"

#include <cstdio>
#include <unistd.h>

constexpr int BarWidth = 40;                         // characters between the brackets
constexpr std::chrono::milliseconds QuietTime(1000); // work shorter than this shows no bar

void BeginProgress(Progress* p, long long total, unsigned long long bytes) {
    p->terminal = isatty(STDERR_FILENO) != 0;
    p->begun = std::chrono::steady_clock::now();
    p->total = total > 0 ? total : 1;
    DescribeBytes(bytes, p->size, sizeof p->size);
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
    std::fprintf(stderr, "\r[%s] %3d%% of %s", bar, percent, p->size);
    std::fflush(stderr);
}

void EndProgress(Progress* p) {
    // "\r", the line blanked, "\r" again: every terminal does that.
    if (p->shown >= 0)
        std::fprintf(stderr, "\r%*s\r", BarWidth + 2 + 5 + 4 + static_cast<int>(sizeof p->size),
                     "");
    std::fflush(stderr);
}
