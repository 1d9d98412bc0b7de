// Places where writing fails, for the save fault tests: a small tmpfs of
// its own (that can be filled up or remounted read-only, which refuses
// writes even to root) and a file-size limit that makes writes past it fail
// with EFBIG, the way a full disk makes them fail.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

// A tmpfs of the given size mounted on a fresh folder, when the process may
// mount one (mounted tells); unmounted and removed at the end.
struct SmallTmpfs {
    std::string path;
    bool mounted = false;
    explicit SmallTmpfs(int kilobytes) {
        char pattern[] = "/tmp/korvane-tmpfs-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return;
        path = pattern;
        std::string options = "size=" + std::to_string(kilobytes) + "k";
        mounted = mount("tmpfs", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~SmallTmpfs() {
        if (mounted)
            umount2(path.c_str(), MNT_DETACH);
        if (!path.empty())
            rmdir(path.c_str());
    }
    // Makes the whole file system refuse writes.
    bool MakeReadOnly() {
        return mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                     nullptr) == 0;
    }
};

// While it lives, writes beyond the given file size fail with EFBIG instead
// of raising SIGXFSZ.
struct FileSizeLimit {
    rlimit saved{};
    void (*savedHandler)(int) = SIG_DFL;
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
    }
};
