// Which names stand for the binary entry file and which for a playback file.
#include "files/entry_file_kind.h"
#include "resources/file_name.h"

#include <gtest/gtest.h>

TEST(EntryFileKind, ExtensionAfterTheLastDotInAnyCase) {
    struct Case {
        const char* name;
        bool binary;
    } cases[] = {
        {"run.fse", true},      {"RUN.FSE", true},   {"/data/run.FsE", true}, {"run.pbf.fse", true},
        {"run.fse.pbf", false}, {"run.fsex", false}, {"run.fs", false},       {"run.txt", false},
        {"run", false},         {"run.", false},     {".fse", false},         {"dir/.fse", true},
        {"/a.fse/run", false},  {"fse", true}, // no dot: the whole name is compared
        {"FSE", true},          {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsBinaryEntryName(c.name), c.binary) << '"' << c.name << '"';
}

// The rule the file dialogs, the file commands and the kinds above share.
TEST(EntryFileKind, FileNameAndExtensionStartWhereTheDialogsReportThem) {
    struct Case {
        const char* path;
        int fileName, extension;
    } cases[] = {
        {"/data/runs/run1.pbf", 11, 16},
        {"run.FSE", 0, 4},
        {"/data/v1.2/run", 11, 0},
        {"/a/run.", 3, 7},
        {".fse", 0, 0},
        {"dir/.fse", 4, 5},
        {"/a.fse/run", 7, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        FileNameStart start = LocateFileName(c.path);
        EXPECT_EQ(start.fileName, c.fileName) << '"' << c.path << '"';
        EXPECT_EQ(start.extension, c.extension) << '"' << c.path << '"';
    }
}
