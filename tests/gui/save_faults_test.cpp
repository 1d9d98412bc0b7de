// File > Save onto failing disks, through the real command: a full disk (a
// small tmpfs, and a file-size limit), a folder that refuses writes and a
// folder replaced by a file. The existing file stays byte for byte as it
// was, the message is shown and the list still counts as modified.
#include "tests/gui/app_fixture.h"

#include "model/session.h"
#include "resources/resource_ids.h"
#include "tests/support/fault_folders.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int Temporaries(const std::string& folder) {
    int n = 0;
    for (const auto& f : std::filesystem::directory_iterator(folder))
        n += f.path().extension() == ".tmp";
    return n;
}

const char* const Names[] = {"out.fse", "out.pbf"};

class SaveFaultsTest : public AppTest {
  protected:
    void Save(const std::string& path) {
        TestAnswerFileDialog(path);
        TestChooseMenu(TestMainWindow(), CmdSave);
        TestProcessEvents();
    }
    // Saves the started list to path, then marks the list as changed since.
    std::string SaveOld(const std::string& path) {
        Save(path);
        EXPECT_EQ(Korvane.ModifiedFlag, 0) << path;
        Korvane.ModifiedFlag = 1;
        return Contents(path);
    }
    // Saves the list once as each kind of file in folder: the targets and
    // what they hold.
    void SaveBothOldIn(const std::string& folder, std::string targets[2], std::string old[2]) {
        for (int i = 0; i < 2; i++) {
            targets[i] = folder + "/" + Names[i];
            old[i] = SaveOld(targets[i]);
        }
    }
    // Saves again and expects the failure to leave everything as it was.
    void ExpectFailedSave(const std::string& path, const std::string& old,
                          const std::string& message) {
        AnswerMessage();
        Save(path);
        ASSERT_FALSE(messages.empty()) << path;
        EXPECT_EQ(messages.back(), message) << path;
        EXPECT_EQ(Korvane.ModifiedFlag, 1) << path;
        EXPECT_TRUE(Contents(path) == old) << path << ": changed";
        EXPECT_EQ(Temporaries(std::filesystem::path(path).parent_path()), 0) << path;
    }
};

} // namespace

// 2000 ATCRBS replies: about 600 kB as a binary file, 25 kB as a playback
// file. Both are saved, then a filler takes the rest of the disk.
TEST_F(SaveFaultsTest, FullDiskGivesWriteErrorAndKeepsTheFile) {
    StartWithEntries(Spaced(2000));
    SmallTmpfs disk(1024);
    if (!disk.mounted)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    std::string targets[2], old[2];
    SaveBothOldIn(disk.path, targets, old);
    std::ofstream filler(disk.path + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
    for (int i = 0; i < 2; i++)
        ExpectFailedSave(targets[i], old[i], "File Write Error");
}

TEST_F(SaveFaultsTest, FileSizeLimitGivesWriteErrorAndKeepsTheFile) {
    StartWithEntries(Spaced(2000));
    for (const char* name : Names) {
        std::string target = PathIn(name);
        std::string old = SaveOld(target);
        FileSizeLimit limit(8192);
        ExpectFailedSave(target, old, "File Write Error");
    }
}

TEST_F(SaveFaultsTest, FolderThatRefusesWritesCannotBeCreatedIn) {
    StartWithEntries(Spaced(3));
    SmallTmpfs disk(64);
    if (!disk.mounted)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    std::string targets[2], old[2];
    SaveBothOldIn(disk.path, targets, old);
    ASSERT_TRUE(disk.MakeReadOnly());
    for (int i = 0; i < 2; i++)
        ExpectFailedSave(targets[i], old[i], "Unable to create file: \n " + targets[i]);
}

TEST_F(SaveFaultsTest, FolderReplacedByAFileCannotBeCreatedIn) {
    StartWithEntries(Spaced(3));
    Korvane.ModifiedFlag = 1;
    std::string plain = PathIn("plain");
    std::ofstream(plain) << "x";
    for (const char* name : Names) {
        std::string target = plain + "/" + name;
        AnswerMessage();
        Save(target);
        EXPECT_EQ(messages.back(), "Unable to create file: \n " + target);
        EXPECT_EQ(Korvane.ModifiedFlag, 1);
    }
    EXPECT_EQ(Contents(plain), "x");
}
