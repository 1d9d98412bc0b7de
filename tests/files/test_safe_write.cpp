// Writing through a temporary: the target is replaced only by a complete
// write and is left as it was by every failure.
#include "file_fixture.h"
#include "files/safe_write.h"

#include <sys/stat.h>
#include <unistd.h>

static bool Exists(const std::string& path) {
    struct stat s;
    return stat(path.c_str(), &s) == 0;
}

TEST(SafeWrite, CompleteWriteReplacesTheTarget) {
    ScratchFolder scratch;
    std::string folder = scratch.path, target = folder + "/out.pbf";
    WriteWholeFile(target, "old contents");
    SafeWrite w;
    ASSERT_TRUE(BeginSafeWrite(&w, target.c_str()));
    std::string temporary = w.temporary; // beside the target, with a short name of its own
    EXPECT_EQ(temporary.rfind(folder + "/", 0), 0u);
    EXPECT_EQ(temporary.find('/', folder.size() + 1), std::string::npos);
    EXPECT_LT(temporary.size() - folder.size(), 32u);
    EXPECT_FALSE(w.inPlace);
    std::fputs("new", w.stream);
    EXPECT_TRUE(FinishSafeWrite(&w, true));
    EXPECT_EQ(ReadWholeFile(target), "new");
    EXPECT_FALSE(Exists(w.temporary));
}

TEST(SafeWrite, RefusedOrFailedWriteLeavesTheTarget) {
    ScratchFolder scratch;
    std::string folder = scratch.path, target = folder + "/out.fse";
    WriteWholeFile(target, "old contents");
    SafeWrite w;
    ASSERT_TRUE(BeginSafeWrite(&w, target.c_str()));
    std::fputs("partial", w.stream);
    EXPECT_FALSE(FinishSafeWrite(&w, false));
    EXPECT_EQ(ReadWholeFile(target), "old contents");
    EXPECT_FALSE(Exists(w.temporary));

    // A stream error (here: reading from the write-only temporary) counts as failure.
    ASSERT_TRUE(BeginSafeWrite(&w, target.c_str()));
    std::fputs("partial", w.stream);
    std::fgetc(w.stream);
    ASSERT_NE(std::ferror(w.stream), 0);
    EXPECT_FALSE(FinishSafeWrite(&w, true));
    EXPECT_EQ(ReadWholeFile(target), "old contents");
    EXPECT_FALSE(Exists(w.temporary));
}

TEST(SafeWrite, ExistingTemporaryNamesAreNeverReused) {
    ScratchFolder scratch;
    std::string folder = scratch.path, target = folder + "/out.pbf";
    std::string taken = target + ".0.tmp";
    WriteWholeFile(taken, "someone else's");
    SafeWrite w;
    ASSERT_TRUE(BeginSafeWrite(&w, target.c_str()));
    EXPECT_NE(taken, w.temporary);
    EXPECT_TRUE(FinishSafeWrite(&w, true));
    EXPECT_EQ(ReadWholeFile(taken), "someone else's");
    EXPECT_EQ(ReadWholeFile(target), "");
}

TEST(SafeWrite, MissingFolderOrTargetThatIsAFolder) {
    ScratchFolder scratch;
    std::string folder = scratch.path;
    SafeWrite w;
    EXPECT_FALSE(BeginSafeWrite(&w, (folder + "/absent/out.pbf").c_str()));
    EXPECT_FALSE(BeginSafeWrite(&w, ""));
    std::string inner = folder + "/inner";
    ASSERT_EQ(mkdir(inner.c_str(), 0755), 0);
    WriteWholeFile(inner + "/keep", "x");
    EXPECT_FALSE(BeginSafeWrite(&w, inner.c_str())); // a folder is never written
    EXPECT_EQ(ReadWholeFile(inner + "/keep"), "x");
}

// No temporary can be made there: a new file is refused, an existing one
// the user may write is written in place.
TEST(SafeWrite, FolderWithoutWritePermission) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permission checks do not apply to root (the CLI tests drop privileges)";
    ScratchFolder scratch;
    std::string folder = scratch.path, target = folder + "/out.pbf";
    WriteWholeFile(target, "old contents");
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    SafeWrite w;
    EXPECT_FALSE(BeginSafeWrite(&w, (folder + "/new.pbf").c_str()));
    ASSERT_TRUE(BeginSafeWrite(&w, target.c_str()));
    EXPECT_TRUE(w.inPlace);
    std::fputs("new", w.stream);
    EXPECT_TRUE(FinishSafeWrite(&w, true));
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(ReadWholeFile(target), "new");
}

TEST(SafeWrite, OverlongPathIsRefused) {
    std::string target = "/tmp/" + std::string(1200, 'a');
    SafeWrite w;
    EXPECT_FALSE(BeginSafeWrite(&w, target.c_str()));
}

// Saving over a symbolic link writes the file it names; the link stays a link.
TEST(SafeWrite, LinkedTargetIsWrittenThroughItsLink) {
    ScratchFolder scratch;
    std::string real = scratch.path + "/real.pbf", link = scratch.path + "/link.pbf";
    WriteWholeFile(real, "old contents");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    SafeWrite w;
    ASSERT_TRUE(BeginSafeWrite(&w, link.c_str()));
    std::fputs("new", w.stream);
    ASSERT_TRUE(FinishSafeWrite(&w, true));
    EXPECT_EQ(ReadWholeFile(real), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_FALSE(Exists(w.temporary));
}

// A replaced file keeps the permissions it had (ones its owner may write:
// a file the user may not write is refused, see the CLI tests).
TEST(SafeWrite, ReplacedTargetKeepsItsPermissions) {
    ScratchFolder scratch;
    std::string target = scratch.path + "/out.fse";
    WriteWholeFile(target, "old contents");
    ASSERT_EQ(chmod(target.c_str(), 0604), 0);
    SafeWrite w;
    ASSERT_TRUE(BeginSafeWrite(&w, target.c_str()));
    std::fputs("new", w.stream);
    ASSERT_TRUE(FinishSafeWrite(&w, true));
    struct stat s;
    ASSERT_EQ(stat(target.c_str(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0604u);
    EXPECT_EQ(ReadWholeFile(target), "new");
}
