// The main window as the user meets it: start-up with and without a file on
// the command line, the close question, Exit, the Delete key, the About box,
// the message dialog, and how commands mark the list modified.
#include "tests/gui/app_fixture.h"

#include "app/view_state.h"
#include "model/entry_table.h"
#include "model/session.h"
#include "resources/resource_ids.h"

#include <cstdint>
#include <filesystem>

namespace {

// Drives the main window with scripted input and checks what the user would then see. A test
// starts the program, queues answers for the dialogs it expects, in the order they will open, and
// only then sends the click, key or menu command, because a dialog may open within that very call.
// Results are read back from the window, from the global Korvane and from the quit code, which is
// still -1 while the window stays open. SelectLine needs entries that take one text line each, as
// the ones from Spaced do.
class ShellTest : public AppTest {
  protected:
    // Selects the entry drawn on text line 5 + n (an entry of one line each).
    void SelectLine(int n) { TestClickClient(TestMainWindow(), 20, 105 + 20 * n); }
};

TEST_F(ShellTest, MainWindowAtStartUp) {
    Start();
    Window* w = TestMainWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(TestWindowTitle(w), "Korvane");
    TestRect frame = TestWindowRect(w);
    EXPECT_EQ((std::vector<int>{frame.x, frame.y, frame.width, frame.height}),
              (std::vector<int>{10, 10, 950, 730}));
    TestScrollBar bar = TestScrollBarState(w);
    EXPECT_EQ((std::vector<int>{bar.min, bar.max, bar.position}), (std::vector<int>{0, 0, 0}));
    // With no entries there is nothing to scroll, yet the bar is kept on show and only disabled.
    EXPECT_FALSE(bar.enabled);
    EXPECT_TRUE(bar.visible);
    EXPECT_EQ(Korvane.EntryCount, 0);
    EXPECT_EQ(Korvane.ModifiedFlag, 0);
}

TEST_F(ShellTest, QuotedCommandLineFileIsShownAtOnceWithTheScrollBarSized) {
    StartWithEntries(Spaced(30));
    EXPECT_EQ(Paint().front().text, "Entries: 30");
    TestScrollBar bar = TestScrollBarState(TestMainWindow());
    // Positions count entries from 0, so 30 entries end at 29.
    EXPECT_EQ((std::vector<int>{bar.min, bar.max, bar.page, bar.position}),
              (std::vector<int>{0, 29, 14, 0}));
    EXPECT_TRUE(bar.enabled);
    // Loading a file is not a change: the flag must stay 0 or closing at once would ask about
    // saving.
    EXPECT_EQ(Korvane.ModifiedFlag, 0);
}

TEST_F(ShellTest, CommandLineFileThatCannotBeOpened) {
    std::string missing = PathIn("missing.fse");
    // Queued before Start because the message opens while the program is still starting.
    AnswerMessage();
    Start(missing);
    EXPECT_EQ(messages, std::vector<std::string>{"Unable to open file: \n " + missing});
    EXPECT_EQ(Korvane.EntryCount, 0);
}

TEST_F(ShellTest, CommandLinePathLongerThanThePathBufferIsRefusedWhole) {
    // The first 999 characters name a file that exists: a cut-down path must not open it.
    std::string path = folder;
    // Each pass adds 201 characters and runs only while the path is at most 777 long, so the loop
    // ends with a length from 778 to 978. Splitting the path into folders keeps each single name
    // within what common file systems accept.
    while (path.size() + 1 + 200 + 20 < 999) // leaves a file name of 20 to 220 characters
        path += "/" + std::string(200, 'd');
    std::filesystem::create_directories(path);
    // The extra 1 is for the slash, so that folder, slash and name come to exactly 999.
    path += "/" + std::string(999 - path.size() - 1, 'f');
    ASSERT_EQ(path.size(), 999u);
    WriteEntryFile(path, Spaced(3));
    // Five characters more, 1004 in all. This file does not exist, but its first 999 characters
    // name the one just written.
    std::string longer = path + "x.fse";
    AnswerMessage();
    Start("\"" + longer + "\"");
    EXPECT_EQ(messages, std::vector<std::string>{"Unable to open file: \n " + longer});
    // A count of 3 here would mean that the shortened path had been opened.
    EXPECT_EQ(Korvane.EntryCount, 0);
}

// Every way of closing the window asks the same question about unsaved changes.
struct CloseWay {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    // A plain function pointer, so a lambda in the table must capture nothing.
    void (*close)(Window* window);
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const CloseWay& way, std::ostream* out) {
    *out << way.name;
}

const CloseWay CloseWays[] = {
    {"CloseBox", TestCloseBox},
    {"AltF4", TestAltF4},
    {"FileExit", [](Window* w) { TestChooseMenu(w, CmdExit); }},
};

class CloseQuestion : public ShellTest, public ::testing::WithParamInterface<CloseWay> {
  protected:
    // Handles the pending events before returning, so that the quit code is settled when the test
    // reads it. Every question that the closing will ask must be scripted before this call.
    void Close() {
        GetParam().close(TestMainWindow());
        TestProcessEvents();
    }
};

// One Close() passes through three questions: Yes with the file dialog cancelled, Yes with a path
// in a folder that does not exist, and No. The scripts must be queued in just this order.
TEST_P(CloseQuestion, AsksAgainWhileTheSaveFailsThenNoCloses) {
    StartWithEntries(Spaced(3));
    SelectLine(0);
    TestPressKey(TestMainWindow(), VK_DELETE);
    // After a delete the flag equals the number of entries left: 2 of 3 here, and 1 and then 0
    // where a list of two is emptied.
    ASSERT_EQ(Korvane.ModifiedFlag, 2);
    TestOnDialog(SaveChangesDialogId, [](Window* d) { TestClick(d, SaveYesButton); });
    TestCancelFileDialog();
    TestOnDialog(SaveChangesDialogId, [](Window* d) { TestClick(d, SaveYesButton); });
    TestAnswerFileDialog(PathIn("no-such-folder/out.fse"));
    AnswerMessage(); // the file cannot be created
    TestOnDialog(SaveChangesDialogId, [](Window* d) { TestClick(d, SaveNoButton); });
    Close();
    // Only the file that cannot be created gives a message; cancelling the file dialog leads
    // straight back to the question.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(TestQuitCode(), 0);
}

TEST_P(CloseQuestion, CancelKeepsTheWindowAndTheData) {
    StartWithEntries(Spaced(3));
    SelectLine(0);
    TestPressKey(TestMainWindow(), VK_DELETE);
    TestOnDialog(SaveChangesDialogId, [](Window* d) { TestClick(d, SaveCancelButton); });
    Close();
    // No quit was posted, so the window is still there.
    EXPECT_EQ(TestQuitCode(), -1);
    // Cancel stops the closing but does not undo the delete.
    EXPECT_EQ(Korvane.EntryCount, 2);
    EXPECT_EQ(Korvane.ModifiedFlag, 2);
}

TEST_P(CloseQuestion, YesWithASuccessfulSaveCloses) {
    StartWithEntries(Spaced(3));
    SelectLine(0);
    TestPressKey(TestMainWindow(), VK_DELETE);
    TestOnDialog(SaveChangesDialogId, [](Window* d) { TestClick(d, SaveYesButton); });
    TestAnswerFileDialog(PathIn("saved.fse"));
    Close();
    EXPECT_EQ(TestQuitCode(), 0);
    // Four bytes plus one EntrySize for each entry left, which shows that the deleted entry was
    // not written.
    EXPECT_EQ(std::filesystem::file_size(PathIn("saved.fse")), 4u + 2u * EntrySize);
}

TEST_P(CloseQuestion, UnmodifiedListClosesWithoutAQuestion) {
    StartWithEntries(Spaced(3));
    Close(); // a question would open without a script and fail the test
    EXPECT_EQ(TestQuitCode(), 0);
}

// Runs each of the four CloseQuestion tests once for each way of closing, twelve runs in all.
INSTANTIATE_TEST_SUITE_P(Shell, CloseQuestion, ::testing::ValuesIn(CloseWays),
                         [](const ::testing::TestParamInfo<CloseWay>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ShellTest, DeleteWithNothingSelectedChangesNothing) {
    StartWithEntries(Spaced(3));
    TestPressKey(TestMainWindow(), VK_DELETE);
    EXPECT_EQ(Korvane.EntryCount, 3);
    EXPECT_EQ(Korvane.ModifiedFlag, 0);
}

TEST_F(ShellTest, DeleteLeavesNoSelectionAndDeletingEverythingCountsAsSaved) {
    StartWithEntries(Spaced(2));
    SelectLine(1);
    TestPressKey(TestMainWindow(), VK_DELETE);
    // The record number counts from 1, so 0 stands for no selection.
    EXPECT_EQ(Korvane.SelectedRecord, 0);
    // With no record selected, edits must go to the template; a target left on the deleted record
    // would change an entry that is no longer in the list.
    EXPECT_EQ(Korvane.EditTarget, &Korvane.EntryTemplate);
    EXPECT_EQ(Korvane.ModifiedFlag, 1);
    EXPECT_EQ(EntryRuns().front().text, "1");
    SelectLine(0);
    TestPressKey(TestMainWindow(), VK_DELETE);
    EXPECT_EQ(Korvane.EntryCount, 0);
    EXPECT_EQ(Korvane.ModifiedFlag, 0);
    TestScrollBar bar = TestScrollBarState(TestMainWindow());
    EXPECT_EQ(bar.max, 0);
    TestCloseBox(TestMainWindow()); // nothing to ask about
    TestProcessEvents();
    EXPECT_EQ(TestQuitCode(), 0);
}

TEST_F(ShellTest, AboutBoxFromTheMenuAndBothAltKeys) {
    Start();
    // Three scripts for three openings: the menu and Alt+? are closed with OK, Alt+/ with Esc.
    for (int i = 0; i < 2; i++)
        TestOnDialog(AboutDialogId, [](Window* d) { TestClick(d, IDOK); });
    TestOnDialog(AboutDialogId, [](Window* d) { TestPressKey(d, VK_ESCAPE); });
    TestChooseMenu(TestMainWindow(), CmdAbout);
    TestAltKey(TestMainWindow(), '?');
    TestAltKey(TestMainWindow(), '/');
    TestProcessEvents();
}

TEST_F(ShellTest, MessageDialogIgnoresEscAndClosesWithOk) {
    Start();
    bool openAfterEsc = false;
    // Scripted by hand because Esc has to be tried before the dialog is closed. The text is read
    // first, while the control still exists.
    TestOnDialog(MessageDialogId, [&](Window* d) {
        messages.push_back(TestControlText(d, MessageTextControl));
        TestPressKey(d, VK_ESCAPE);
        openAfterEsc = TestDialogIsOpen(d);
        TestPressKey(d, VK_RETURN); // the default button
    });
    // Saving an empty list is the simplest way to raise a message.
    TestChooseMenu(TestMainWindow(), CmdSave);
    EXPECT_TRUE(openAfterEsc);
    EXPECT_EQ(messages, std::vector<std::string>{"There is no data to save"});
}

TEST_F(ShellTest, CancelledTypeCommandLeavesTheTypeUnchanged) {
    Start();
    CancelDialog(AtcrbsFixedDialogId, AtcrbsCancelButton); // the start-up template's
    TestChooseMenu(TestMainWindow(), CmdAtcrbs);
    // Accepting the same command with OK sets the type further down, so this result comes from
    // Cancel and not from a command that does nothing.
    EXPECT_EQ(Korvane.EntryTemplate.type, NoType);
    TestOnDialog(AtcrbsFixedDialogId, [](Window* d) { TestClick(d, AtcrbsOkButton); });
    TestChooseMenu(TestMainWindow(), CmdAtcrbs);
    EXPECT_EQ(Korvane.EntryTemplate.type, Atcrbs);
    EXPECT_EQ(Korvane.ModifiedFlag, 0); // the template is not the list
}

TEST_F(ShellTest, ChangingASelectedRecordMarksTheListModifiedRepeatTimingNever) {
    StartWithEntries(Spaced(3));
    SelectLine(1);
    // the spacing, Fixed
    TestOnDialog(RangeFixedDialogId, [](Window* d) { TestClick(d, RangeOkButton); });
    TestChooseMenu(TestMainWindow(), CmdRepeatTiming);
    // Checked between the two commands: had the amplitude been changed first, the flag would
    // already be 1 and the spacing command would prove nothing.
    EXPECT_EQ(Korvane.ModifiedFlag, 0);
    // the amplitude, Fixed
    TestOnDialog(RangeFixedDialogId, [](Window* d) { TestClick(d, RangeOkButton); });
    TestChooseMenu(TestMainWindow(), CmdAmplitude);
    EXPECT_EQ(Korvane.ModifiedFlag, 1);
}

TEST_F(ShellTest, TypeCommandSwitchesTheSelectedRecord) {
    StartWithEntries(Spaced(3));
    SelectLine(2);
    // pulse width, Fixed
    TestOnDialog(RangeFixedDialogId, [](Window* d) { TestClick(d, RangeOkButton); });
    TestChooseMenu(TestMainWindow(), CmdPulse);
    EXPECT_EQ(Korvane.EntryTable[2]->type, Pulse);
    EXPECT_EQ(Korvane.EntryTemplate.type, NoType);
    EXPECT_EQ(Korvane.ModifiedFlag, 1);
}

// Each row: the command, its dialog and OK button, and whether a record is
// selected when it runs.
TEST_F(ShellTest, DelayAndAmplitudeMarkTheListOnlyWhenARecordIsEdited) {
    const struct {
        int command, dialog;
        bool record;
        int modified;
    } cases[] = {
        {CmdDelay, OneFieldDialogId, false, 0},
        {CmdAmplitude, RangeFixedDialogId, false, 0},
        {CmdDelay, OneFieldDialogId, true, 1},
        {CmdAmplitude, RangeFixedDialogId, true, 1},
    };
    // Each case starts the program anew, so a flag set by one case cannot reach the next.
    for (const auto& c : cases) {
        StartWithEntries(Spaced(3));
        if (c.record)
            SelectLine(1);
        // Both dialogs use the same control number for OK, so one script serves all four cases.
        TestOnDialog(c.dialog, [](Window* d) { TestClick(d, RangeOkButton); });
        TestChooseMenu(TestMainWindow(), c.command);
        EXPECT_EQ(Korvane.ModifiedFlag, c.modified)
            << c.command << (c.record ? " record" : " template");
        // Destroyed rather than closed, because closing would ask about saving in the cases that
        // modified the list. The quit code is then reset for the next start.
        DestroyWindow(TestMainWindow());
        TestProcessEvents();
        TestResetQuit();
    }
}

TEST_F(ShellTest, CreateEntriesFromASelectedRecordEndsTheSelectionAndMarksTheList) {
    StartWithEntries(Spaced(3));
    SelectLine(1);
    TestOnDialog(OneFieldDialogId, [](Window* d) {
        TestClick(d, RangeValueEdit);
        TestSelectAll(d, 1060);
        // Typing replaces the old count because the whole text was selected; otherwise the digits
        // would join those already there.
        TestType(d, "20");
        TestClick(d, RangeOkButton);
    });
    TestChooseMenu(TestMainWindow(), CmdCreateEntries);
    // The 3 loaded entries plus the 20 just created; the last scroll position is then 22.
    EXPECT_EQ(Korvane.EntryCount, 23);
    EXPECT_EQ(Korvane.SelectedRecord, 0);
    EXPECT_EQ(Korvane.EditTarget, &Korvane.EntryTemplate);
    EXPECT_EQ(Korvane.EntryTemplate.type, Atcrbs); // the batch started from the record
    EXPECT_EQ(Korvane.ModifiedFlag, 1);
    TestScrollBar bar = TestScrollBarState(TestMainWindow());
    EXPECT_EQ(bar.max, 22);
    EXPECT_TRUE(bar.enabled);
    EXPECT_EQ(Paint().front().text, "Entries: 23");
}

TEST_F(ShellTest, ThumbTrackingAndWheelStepsAreDroppedWhileACommandRuns) {
    // Far more entries than fit on a page, so the list could scroll; with a short list, a top that
    // stays at 0 would prove nothing.
    StartWithEntries(Spaced(40));
    // No real top index is -1, so a value left at -1 shows that the script did not run.
    int tops[3] = {-1, -1, -1};
    TestOnDialog(AboutDialogId, [&](Window* d) {
        Window* w = TestMainWindow();
        // If tracking were obeyed, the top would move to entry 20.
        SendMessage(w, WM_VSCROLL, MakeWParam(SB_THUMBTRACK, 20), 0);
        tops[0] = TopIndex;
        // One wheel notch towards the user. The signed step travels in the high word, hence the
        // cast to 16 bits.
        SendMessage(w, WM_MOUSEWHEEL, MakeWParam(0, static_cast<uint16_t>(-120)), 0);
        tops[1] = TopIndex;
        // The top moves from 0 to 1, which proves that messages do reach the window while the
        // dialog is open and that the first two were dropped on purpose.
        SendMessage(w, WM_VSCROLL, MakeWParam(SB_LINEDOWN, 0), 0); // not guarded
        tops[2] = TopIndex;
        TestClick(d, IDOK);
    });
    TestChooseMenu(TestMainWindow(), CmdAbout);
    EXPECT_EQ((std::vector<int>{tops[0], tops[1], tops[2]}), (std::vector<int>{0, 0, 1}));
}

TEST_F(ShellTest, CommandArrivingDuringTheStartUpOpenIsDropped) {
    std::string missing = PathIn("missing.fse");
    TestOnDialog(MessageDialogId, [](Window* d) {
        // An About box opened here would find no script and be recorded as a failure.
        SendMessage(TestMainWindow(), WM_COMMAND, CmdAbout, 0);
        TestClick(d, MessageOkButton);
    });
    // The dialog script above runs inside this call, while the file is still being opened.
    Start(missing);
    TestOnDialog(AboutDialogId, [](Window* d) { TestClick(d, IDOK); });
    TestChooseMenu(TestMainWindow(), CmdAbout); // once the open is over, commands run again
}

TEST_F(ShellTest, CommandsAreIgnoredWhileAnotherRuns) {
    Start();
    int aboutBoxes = 0;
    // One script only: a second box would find none waiting, and a second run of this one would
    // raise the count.
    TestOnDialog(AboutDialogId, [&](Window* d) {
        aboutBoxes++;
        // A second command sent while the About box runs is dropped, not nested.
        SendMessage(TestMainWindow(), WM_COMMAND, CmdAbout, 0);
        TestClick(d, IDOK);
    });
    TestChooseMenu(TestMainWindow(), CmdAbout);
    EXPECT_EQ(aboutBoxes, 1);
}

} // namespace
