// The file dialogs in test mode: what they were given, and the record
// filled from the chosen name; and as they show themselves: wide enough for
// their columns, their own message boxes showing a long name whole.
#include "test_windows.h"
#include "tests/support/scratch_files.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Checks GetOpenFileName and GetSaveFileName in two ways. The first tests queue an answer or a
// cancel, make the call, then compare the filled record and what TestLastFileDialog saw of the
// request. The later ones let the dialog show itself in a scratch folder, drive it by a script
// given to TestOnRealFileDialog, and leave it with Esc, so those calls return false. Request
// supplies the record and its buffers to both kinds.
const char OpenFilters[] = "All Playback, FSE\0*.pbf;*.fse\0All\0*.*\0";
// Names and patterns alternate, each ended by a null. The null the compiler adds to the literal
// makes the empty string that ends the list.
const char SaveFilters[] = "Playback\0*.pbf\0Binary\0*.fse\0";

// The record points into this object's own arrays and at the caller's filter string, so use it in
// place and keep both alive during the call; a copy's record would still point at the first
// object's arrays.
struct Request {
    char file[1000] = "";
    char title[1000] = "";
    OpenFileName record{};
    // nMaxFile is only the size reported to the dialog. A test can claim a short buffer, such as
    // 10, while the array keeps its 1000 bytes.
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
    // "/data/runs/" is 11 characters long, so the name starts at index 11. "run1." takes five
    // more, which puts the first character after the dot at 16.
    EXPECT_EQ(r.record.nFileOffset, 11);
    EXPECT_EQ(r.record.nFileExtension, 16);
    EXPECT_EQ(r.record.nFilterIndex, 1);

    TestFileDialogSeen seen = TestLastFileDialog();
    EXPECT_FALSE(seen.save);
    EXPECT_EQ(seen.initialDir, "/data/runs");
    // The two flags passed in, 0x800 and 0x1000, together.
    EXPECT_EQ(seen.flags, 0x1800u);
    EXPECT_EQ(seen.filters,
              (std::vector<std::string>{"All Playback, FSE", "*.pbf;*.fse", "All", "*.*"}));
}

TEST_F(FileDialogs, ExtensionIsZeroWhenTheNameHasNoDot) {
    // A dot in a folder name does not count, so "/data/v1.2/run" has extension 0. Of several dots
    // in the name the last one counts: in "/a/b.c.pbf" it is at 6, giving 7. A trailing dot gives
    // the index of the closing null, 7 for "/a/run.".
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
    // The file buffer works both ways: the name in it before the call is the proposal, and the
    // chosen name replaces it.
    std::strcpy(r.file, "/data/runs/run1");
    r.record.nFilterIndex = 2;
    // The 1 is the filter chosen in the dialog; it overwrites the 2 set above.
    TestAnswerFileDialog("/data/runs/out", 1);
    ASSERT_TRUE(GetSaveFileName(&r.record));
    EXPECT_EQ(r.record.nFilterIndex, 1);
    // The chosen filter's ".pbf" is not added to a name without a dot.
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
    // A cancel and a name that is too long are ordinary outcomes and record no failure.
    EXPECT_TRUE(TestTakeFailures().empty());
    // Both answers are used up. A dialog without one returns false and records a failure, which
    // has to be taken here because TearDown expects none left.
    EXPECT_FALSE(GetOpenFileName(&r.record));
    EXPECT_EQ(TestTakeFailures().size(), 1u);
}

// --- the file dialogs as they show themselves -----------------------------------

// A folder of its own for a file dialog that shows itself.
struct Folder {
    std::string path;
    Folder() {
        char name[] = "/tmp/korvane-dialog-XXXXXX";
        // mkdtemp writes the unique name into the array itself, so it cannot be a literal. When it
        // fails the path stays empty, which the tests assert against before using the folder.
        path = mkdtemp(name) ? name : "";
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

TEST_F(FileDialogs, OpenWideEnoughForTheirListsColumns) {
    Folder folder;
    ASSERT_FALSE(folder.path.empty());
    for (bool save : {false, true}) {
        Request r(save ? SaveFilters : OpenFilters, save ? 0x2A0802 : 0x1800);
        // Points into folder.path, which must stay unchanged until the dialog has returned.
        r.record.lpstrInitialDir = folder.path.c_str();
        TestFileDialogView view{};
        // The long name gives the list a wide column to fit. The temporary stream closes at the
        // end of the statement, so the file is complete before the dialog lists it. On the second
        // pass it is simply rewritten, and the existing "runs" folder is accepted.
        std::ofstream(folder.path + "/a-scenario-with-a-long-name.pbf") << "0 0 9ec0 0 28\n";
        std::filesystem::create_directory(folder.path + "/runs");
        TestOnRealFileDialog([&] {
            view = TestRealFileDialogView();
            TestSaveFileDialogPng(PicturePath("file-dialog.png"));
            TestFileDialogKey(VK_ESCAPE);
        });
        EXPECT_FALSE(save ? GetSaveFileName(&r.record) : GetOpenFileName(&r.record));
        // view starts zeroed, so this also fails if the script never ran.
        EXPECT_GT(view.columnsWidth, 0) << save;
        EXPECT_GE(view.listWidth, view.columnsWidth) << save;
        EXPECT_EQ(view.narrowColumns, 0) << save;
        EXPECT_LE(view.frame.x + view.frame.width, view.screen.x + view.screen.width) << save;
    }
}

struct BoxCase {
    const char* name;
    bool save;
    std::string file; // the name given, in the dialog's folder
    std::string says; // what the dialog's box says, after the name
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BoxCase; without it a failure would print the raw bytes of the parameter.
void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

// The long names are 246 letters plus ".pbf", 250 characters, just under the 255 bytes that Linux
// file systems commonly allow for one name.
const BoxCase BoxCases[] = {
    {"NotFound", false, "missing.pbf",
     "\nFile not found.\nPlease verify the correct file name was given."},
    {"LongNameNotFound", false, std::string(246, 'n') + ".pbf",
     "\nFile not found.\nPlease verify the correct file name was given."},
    {"LongNameToReplace", true, std::string(246, 'r') + ".pbf",
     " already exists.\nDo you want to replace it?"},
};

class FileDialogBox : public FileDialogs, public ::testing::WithParamInterface<BoxCase> {};

// The file dialog's own box shows the whole name and its words: as wide as
// its text needs within the screen, a name wider than that broken into lines.
TEST_P(FileDialogBox, ShowsItsTextWhole) {
    const BoxCase& c = GetParam();
    Folder folder;
    ASSERT_FALSE(folder.path.empty());
    std::string path = folder.path + "/" + c.file;
    // The question about replacing needs an existing file, while the "not found" cases need the
    // file to be absent.
    if (c.save)
        std::ofstream(path) << "0 0 9ec0 0 28\n";
    Request r(c.save ? SaveFilters : OpenFilters, c.save ? 0x2A0802 : 0x1800);
    r.record.lpstrInitialDir = folder.path.c_str();
    if (c.save)
        std::strcpy(r.file, path.c_str());
    TestFileDialogBox box{};
    TestOnRealFileDialog([&] {
        // The box's OK, or No to the question: the dialog stays, and Esc leaves it.
        TestOnFileDialogBox(c.save ? VK_ESCAPE : VK_RETURN, &box,
                            PicturePath(std::string("file-dialog-box-") + c.name + ".png"));
        // The box's answer is set up before this line because Enter is what brings the box up.
        // When saving, the name is already proposed through r.file, so nothing is typed.
        TestFileDialogEnter(c.save ? "" : c.file);
        TestFileDialogKey(VK_ESCAPE);
    });
    EXPECT_FALSE(c.save ? GetSaveFileName(&r.record) : GetOpenFileName(&r.record));
    // The box names the file without its folder, even where the full path was proposed.
    EXPECT_EQ(box.text, c.file + c.says);
    EXPECT_TRUE(box.view.wholeText);
    EXPECT_LE(box.view.textWidth, box.view.shown.width);
    EXPECT_LE(box.view.textHeight, box.view.shown.height);
    EXPECT_GE(box.frame.x, box.screen.x);
    EXPECT_LE(box.frame.x + box.frame.width, box.screen.x + box.screen.width);
    EXPECT_LE(box.frame.y + box.frame.height, box.screen.y + box.screen.height);
}

INSTANTIATE_TEST_SUITE_P(Platform, FileDialogBox, ::testing::ValuesIn(BoxCases),
                         [](const ::testing::TestParamInfo<BoxCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique. The same name also goes into the
                             // picture's file name.
                             return std::string(info.param.name);
                         });

} // namespace
