// The ATCRBS dialog: octal code and mask fields, the code mode cycle with its
// two resources, and what OK and Cancel store.
#include "dialogs/configuration.h"
#include "model/entry_table.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialog_fixture.h"

#include <cstring>

namespace {
// Plays a user's clicks and typing in the ATCRBS dialog and checks what reaches the entry
// template. Each test first registers a script for every dialog it expects to open, then calls
// ConfigureAtcrbs, which runs them and returns 1 for OK or 0 for Cancel. Fixed mode uses one
// resource and the other modes use another with a mask field, so a mode click that crosses between
// them needs a further script. Texts seen inside a script are kept in locals and compared after
// the call.
enum : int {
    Code = AtcrbsCodeEdit,
    Mask = AtcrbsMaskEdit,
    CodeMode = AtcrbsModeButton,
    Ok = AtcrbsOkButton,
    Cancel = AtcrbsCancelButton,
};
}

using AtcrbsDialog = DialogTest;

TEST_F(AtcrbsDialog, DefaultOpensWithoutMaskAndTheModeButtonAddsIt) {
    std::string code, mode1, mask, mode2;
    // Starts as true so that the check below cannot pass unless the script ran and looked for the
    // control.
    bool hasMask = true;
    TestOnDialog(AtcrbsFixedDialogId, [&](Window* d) {
        code = Text(d, Code);
        mode1 = Text(d, CodeMode);
        hasMask = TestHasControl(d, Mask);
        TestClick(d, CodeMode);
    });
    // The click moved the mode from fixed to random, which reopens the dialog from the other
    // resource.
    TestOnDialog(AtcrbsMaskDialogId, [&](Window* d) {
        mask = Text(d, Mask);
        mode2 = Text(d, CodeMode);
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureAtcrbs(Owner()), 1);
    EXPECT_EQ(code, "0000");
    EXPECT_EQ(mode1, "Fixed Code");
    EXPECT_FALSE(hasMask);
    EXPECT_EQ(mask, "7777");
    EXPECT_EQ(mode2, "Random Code");
    EXPECT_EQ(Korvane.EntryTemplate.atcrbsMode, Random);
}

TEST_F(AtcrbsDialog, CodeIsCutToTwelveBits) {
    TestOnDialog(AtcrbsFixedDialogId, [&](Window* d) {
        // Octal 17777 is 8191; its low twelve bits are octal 7777, which is 4095.
        ReplaceText(d, Code, "17777");
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureAtcrbs(Owner()), 1);
    EXPECT_EQ(Korvane.EntryTemplate.atcrbsCode, 4095);
}

TEST_F(AtcrbsDialog, NonOctalDigitsAreTakenBack) {
    std::string afterNine, afterMixed;
    TestOnDialog(AtcrbsFixedDialogId, [&](Window* d) {
        // Typed behind the existing "0000" without selecting it, so a refused digit must leave
        // those four characters alone.
        TypeInto(d, Code, "9");
        afterNine = Text(d, Code);
        // The 8 and the 9 are dropped and the rest stays: "12", octal for 10.
        ReplaceText(d, Code, "1829");
        afterMixed = Text(d, Code);
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureAtcrbs(Owner()), 1);
    EXPECT_EQ(afterNine, "0000");
    EXPECT_EQ(afterMixed, "12");
    EXPECT_EQ(Korvane.EntryTemplate.atcrbsCode, 012);
}

TEST_F(AtcrbsDialog, EmptyCodeKeepsTheStoredOne) {
    Korvane.EntryTemplate.atcrbsCode = 0123;
    TestOnDialog(AtcrbsFixedDialogId, [&](Window* d) {
        // Deleted with a key press, since ReplaceText with an empty string would type nothing over
        // the selection.
        TestClick(d, Code);
        TestSelectAll(d, Code);
        TestPressKey(d, VK_BACK);
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureAtcrbs(Owner()), 1);
    EXPECT_EQ(Korvane.EntryTemplate.atcrbsCode, 0123);
}

TEST_F(AtcrbsDialog, LeavingTheCodeShowsItAsFourOctalDigits) {
    std::string code;
    Korvane.EntryTemplate.atcrbsMode = Increment;
    TestOnDialog(AtcrbsMaskDialogId, [&](Window* d) {
        ReplaceText(d, Code, "7");
        // Moving to the mask makes the code field lose the focus, and that is when "7" is
        // rewritten as "0007".
        TestClick(d, Mask);
        code = Text(d, Code);
        ReplaceText(d, Mask, "70");
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureAtcrbs(Owner()), 1);
    EXPECT_EQ(code, "0007");
    EXPECT_EQ(Korvane.EntryTemplate.atcrbsCode, 7);
    EXPECT_EQ(Korvane.EntryTemplate.atcrbsMask, 070);
    EXPECT_EQ(Korvane.EntryTemplate.atcrbsMode, Increment);
}

TEST_F(AtcrbsDialog, CodeCommittedByTheModeButtonIsStoredInTwelveBits) {
    Korvane.EntryTemplate.atcrbsMode = Random;
    TestOnDialog(AtcrbsMaskDialogId, [&](Window* d) {
        // The mask is filled in first so that the code is the field being edited when the button
        // is clicked.
        ReplaceText(d, Mask, "177");
        ReplaceText(d, Code, "17777"); // still as typed when the button reads it
        // Random and increment share a resource, so one script covers both clicks.
        TestClick(d, CodeMode);        // Random to Increment: no reopen
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureAtcrbs(Owner()), 1);
    EXPECT_EQ(Korvane.EntryTemplate.atcrbsCode, 4095);
    EXPECT_EQ(Korvane.EntryTemplate.atcrbsMask, 0177);
    EXPECT_EQ(Korvane.EntryTemplate.atcrbsMode, Increment);
}

TEST_F(AtcrbsDialog, FullCycleAndCancelLeaveTheEntryAsItWas) {
    Entry before = Korvane.EntryTemplate;
    std::string names[3];
    TestOnDialog(AtcrbsFixedDialogId, [&](Window* d) {
        ReplaceText(d, Code, "1234");
        TestClick(d, CodeMode);
    });
    // Three clicks go from random through increment and decrement to fixed; the last one leaves
    // this resource.
    TestOnDialog(AtcrbsMaskDialogId, [&](Window* d) {
        ReplaceText(d, Mask, "7");
        TestClick(d, CodeMode);
        names[0] = Text(d, CodeMode);
        TestClick(d, CodeMode);
        names[1] = Text(d, CodeMode);
        TestClick(d, CodeMode);
    });
    // A second script for the same dialog id, used by its second opening.
    TestOnDialog(AtcrbsFixedDialogId, [&](Window* d) {
        names[2] = Text(d, CodeMode);
        TestClick(d, Cancel);
    });
    EXPECT_EQ(ConfigureAtcrbs(Owner()), 0);
    EXPECT_EQ(names[0], "Increment Code");
    EXPECT_EQ(names[1], "Decrement Code");
    EXPECT_EQ(names[2], "Fixed Code");
    // Compares the whole entry, so a change to a field other than code, mask or mode is caught as
    // well.
    EXPECT_EQ(std::memcmp(&before, &Korvane.EntryTemplate, sizeof(Entry)), 0);
}
