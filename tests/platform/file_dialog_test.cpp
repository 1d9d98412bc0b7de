// The file dialogs in test mode: what they were given, and the record
// filled from the chosen name.
#include "test_windows.h"

#include <cstring>

namespace {

const char OpenFilters[] = "All Playback, FSE\0*.pbf;*.fse\0All\0*.*\0";
const char SaveFilters[] = "Playback\0*.pbf\0Binary\0*.fse\0";

struct Request {
    char file[1000] = "";
    char title[1000] = "";
    OpenFileName record{};
    explicit Request(const char* filters, unsigned flags, int nMaxFile = 1000) {
        record.lStructSize = 76;
        record.lpstrFilter = filters;
        record.nFilterIndex = 1;
        record.lpstrFile = file;
        record.nMaxFile = nMaxFile;
        record.lpstrFileTitle = title;
        record.nMaxFileTitle = sizeof title;
        record.lpstrInitialDir = "/data/runs";
        record.Flags = flags;
    }
};

class FileDialogs : public PlatformTest {};

TEST_F(FileDialogs, OpenFillsPathTitleAndOffsets) {
    Request r(OpenFilters, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    TestAnswerFileDialog("/data/runs/run1.pbf");
    ASSERT_TRUE(GetOpenFileName(&r.record));
    EXPECT_STREQ(r.file, "/data/runs/run1.pbf");
    EXPECT_STREQ(r.title, "run1.pbf");
    EXPECT_EQ(r.record.nFileOffset, 11);
    EXPECT_EQ(r.record.nFileExtension, 16);
    EXPECT_EQ(r.record.nFilterIndex, 1);

    TestFileDialogSeen seen = TestLastFileDialog();
    EXPECT_FALSE(seen.save);
    EXPECT_EQ(seen.initialDir, "/data/runs");
    EXPECT_EQ(seen.flags, 0x1800u);
    EXPECT_EQ(seen.filters,
              (std::vector<std::string>{"All Playback, FSE", "*.pbf;*.fse", "All", "*.*"}));
}

TEST_F(FileDialogs, ExtensionIsZeroWhenTheNameHasNoDot) {
    struct Case {
        const char* path;
        int offset, extension;
    } cases[] = {
        {"/data/v1.2/run", 11, 0}, {"run.FSE", 0, 4}, {"/a/b.c.pbf", 3, 7}, {"/a/run.", 3, 7}};
    for (const Case& c : cases) {
        Request r(OpenFilters, 0);
        TestAnswerFileDialog(c.path);
        ASSERT_TRUE(GetOpenFileName(&r.record)) << c.path;
        EXPECT_EQ(r.record.nFileOffset, c.offset) << c.path;
        EXPECT_EQ(r.record.nFileExtension, c.extension) << c.path;
    }
}

TEST_F(FileDialogs, SaveReportsTheChosenFilterAndSeesTheProposedName) {
    Request r(SaveFilters, 0x2A0802);
    std::strcpy(r.file, "/data/runs/run1");
    r.record.nFilterIndex = 2;
    TestAnswerFileDialog("/data/runs/out", 1);
    ASSERT_TRUE(GetSaveFileName(&r.record));
    EXPECT_EQ(r.record.nFilterIndex, 1);
    EXPECT_EQ(r.record.nFileExtension, 0);
    TestFileDialogSeen seen = TestLastFileDialog();
    EXPECT_TRUE(seen.save);
    EXPECT_EQ(seen.proposedName, "/data/runs/run1");
    EXPECT_EQ(seen.nFilterIndex, 2);

    TestAnswerFileDialog("/data/runs/out.fse"); // 0 keeps the index
    ASSERT_TRUE(GetSaveFileName(&r.record));
    EXPECT_EQ(r.record.nFilterIndex, 1);
}

TEST_F(FileDialogs, CancelTooLongAndUnansweredReturnFalse) {
    Request r(OpenFilters, 0, 10);
    TestCancelFileDialog();
    EXPECT_FALSE(GetOpenFileName(&r.record));
    TestAnswerFileDialog("/data/runs/run1.pbf"); // 19 characters do not fit in 10
    EXPECT_FALSE(GetOpenFileName(&r.record));
    EXPECT_TRUE(TestTakeFailures().empty());
    EXPECT_FALSE(GetOpenFileName(&r.record));
    EXPECT_EQ(TestTakeFailures().size(), 1u);
}

} // namespace
