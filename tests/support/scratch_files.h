// Scratch folders and whole-file reads and writes for the test programs.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// A folder of its own for one test, removed with everything in it at the end.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        char pattern[] = "/tmp/korvane-test-XXXXXX";
        const char* folder = mkdtemp(pattern);
        EXPECT_NE(folder, nullptr);
        path = folder ? folder : "/nonexistent";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path, ignored);
    }
};

inline void WriteWholeFile(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

inline std::string ReadWholeFile(const std::string& path) {
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return "<missing>";
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

// Where the dialog pictures go: a folder beside the test program, for a look
// by eye (a picture named in a shared folder, /tmp, collides between runs).
inline std::string PicturePath(const std::string& name) {
    std::filesystem::path folder = std::filesystem::current_path() / "dialog-pictures";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}
