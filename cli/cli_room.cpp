// The free space of an output's file system against the size of what will
// be written there. The safe write puts a temporary beside the file it
// replaces, so the whole size must be free, whatever the file holds now.
#include "cli/cli_room.h"

#include "cli/cli_front_end.h"
#include "cli/cli_output.h"
#include "model/front_end.h"
#include "model/session.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cstdio>
#include <cstring>

void DescribeBytes(unsigned long long bytes, char* out, size_t size) {
    static const char* const Units[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
    if (bytes < 1000) {
        std::snprintf(out, size, "%llu bytes", bytes);
        return;
    }
    double value = static_cast<double>(bytes) / 1000.0;
    int unit = 0;
    while (value >= 999.95 && unit + 1 < static_cast<int>(sizeof Units / sizeof Units[0]))
        value /= 1000.0, unit++;
    std::snprintf(out, size, "%.1f %s", value, Units[unit]);
}

// The folder a new file at path goes into.
static void FolderOf(const char* path, char* out, size_t size) {
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr)
        std::snprintf(out, size, ".");
    else
        std::snprintf(out, size, "%.*s", static_cast<int>(slash - path + 1), path);
}

bool OutputHasRoom(const char* path, unsigned long long bytes) {
    struct stat s;
    if (IsStandardOutputName(path))
        return true;
    bool exists = stat(path, &s) == 0;
    if (exists && !S_ISREG(s.st_mode))
        return true;
    char folder[4096];
    FolderOf(path, folder, sizeof folder);
    struct statvfs v;
    if (statvfs(exists ? path : folder, &v) != 0)
        return true; // the write itself will say what is wrong
    unsigned long long free = static_cast<unsigned long long>(v.f_bavail) * v.f_frsize;
    if (bytes <= free)
        return true;
    char needed[40], available[40];
    DescribeBytes(bytes, needed, sizeof needed);
    DescribeBytes(free, available, sizeof available);
    MessagesAbout(path);
    std::snprintf(Korvane.MessageText, sizeof Korvane.MessageText,
                  "the output takes %s (%llu bytes), more than the %s free there; nothing written",
                  needed, bytes, available);
    ShowMessage(nullptr);
    return false;
}
