// File > Open and File > Save through the real dialogs: the questions before
// replacing the list, the choice of format by extension, the proposed name
// and filter, and every refusal and failure with its message.
#include "tests/gui/app_fixture.h"

#include "app/list_view.h"
#include "model/entry_table.h"
#include "model/session.h"
#include "resources/resource_ids.h"
#include "tests/support/fault_folders.h"
#include "tests/support/scratch_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// A file that can't be opened reads as an empty string, so a missing file shows up as a failed
// size or content check in the caller.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The exact size counts as well as the header. At the 304 bytes a record takes in the script test,
// two entries must make 4 + 2 * 304 = 612 bytes.
bool IsBinaryEntryFile(const std::string& path, int entries) {
    std::string bytes = Contents(path);
    // The length 4 is passed on purpose: the header ends in a zero byte, and a string built from
    // the literal alone would stop after three bytes.
    return bytes.size() == 4u + static_cast<size_t>(entries) * EntrySize &&
           bytes.compare(0, 4, std::string("\xDE\xB0\x01\x00", 4)) == 0;
}

class FileCommandsTest : public AppTest {
  protected:
    // The file dialog's answer goes in before the command that brings the dialog up. When the list
    // isn't empty, the test must first queue its answers to the replace and save questions too.
    void Open(const std::string& path) {
        TestAnswerFileDialog(path);
        TestChooseMenu(TestMainWindow(), CmdOpen);
        TestProcessEvents();
    }
    // The filter index matters for a name without an extension: 1 then adds ".pbf" and 2 adds
    // ".fse".
    void Save(const std::string& path, int nFilterIndex = 0) {
        TestAnswerFileDialog(path, nFilterIndex);
        TestChooseMenu(TestMainWindow(), CmdSave);
        TestProcessEvents();
    }
    // The button is captured by value because the lambda runs when the dialog comes up, after this
    // function has returned. Several answers for one dialog are used up one per showing.
    static void Answer(int resourceId, int button) {
        TestOnDialog(resourceId, [button](Window* d) { TestClick(d, button); });
    }
    // Makes the list count as modified the way a user does: select and delete.
    void DeleteFirstEntry() {
        // The first entry's slot starts at y = 100, so 105 lies inside it. The click has to come
        // first, as the Delete key acts on the selected record.
        TestClickClient(TestMainWindow(), 20, 105);
        TestPressKey(TestMainWindow(), VK_DELETE);
        // A failed ASSERT here returns from this helper only; the calling test carries on.
        ASSERT_NE(Korvane.ModifiedFlag, 0);
    }
    std::string Other(int n) {
        std::string path = PathIn("other.fse");
        WriteEntryFile(path, Spaced(n));
        return path;
    }
};

TEST_F(FileCommandsTest, OpenOnAnEmptyListAsksNothing) {
    Start();
    std::string path = Other(5);
    Open(path);
    EXPECT_EQ(Korvane.EntryCount, 5);
    EXPECT_EQ(Korvane.ModifiedFlag, 0);
    TestFileDialogSeen seen = TestLastFileDialog();
    EXPECT_FALSE(seen.save);
    EXPECT_EQ(seen.filters,
              (std::vector<std::string>{"All Playback, FSE", "*.pbf;*.fse", "All", "*.*"}));
    EXPECT_EQ(seen.nFilterIndex, 1);
    EXPECT_EQ(seen.flags, 0x1800u);
    EXPECT_EQ(seen.proposedName, "");
    EXPECT_EQ(seen.initialDir, "");
    // The scroll maximum is the last index, 5 - 1 = 4, not the count.
    EXPECT_EQ(TestScrollBarState(TestMainWindow()).max, 4);
}

TEST_F(FileCommandsTest, ReplaceWithoutChangesAsksNoSaveQuestion) {
    StartWithEntries(Spaced(3));
    TestClickClient(TestMainWindow(), 20, 105); // a selection is dropped by Replace
    Answer(ReplaceAppendDialogId, ReplaceButton);
    Open(Other(5));
    EXPECT_EQ(Korvane.EntryCount, 5);
    EXPECT_EQ(Korvane.SelectedRecord, 0);
    // With no record selected, edits go to the template again.
    EXPECT_EQ(Korvane.EditTarget, &Korvane.EntryTemplate);
    EXPECT_EQ(Korvane.ModifiedFlag, 0);
    EXPECT_EQ(TestLastFileDialog().initialDir, folder); // the folder of the last file
}

// The queued answers are used up in this order: Replace, then Yes with a cancelled save dialog
// twice, then Cancel. Each cancelled save brings the question back instead of going on to the
// open.
TEST_F(FileCommandsTest, SaveQuestionRepeatsWhileYesSavesNothingAndCancelAbandonsTheOpen) {
    StartWithEntries(Spaced(3));
    DeleteFirstEntry();
    Answer(ReplaceAppendDialogId, ReplaceButton);
    Answer(SaveChangesDialogId, SaveYesButton);
    TestCancelFileDialog();
    Answer(SaveChangesDialogId, SaveYesButton);
    TestCancelFileDialog();
    Answer(SaveChangesDialogId, SaveCancelButton);
    // The menu is chosen directly, because Open() would queue a file dialog answer that nothing
    // takes up.
    TestChooseMenu(TestMainWindow(), CmdOpen); // no open dialog follows
    EXPECT_EQ(Korvane.EntryCount, 2);
    EXPECT_EQ(Korvane.ModifiedFlag, 2);
}

TEST_F(FileCommandsTest, SaveQuestionYesThenOpenReplaces) {
    StartWithEntries(Spaced(3));
    DeleteFirstEntry();
    Answer(ReplaceAppendDialogId, ReplaceButton);
    Answer(SaveChangesDialogId, SaveYesButton);
    // Two file dialogs come up in turn: this answer goes to the save dialog, and the one that
    // Open() queues after it goes to the open dialog.
    TestAnswerFileDialog(PathIn("kept.fse"));
    Open(Other(6));
    // Two entries are what the delete left of three, so the old list was written before the new
    // one replaced it.
    EXPECT_TRUE(IsBinaryEntryFile(PathIn("kept.fse"), 2));
    EXPECT_EQ(Korvane.EntryCount, 6);
    EXPECT_FALSE(TestLastFileDialog().save); // the open dialog had its own settings
    EXPECT_EQ(TestLastFileDialog().flags, 0x1800u);
}

TEST_F(FileCommandsTest, CancelAtReplaceOrAppendOpensNothing) {
    StartWithEntries(Spaced(3));
    Answer(ReplaceAppendDialogId, ReplaceAppendCancelButton);
    TestChooseMenu(TestMainWindow(), CmdOpen);
    EXPECT_EQ(Korvane.EntryCount, 3);
}

TEST_F(FileCommandsTest, AppendStartsOneSpacingAfterTheLastEntry) {
    StartWithEntries({MakeEntry(Atcrbs, 0.0), MakeEntry(Atcrbs, 1000.0)});
    std::string path = PathIn("append.fse");
    WriteEntryFile(path, {MakeEntry(Pulse, 0.0), MakeEntry(Pulse, 200.0)});
    Answer(ReplaceAppendDialogId, AppendButton);
    Open(path);
    ASSERT_EQ(Korvane.EntryCount, 4);
    // The last entry is at 1000 and the template's spacing is 500, which gives 1500. The file's
    // own gap of 200 is kept, so its second entry lands at 1700.
    EXPECT_EQ(Korvane.EntryTable[2]->startTime, 1500.0);
    EXPECT_EQ(Korvane.EntryTable[3]->startTime, 1700.0);
    EXPECT_EQ(Korvane.EntryTable[3]->type, Pulse);
    EXPECT_EQ(Korvane.ModifiedFlag, 1);
}

TEST_F(FileCommandsTest, AppendAfterTheSelectedRecordsSpacing) {
    Entry first = MakeEntry(Atcrbs, 0.0);
    first.spacing.value = 200.0; // the selected record's spacing, not the template's 500
    StartWithEntries({first, MakeEntry(Atcrbs, 1000.0)});
    TestClickClient(TestMainWindow(), 20, 105);
    ASSERT_EQ(Korvane.SelectedRecord, 1);
    std::string path = PathIn("append.fse");
    WriteEntryFile(path, {MakeEntry(Pulse, 0.0)});
    Answer(ReplaceAppendDialogId, AppendButton);
    Open(path);
    ASSERT_EQ(Korvane.EntryCount, 3);
    // The selected record gives the spacing, but the count still starts from the last entry: 1000
    // + 200 = 1200. The template's spacing would have given 1500.
    EXPECT_EQ(Korvane.EntryTable[2]->startTime, 1200.0);
    EXPECT_EQ(Korvane.SelectedRecord, 1); // the selection stays on its entry
    EXPECT_EQ(Korvane.ModifiedFlag, 1);
}

TEST_F(FileCommandsTest, ExtensionDecidesTheFormatOnOpen) {
    StartWithEntries(Spaced(3));
    Save(PathIn("run.pbf"));
    ASSERT_TRUE(std::filesystem::exists(PathIn("run.pbf")));
    // The copies hold the same bytes as run.pbf, so only the name can make a difference: an
    // unknown extension or none is read as playback.
    std::filesystem::copy_file(PathIn("run.pbf"), PathIn("run.txt"));
    std::filesystem::copy_file(PathIn("run.pbf"), PathIn("run"));
    // The upper-case name must still be read as binary. Its count of 7 differs from the others, so
    // the 3 expected after it shows that run.pbf was really loaded.
    WriteEntryFile(PathIn("RUN.FSE"), Spaced(7));
    const struct {
        const char* name;
        int entries;
    } cases[] = {{"run.txt", 3}, {"run", 3}, {"RUN.FSE", 7}, {"run.pbf", 3}};
    for (const auto& c : cases) {
        Answer(ReplaceAppendDialogId, ReplaceButton);
        Open(PathIn(c.name));
        EXPECT_EQ(Korvane.EntryCount, c.entries) << c.name;
        EXPECT_EQ(Korvane.EntryTable[0]->type, Atcrbs) << c.name;
    }
}

TEST_F(FileCommandsTest, QuotedPlaybackFileOnTheCommandLine) {
    StartWithEntries(Spaced(4));
    Save(PathIn("run1.pbf"));
    // The program runs twice in this test. The first window is destroyed, its pending events are
    // handled and the quit state is reset before the second Start().
    DestroyWindow(TestMainWindow());
    TestProcessEvents();
    TestResetQuit();
    // The quotes are part of the command line and have to be stripped before the file is opened.
    Start("\"" + PathIn("run1.pbf") + "\"");
    EXPECT_EQ(Korvane.EntryCount, 4);
    EXPECT_EQ(Korvane.ModifiedFlag, 0);
}

TEST_F(FileCommandsTest, SaveProposesTheLastNameWithoutExtensionAndItsKind) {
    std::string fse = PathIn("run.fse");
    WriteEntryFile(fse, Spaced(2));
    Start(fse);
    // A cancelled dialog is still recorded, so its settings can be checked without saving
    // anything.
    TestCancelFileDialog();
    TestChooseMenu(TestMainWindow(), CmdSave);
    TestFileDialogSeen seen = TestLastFileDialog();
    EXPECT_TRUE(seen.save);
    EXPECT_EQ(seen.proposedName, PathIn("run"));
    EXPECT_EQ(seen.initialDir, folder);
    // The index counts from 1, so 2 is the "Binary" pair, matching the .fse file loaded last. Once
    // a .pbf file has been opened, the same check expects 1.
    EXPECT_EQ(seen.nFilterIndex, 2);
    EXPECT_EQ(seen.filters, (std::vector<std::string>{"Playback", "*.pbf", "Binary", "*.fse"}));
    EXPECT_EQ(seen.flags, 0x2A0802u);
    Save(PathIn("run.pbf"));
    Answer(ReplaceAppendDialogId, ReplaceButton);
    Open(PathIn("run.pbf"));
    TestCancelFileDialog();
    TestChooseMenu(TestMainWindow(), CmdSave);
    EXPECT_EQ(TestLastFileDialog().nFilterIndex, 1);
    EXPECT_EQ(TestLastFileDialog().proposedName, PathIn("run"));
}

TEST_F(FileCommandsTest, SaveFormatByExtensionOrFilter) {
    StartWithEntries(Spaced(3));
    DeleteFirstEntry();
    Save(PathIn("out.FSE"));
    EXPECT_TRUE(IsBinaryEntryFile(PathIn("out.FSE"), 2));
    EXPECT_EQ(Korvane.ModifiedFlag, 0);
    Save(PathIn("out.txt"));
    std::string text = Contents(PathIn("out.txt"));
    EXPECT_FALSE(text.empty());
    // The binary header begins with this byte, so its absence shows that the .txt name did not get
    // the binary format.
    EXPECT_NE(text[0], '\xDE');
    Save(PathIn("plain"), 1);
    EXPECT_EQ(Contents(PathIn("plain.pbf")), text);
    Save(PathIn("binary"), 2);
    EXPECT_TRUE(IsBinaryEntryFile(PathIn("binary.fse"), 2));
    std::vector<std::string> left;
    // The directory iterator gives names in no fixed order, so they are sorted before the
    // comparison. list.fse is the file that the list was started from.
    for (const auto& f : std::filesystem::directory_iterator(folder))
        left.push_back(f.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"binary.fse", "list.fse", "out.FSE", "out.txt",
                                              "plain.pbf"})); // no temporaries left behind
}

TEST_F(FileCommandsTest, PlaybackSaveRefusedWhileMoreChassisAreNeeded) {
    std::vector<Entry> entries;
    for (int i = 0; i < 12000; i++)
        entries.push_back(MakeEntry(Atcrbs, 100.0 * i));
    StartWithEntries(entries); // one chassis will do
    ASSERT_EQ(ChassisNeeded, 1);
    WriteEntryFile(PathIn("more.fse"), Spaced(1));
    Answer(ReplaceAppendDialogId, AppendButton);
    Open(PathIn("more.fse")); // 12001 entries: two chassis needed
    ASSERT_EQ(Korvane.EntryCount, 12001);
    ChassisNeeded = 1; // the figure of a paint from before the change must not count
    AnswerMessage();
    Save(PathIn("big.pbf"));
    EXPECT_EQ(messages, std::vector<std::string>{"1 Chassis Available\n2 Chassis Required"});
    EXPECT_FALSE(std::filesystem::exists(PathIn("big.pbf")));
    EXPECT_EQ(Korvane.ModifiedFlag, 1);
    // The chassis limit holds back playback files only: the same 12001 entries are saved as
    // binary, and that clears the flag.
    Save(PathIn("big.fse"));
    EXPECT_TRUE(IsBinaryEntryFile(PathIn("big.fse"), 12001));
    EXPECT_EQ(Korvane.ModifiedFlag, 0);
}

TEST_F(FileCommandsTest, FailedWriteKeepsTheTargetAndTheModifiedFlag) {
    StartWithEntries(Spaced(3));
    for (const char* name : {"taken.fse", "taken.pbf"}) {
        // The temporary is created; writing it fails past the limit.
        std::ofstream(PathIn(name), std::ios::binary) << "precious";
        // The reply to the message box has to be waiting before Save() brings the box up.
        AnswerMessage();
        {
            // Three binary entries need 4 + 3 * 304 = 916 bytes, far over 16, so the write is sure
            // to break off partway.
            FileSizeLimit limit(16);
            Save(PathIn(name));
        }
        EXPECT_EQ(messages.back(), "File Write Error") << name;
        EXPECT_EQ(Korvane.ModifiedFlag, 1) << name;
        EXPECT_EQ(ReadWholeFile(PathIn(name)), "precious") << name;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              3); // list.fse and the two targets: no temporaries
}

TEST_F(FileCommandsTest, FolderAsTargetIsNotCreated) {
    StartWithEntries(Spaced(3));
    DeleteFirstEntry();
    for (const char* name : {"folder.fse", "folder.pbf"}) {
        std::filesystem::create_directory(PathIn(name));
        // The target folder isn't empty. Finding the inner folder afterwards shows that the target
        // was neither removed nor replaced.
        std::filesystem::create_directory(PathIn(name) + "/inside");
        AnswerMessage();
        Save(PathIn(name));
        EXPECT_EQ(messages.back(), "Unable to create file: \n " + PathIn(name)) << name;
        EXPECT_EQ(Korvane.ModifiedFlag, 2) << name;
        EXPECT_TRUE(std::filesystem::is_directory(PathIn(name) + "/inside")) << name;
    }
}

TEST_F(FileCommandsTest, FileThatCannotBeCreatedLeavesTheFlag) {
    StartWithEntries(Spaced(3));
    DeleteFirstEntry();
    std::string path = PathIn("missing-folder/out.fse");
    AnswerMessage();
    Save(path);
    EXPECT_EQ(messages, std::vector<std::string>{"Unable to create file: \n " + path});
    EXPECT_EQ(Korvane.ModifiedFlag, 2);
}

TEST_F(FileCommandsTest, NameThatNoLongerFitsWithItsExtensionIsRefused) {
    StartWithEntries(Spaced(3));
    // With the slash the path is 996 characters, and ".pbf" would make it 1000. One character less
    // gives 999, which is accepted. The message tells the cases apart: the first refusal names the
    // path without the extension, the second with it.
    std::string path = folder + "/" + std::string(996 - folder.size() - 1, 'n');
    ASSERT_EQ(path.size(), 996u);
    AnswerMessage();
    Save(path, 1);
    EXPECT_EQ(messages, std::vector<std::string>{"Unable to create file: \n " + path});
    std::string fits = folder + "/" + std::string(995 - folder.size() - 1, 'n');
    AnswerMessage(); // fits the buffer with ".pbf" but not the file system's name limit
    Save(fits, 1);
    EXPECT_EQ(messages.back(), "Unable to create file: \n " + fits + ".pbf");
}

TEST_F(FileCommandsTest, EmptyListIsNotSaved) {
    Start();
    // The refusal comes before any file dialog, so only the message needs an answer.
    AnswerMessage();
    TestChooseMenu(TestMainWindow(), CmdSave);
    EXPECT_EQ(messages, std::vector<std::string>{"There is no data to save"});
}

TEST_F(FileCommandsTest, OpenFailuresLeaveTheList) {
    StartWithEntries(Spaced(3));
    std::string shortFile = PathIn("short.fse");
    // Two bytes are less than the four-byte header, which makes this a read failure and not a
    // wrong version.
    std::ofstream(shortFile, std::ios::binary) << "\xDE\xB0";
    std::string otherVersion = PathIn("other.fse");
    // This header is complete but has 2 where the accepted one has 1, so the version check is what
    // refuses it.
    std::ofstream(otherVersion, std::ios::binary) << std::string("\xDE\xB0\x02\x00", 4);
    std::string missing = PathIn("missing.pbf");
    std::string folderAsFile = PathIn("folder.pbf");
    std::filesystem::create_directory(folderAsFile);
    const std::string expected[] = {
        "Unable to read file: \n " + shortFile, "Wrong Version File: \n " + otherVersion,
        "Unable to open file: \n " + missing, "Unable to open file: \n " + folderAsFile};
    for (const std::string& path : {shortFile, otherVersion, missing, folderAsFile}) {
        Answer(ReplaceAppendDialogId, ReplaceButton);
        AnswerMessage();
        Open(path);
        // Replace was already chosen, yet the old entries must stay when the file can't be loaded.
        EXPECT_EQ(Korvane.EntryCount, 3) << path;
    }
    EXPECT_EQ(messages, std::vector<std::string>(std::begin(expected), std::end(expected)));
}

} // namespace
