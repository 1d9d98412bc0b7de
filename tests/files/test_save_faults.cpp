// Saving onto failing disks: a full file system, a file-size limit, a folder
// that refuses writes, and a process killed in the middle of a save. Every
// case leaves an existing file exactly as it was.
#include "file_fixture.h"
#include "files/binary_file.h"
#include "files/playback_writer.h"
#include "files/safe_write.h"
#include "tests/support/fault_folders.h"

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>

namespace {

enum SaveResult { Saved, NotCreated, WriteFailed };

// The save sequence of the file commands: a temporary beside the target,
// the writer of the format, the rename only after a complete write.
SaveResult SaveTable(const std::string& path, bool binary) {
    SafeWrite w;
    if (!BeginSafeWrite(&w, path.c_str()))
        return NotCreated;
    bool ok = binary ? WriteBinaryEntries(w.stream) : WritePlaybackSchedule(w.stream, 1) == 0;
    return FinishSafeWrite(&w, ok) ? Saved : WriteFailed;
}

// count ATCRBS replies 100 us apart: one chassis carries them.
void MakeTable(int count) {
    StartAfresh();
    for (int i = 0; i < count; i++) {
        Entry* e = Korvane.EntryTable[Korvane.EntryCount++];
        *e = Korvane.DefaultEntry;
        e->type = Atcrbs;
        e->startTime = 100.0 * i;
    }
}

int Temporaries(const std::string& folder) {
    int n = 0;
    for (const auto& f : std::filesystem::directory_iterator(folder))
        n += f.path().extension() == ".tmp";
    return n;
}

struct Format {
    const char* name;
    bool binary;
};
const Format Formats[] = {{"out.fse", true}, {"out.pbf", false}};

// The bytes a small table saves as, left in place as the file to protect.
std::string SaveOldFile(const std::string& path, bool binary) {
    MakeTable(2);
    EXPECT_EQ(SaveTable(path, binary), Saved);
    return ReadWholeFile(path);
}

} // namespace

TEST(SaveFaults, FullFileSystemKeepsTheOldFile) {
    for (const Format& f : Formats) {
        SmallTmpfs disk(64);
        if (!disk.mounted)
            GTEST_SKIP() << "cannot mount a tmpfs here";
        std::string target = disk.path + "/" + f.name;
        std::string old = SaveOldFile(target, f.binary);
        MakeTable(12000); // far more than 64 kB in either format
        EXPECT_EQ(SaveTable(target, f.binary), WriteFailed) << f.name;
        EXPECT_TRUE(ReadWholeFile(target) == old) << f.name; // byte for byte
        EXPECT_EQ(Temporaries(disk.path), 0) << f.name;
        MakeTable(3); // the space is free again
        EXPECT_EQ(SaveTable(target, f.binary), Saved) << f.name;
    }
}

TEST(SaveFaults, FileSizeLimitInAChildKeepsTheOldFile) {
    for (const Format& f : Formats) {
        ScratchFolder scratch;
        std::string target = scratch.path + "/" + f.name;
        std::string old = SaveOldFile(target, f.binary);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileSizeLimit limit(16384);
            MakeTable(12000);
            _exit(SaveTable(target, f.binary));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << f.name;
        EXPECT_EQ(WEXITSTATUS(status), WriteFailed) << f.name;
        EXPECT_TRUE(ReadWholeFile(target) == old) << f.name; // byte for byte
        EXPECT_EQ(Temporaries(scratch.path), 0) << f.name;
    }
}

TEST(SaveFaults, FolderThatRefusesWritesKeepsTheOldFile) {
    for (const Format& f : Formats) {
        SmallTmpfs disk(256);
        if (!disk.mounted)
            GTEST_SKIP() << "cannot mount a tmpfs here";
        std::string target = disk.path + "/" + f.name;
        std::string old = SaveOldFile(target, f.binary);
        ASSERT_TRUE(disk.MakeReadOnly());
        MakeTable(10);
        EXPECT_EQ(SaveTable(target, f.binary), NotCreated) << f.name;
        EXPECT_TRUE(ReadWholeFile(target) == old) << f.name; // byte for byte
    }
}

TEST(SaveFaults, FolderReplacedByAFileIsNotCreated) {
    ScratchFolder scratch;
    std::string file = scratch.path + "/plain";
    WriteWholeFile(file, "x");
    MakeTable(3);
    for (const Format& f : Formats)
        EXPECT_EQ(SaveTable(file + "/" + f.name, f.binary), NotCreated) << f.name;
    EXPECT_EQ(ReadWholeFile(file), "x");
}

// A child saves the same large table over and over; it is killed while a
// temporary is being written. The target then holds one whole save, never a
// part of one, and the next save neither fails on nor reuses the leftover.
TEST(SaveFaults, ProcessKilledDuringASaveLeavesAWholeFile) {
    for (const Format& f : Formats) {
        ScratchFolder scratch;
        std::string target = scratch.path + "/" + f.name;
        MakeTable(12000);
        ASSERT_EQ(SaveTable(target, f.binary), Saved);
        std::string whole = ReadWholeFile(target);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;)
                if (SaveTable(target, f.binary) != Saved)
                    _exit(1);
        }
        bool caught = false;
        for (int i = 0; i < 20000 && !caught; i++) {
            for (const auto& e : std::filesystem::directory_iterator(scratch.path)) {
                std::error_code ignored;
                if (e.path().extension() == ".tmp" &&
                    std::filesystem::file_size(e.path(), ignored) > 0)
                    caught = true;
            }
            if (!caught)
                std::this_thread::yield();
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(caught) << f.name << ": no temporary seen";
        ASSERT_TRUE(WIFSIGNALED(status)) << f.name;
        EXPECT_TRUE(ReadWholeFile(target) == whole) << f.name; // byte for byte
        int left = Temporaries(scratch.path);
        EXPECT_LE(left, 1) << f.name;
        MakeTable(5);
        EXPECT_EQ(SaveTable(target, f.binary), Saved) << f.name;
        EXPECT_EQ(Temporaries(scratch.path), left) << f.name;
    }
}
