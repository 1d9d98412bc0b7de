// Which names stand for the binary entry file and which for a playback file.
#include "files/entry_file_kind.h"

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
