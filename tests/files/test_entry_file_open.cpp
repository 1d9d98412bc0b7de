// The shared open path of File > Open and the CLI: a folder is no file to
// open, whichever kind its name stands for, and the list stays as it was.
#include "file_fixture.h"
#include "files/entry_file_open.h"

#include <sys/stat.h>

TEST(EntryFileOpen, AFolderIsRefusedAndTheListKept) {
    ScratchFolder scratch;
    struct Case {
        std::string name;
        EntryFileKind kind;
    } cases[] = {{"/folder.pbf", PlaybackFile}, {"/folder.fse", BinaryEntryFile}};
    for (const Case& c : cases) {
        std::string folder = scratch.path + c.name;
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        StartAfresh();
        ReadPlaybackText("0 0 8000 0 28\r\n1 7d0 8000 0 28");
        ASSERT_EQ(Korvane.EntryCount, 2);
        ClearFrontEndRecords();
        EXPECT_EQ(ReadEntryFileAt(nullptr, folder.c_str(), c.kind, true), NotOpened) << c.name;
        EXPECT_EQ(Korvane.EntryCount, 2) << c.name;
        EXPECT_EQ(ShownMessages, std::vector<std::string>{"Unable to open file: \n " + folder});
    }
}
