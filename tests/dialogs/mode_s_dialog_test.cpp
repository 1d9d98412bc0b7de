// The Mode S 112 and Mode S 56 dialogs driven as a user drives them: the
// resource chosen for the settings, the code mode cycle, the toggles, the
// canonical rewrite of fields on leaving them, and what OK and Cancel store.
#include "dialogs/configuration.h"
#include "model/entry_table.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialog_fixture.h"

#include <cstring>

namespace {

// Mode S 112 controls.
enum : int {
    // An enumerator needs a constant expression, so the control tables have to stay usable at
    // compile time. Naming the ids here lets the tests say Code or Mask without repeating the
    // table.
    Preamble = ModeS112Controls.preamble,
    Code = ModeS112Controls.code,
    Mask = ModeS112Controls.mask,
    CodeMode = ModeS112Controls.codeMode,
    PreambleToggle = ModeS112Controls.preambleToggle,
    ChecksumToggle = ModeS112Controls.checksumToggle,
    Ok = ModeS112Controls.ok,
    Cancel = ModeS112Controls.cancel,
};
// The two rows are arrays of control ids, reached by pointer and indexed from 0: the first field
// of the row is Dropped[0].
const int* const Dropped = ModeS112Controls.dropped;
const int* const Inverted = ModeS112Controls.inverted;

// Mode S 56 controls.
enum : int {
    // Both enums are unscoped and share one namespace, so the 56 suffix keeps these names from
    // clashing with the Mode S 112 ones.
    Preamble56 = ModeS56Controls.preamble,
    Code56 = ModeS56Controls.code,
    Mask56 = ModeS56Controls.mask,
    CodeMode56 = ModeS56Controls.codeMode,
    PreambleToggle56 = ModeS56Controls.preambleToggle,
    ChecksumToggle56 = ModeS56Controls.checksumToggle,
    Ok56 = ModeS56Controls.ok,
    Cancel56 = ModeS56Controls.cancel,
};
const int* const Inverted56 = ModeS56Controls.inverted;

// The dialog that shows the preamble field (p), the mask field (m) and the
// inverted-bit row (i).
constexpr int Dialog112(bool p, bool m, bool i) {
    // The three flags give the index into the id table, so a test states the dialog it expects by
    // what is visible: Dialog112(true, true, false) has the preamble and mask fields but no
    // inverted-bit row.
    return ModeS112DialogIds[ModeSVariant(p, m, i)];
}
constexpr int Dialog56(bool p, bool m, bool i) {
    return ModeS56DialogIds[ModeSVariant(p, m, i)];
}

// Supplies the padding of a canonical code or mask. Four bits go to a hex digit, so 112 bits take
// 28 digits and 56 bits take 14: "8D" + Zeros(26) is a full Mode S 112 code.
const std::string Zeros(int n) {
    return std::string(n, '0');
}

} // namespace

using ModeS112Dialog = DialogTest;
using ModeS56Dialog = DialogTest;

TEST_F(ModeS112Dialog, DefaultTemplateOpensWithoutMaskAndInvertedBits) {
    std::string preamble, code, codeMode, preambleButton, checksumButton;
    // Both start as true, the opposite of what is expected, so the checks below fail if the
    // handler never runs.
    bool hasMask = true, hasInverted = true;
    // The handler is handed over before the dialog is opened. It copies what it sees into locals,
    // and the expectations are checked once the configure call has returned.
    TestOnDialog(Dialog112(true, false, false), [&](Window* d) {
        preamble = Text(d, Preamble);
        code = Text(d, Code);
        codeMode = Text(d, CodeMode);
        preambleButton = Text(d, PreambleToggle);
        checksumButton = Text(d, ChecksumToggle);
        hasMask = TestHasControl(d, Mask);
        hasInverted = TestHasControl(d, Inverted[0]);
        TestClick(d, Cancel);
    });
    // The return value tells how the dialog ended: 0 after Cancel, 1 after OK. It says nothing
    // about whether a value changed.
    EXPECT_EQ(ConfigureModeS112(Owner()), 0);
    EXPECT_EQ(preamble, "F");
    EXPECT_EQ(code, "8800000000000000000000000000");
    EXPECT_EQ(codeMode, "Fixed Code");
    EXPECT_EQ(preambleButton, "Fixed Preamble");
    EXPECT_EQ(checksumButton, "Raw Cksum");
    EXPECT_FALSE(hasMask);
    EXPECT_FALSE(hasInverted);
}

// The cycle is Fixed, Random, Increment, Decrement, Fixed. The mask field belongs to the three
// modes other than Fixed, so just the first and the last step need another resource, and the two
// steps between them happen in the same window.
TEST_F(ModeS112Dialog, CodeModeReopensOnLeavingAndReturningToFixed) {
    std::string names[4], mask;
    bool stillOpen = false;
    TestOnDialog(Dialog112(true, false, false), [&](Window* d) { TestClick(d, CodeMode); });
    TestOnDialog(Dialog112(true, true, false), [&](Window* d) {
        names[0] = Text(d, CodeMode);
        mask = Text(d, Mask);
        TestClick(d, CodeMode);
        names[1] = Text(d, CodeMode);
        TestClick(d, CodeMode);
        names[2] = Text(d, CodeMode);
        // Read after two mode changes within this window, before the click that leaves it for the
        // resource without a mask.
        stillOpen = TestDialogIsOpen(d);
        TestClick(d, CodeMode);
    });
    // The handler for the reopened dialog has the same id as the first one, since the cycle is
    // back at Fixed. The two are told apart by the order in which they were handed over.
    TestOnDialog(Dialog112(true, false, false), [&](Window* d) {
        names[3] = Text(d, CodeMode);
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureModeS112(Owner()), 1);
    EXPECT_EQ(names[0], "Random Code");
    // The template's mask starts as 28 zeros, and the field shows them in full rather than staying
    // blank.
    EXPECT_EQ(mask, Zeros(28));
    EXPECT_EQ(names[1], "Increment Code");
    EXPECT_EQ(names[2], "Decrement Code");
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(names[3], "Fixed Code");
    EXPECT_EQ(Korvane.EntryTemplate.modeS112.dataMode, Fixed);
}

TEST_F(ModeS112Dialog, LeavingTheCodeFieldShowsItCanonical) {
    std::string whileTyping, afterLeaving;
    TestOnDialog(Dialog112(true, false, false), [&](Window* d) {
        // Lower case and far too short on purpose, so that both the change to capitals and the
        // padding can be seen.
        ReplaceText(d, Code, "8d");
        whileTyping = Text(d, Code);
        // Clicking any other field would do. What matters is that the focus leaves Code, which is
        // when its text is read and written back.
        TestClick(d, Dropped[0]);
        afterLeaving = Text(d, Code);
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureModeS112(Owner()), 1);
    EXPECT_EQ(whileTyping, "8d"); // the dialog's own writes start no commit while typing
    // Padding goes on the right: the typed digits stay the leading ones, and 26 zeros bring "8D"
    // to 28.
    EXPECT_EQ(afterLeaving, "8D" + Zeros(26));
    EXPECT_STREQ(Korvane.EntryTemplate.modeS112.data, ("8D" + Zeros(26)).c_str());
}

TEST_F(ModeS112Dialog, CodeFieldRemovesTypedNonHexAndCutsLongText) {
    std::string typed;
    TestOnDialog(Dialog112(true, false, false), [&](Window* d) {
        // The g is taken out as it is typed while the digits around it stay, which leaves "81".
        ReplaceText(d, Code, "8g1");
        typed = Text(d, Code);
        // TypeInto adds to the text already there instead of replacing it: 2 digits plus 32 make
        // 34.
        TypeInto(d, Code, "0123456789ABCDEF0123456789ABCDEF"); // 34 digits in all
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureModeS112(Owner()), 1);
    EXPECT_EQ(typed, "81");
    // The cut keeps the front: "81" and the first 26 of the 32 added digits make 28, and the last
    // six are lost.
    EXPECT_STREQ(Korvane.EntryTemplate.modeS112.data, "810123456789ABCDEF0123456789");
}

TEST_F(ModeS112Dialog, PastedBadCharacterGoesOneCharacterPerNotification) {
    std::string afterPaste, afterLeaving;
    TestOnDialog(Dialog112(true, false, false), [&](Window* d) {
        TestClick(d, Code);
        // With the whole text selected the paste replaces the old code, so the result depends on
        // the pasted characters alone.
        TestSelectAll(d, Code);
        TestPaste(d, "12x45");
        afterPaste = Text(d, Code);
        TestClick(d, Dropped[0]);
        afterLeaving = Text(d, Code);
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureModeS112(Owner()), 1);
    // Each change notification takes back the character left of the caret:
    // the paste's update and change take the 5 and the 4; the x left over
    // reads as a 0 when the field is read on leaving it.
    EXPECT_EQ(afterPaste, "12x");
    // The x counts as one 0 and 25 more pad the field, so the digits in front of it keep their
    // places.
    EXPECT_EQ(afterLeaving, "12" + Zeros(26));
    // The stored text is checked apart from the shown one: no character outside the capital hex
    // digits may reach the entry.
    EXPECT_EQ(
        std::string(Korvane.EntryTemplate.modeS112.data).find_first_not_of("0123456789ABCDEF"),
        std::string::npos);
    EXPECT_EQ(std::strlen(Korvane.EntryTemplate.modeS112.data), 28u);
}

TEST_F(ModeS112Dialog, DroppedBitsAreSortedWithoutRepeatsOnLeavingTheRow) {
    std::string fields[3];
    TestOnDialog(Dialog112(true, false, false), [&](Window* d) {
        // The row starts out blank, because a stored 0 means an unused place and is shown as empty
        // text. Typing into a field therefore gives just the typed number.
        TypeInto(d, Dropped[0], "5");
        TypeInto(d, Dropped[1], "5");
        // Bit numbers run up to 112 here, so 200 names no bit and is left out instead of being
        // clamped to the last one.
        TypeInto(d, Dropped[2], "200");
        // Moving to a field outside the row is what settles it. The three fields are read, put in
        // order and shown again together.
        TestClick(d, Code);
        for (int i = 0; i < 3; i++)
            fields[i] = Text(d, Dropped[i]);
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureModeS112(Owner()), 1);
    EXPECT_EQ(fields[0], "5");
    EXPECT_EQ(fields[1], "");
    EXPECT_EQ(fields[2], "");
    // The second 5 and the 200 are gone, and the places they leave are filled with 0 at the end.
    const uint8_t expected[8] = {5, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(Korvane.EntryTemplate.modeS112.droppedBits, expected, 8), 0);
}

TEST_F(ModeS112Dialog, PreambleFieldAlwaysHoldsOneDigit) {
    std::string afterTyping, afterEmptying, afterBadDigit, afterSecondDigit;
    TestOnDialog(Dialog112(true, false, false), [&](Window* d) {
        ReplaceText(d, Preamble, "3");
        afterTyping = Text(d, Preamble);
        TestSelectAll(d, Preamble);
        // Deleting the digit does not leave the field blank: the last valid value, 3, is written
        // back at once.
        TestPressKey(d, VK_BACK);
        afterEmptying = Text(d, Preamble);
        TestSelectAll(d, Preamble);
        // A letter outside the hex digits is refused in the same way, so the 3 stands once more
        // even though it was selected.
        TestType(d, "g");
        afterBadDigit = Text(d, Preamble);
        TestSelectAll(d, Preamble);
        TestType(d, "a");
        // Writing the field puts the caret before its digit: the next digit typed
        // comes first and replaces it.
        TestType(d, "7");
        afterSecondDigit = Text(d, Preamble);
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureModeS112(Owner()), 1);
    EXPECT_EQ(afterTyping, "3");
    EXPECT_EQ(afterEmptying, "3");
    EXPECT_EQ(afterBadDigit, "3");
    EXPECT_EQ(afterSecondDigit, "7");
    // The entry keeps the preamble as a number, not as text, so the digit shown is converted when
    // it is stored.
    EXPECT_EQ(Korvane.EntryTemplate.modeS112.preamble, 7);
}

TEST_F(ModeS112Dialog, PreambleOutsideFourBitsIsShownAndStoredAsF) {
    // The nearest values on either side of the four-bit range 0 to 15. Both become 15 rather than
    // the nearer limit, so -1 does not turn into 0.
    for (int stored : {16, -1}) {
        Korvane.EntryTemplate.modeS112.preamble = stored;
        std::string shown;
        TestOnDialog(Dialog112(true, false, false), [&](Window* d) {
            shown = Text(d, Preamble);
            // OK is pressed without any typing, so the correction has to come from opening and
            // closing the dialog alone.
            TestClick(d, Ok);
        });
        EXPECT_EQ(ConfigureModeS112(Owner()), 1);
        EXPECT_EQ(shown, "F") << stored;
        EXPECT_EQ(Korvane.EntryTemplate.modeS112.preamble, 15) << stored;
    }
}

TEST_F(ModeS112Dialog, HiddenInvertedBitsAreStillNormalised) {
    // One array covers four cases: wrong order, a repeated 7, a gap of 0 in the middle and 120,
    // which is beyond bit 112. What remains is 1, 3, 7 followed by zeros.
    const uint8_t messy[8] = {7, 3, 7, 0, 120, 1, 0, 0};
    const uint8_t tidy[8] = {1, 3, 7, 0, 0, 0, 0, 0};
    std::memcpy(Korvane.EntryTemplate.modeS112.invertedBits, messy, 8);
    // With the raw checksum the dialog has no inverted-bit row. The bits must therefore be tidied
    // in the settings themselves and not by way of the fields.
    TestOnDialog(Dialog112(true, false, false), [&](Window* d) { TestClick(d, Ok); });
    EXPECT_EQ(ConfigureModeS112(Owner()), 1);
    EXPECT_EQ(std::memcmp(Korvane.EntryTemplate.modeS112.invertedBits, tidy, 8), 0);
}

TEST_F(ModeS112Dialog, ShownInvertedBitsAreListedInOrder) {
    const uint8_t messy[8] = {7, 3, 7, 0, 120, 1, 0, 0};
    std::memcpy(Korvane.EntryTemplate.modeS112.invertedBits, messy, 8);
    // The calculated checksum selects the resource with the inverted-bit row, so the third flag
    // below is true.
    Korvane.EntryTemplate.modeS112.calcChecksum = 1;
    std::string fields[8];
    TestOnDialog(Dialog112(true, false, true), [&](Window* d) {
        for (int i = 0; i < 8; i++)
            fields[i] = Text(d, Inverted[i]);
        TestClick(d, Cancel);
    });
    EXPECT_EQ(ConfigureModeS112(Owner()), 0);
    // The same input as in the hidden case, now seen through the fields: the tidy order is there
    // as soon as the dialog opens, and unused places are blank, not "0".
    const char* expected[8] = {"1", "3", "7", "", "", "", "", ""};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(fields[i], expected[i]) << i;
}

TEST_F(ModeS112Dialog, TogglesChooseTheResourceAndKeepTypedText) {
    std::string code, preambleButton, checksumButton;
    bool hasPreamble = true;
    TestOnDialog(Dialog112(true, false, false), [&](Window* d) {
        ReplaceText(d, Code, "ab");
        // The toggle is pressed while "ab" is still pending. The text has to be taken over before
        // this window gives way to the next resource, or it would be lost.
        TestClick(d, PreambleToggle);
    });
    // A random preamble has no digit to enter, so the first flag turns false and the field is
    // missing from this resource.
    TestOnDialog(Dialog112(false, false, false), [&](Window* d) {
        hasPreamble = TestHasControl(d, Preamble);
        preambleButton = Text(d, PreambleToggle);
        TestClick(d, ChecksumToggle);
    });
    // The code is read two reopenings after it was typed, which shows that the pending settings
    // travel from window to window.
    TestOnDialog(Dialog112(false, false, true), [&](Window* d) {
        code = Text(d, Code);
        checksumButton = Text(d, ChecksumToggle);
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureModeS112(Owner()), 1);
    EXPECT_FALSE(hasPreamble);
    EXPECT_EQ(preambleButton, "Random Preamble");
    EXPECT_EQ(checksumButton, "Calc Cksum");
    EXPECT_EQ(code, "AB" + Zeros(26));
    EXPECT_EQ(Korvane.EntryTemplate.modeS112.randomPreamble, 1);
    EXPECT_EQ(Korvane.EntryTemplate.modeS112.calcChecksum, 1);
}

TEST_F(ModeS112Dialog, CancelAfterSeveralChangesLeavesTheEntryAsItWas) {
    // A copy of the whole entry, so that the comparison at the end also covers members that this
    // dialog has no field for.
    Entry before = Korvane.EntryTemplate;
    TestOnDialog(Dialog112(true, false, false), [&](Window* d) {
        ReplaceText(d, Code, "FFFF");
        TestClick(d, PreambleToggle);
    });
    TestOnDialog(Dialog112(false, false, false), [&](Window* d) { TestClick(d, ChecksumToggle); });
    // The step from Fixed to Random brings in the mask field, hence the second flag of the next
    // dialog.
    TestOnDialog(Dialog112(false, false, true), [&](Window* d) { TestClick(d, CodeMode); });
    TestOnDialog(Dialog112(false, true, true), [&](Window* d) {
        ReplaceText(d, Mask, "F0F");
        // Random to Increment stays in this window, so Cancel is pressed after a reopening change
        // as well as one without.
        TestClick(d, CodeMode);
        TestClick(d, Cancel);
    });
    EXPECT_EQ(ConfigureModeS112(Owner()), 0);
    // Changes gathered over four windows must all be absent from the entry: Cancel undoes the
    // whole configure call, not just what was done in the last window.
    EXPECT_EQ(std::memcmp(&before, &Korvane.EntryTemplate, sizeof(Entry)), 0);
}

TEST_F(ModeS112Dialog, CodeCommittedByTheModeButtonIsStoredCanonical) {
    Korvane.EntryTemplate.modeS112.dataMode = Random;
    TestOnDialog(Dialog112(true, true, false), [&](Window* d) {
        // Going on to Code leaves this field and settles it. The code typed next is therefore the
        // one still pending when the mode button is clicked.
        ReplaceText(d, Mask, "ff");
        ReplaceText(d, Code, "8d"); // still as typed when the button reads it
        TestClick(d, CodeMode);     // Random to Increment: no reopen
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureModeS112(Owner()), 1);
    // The button reads the field without rewriting it, so the padding and capitals must be applied
    // to the stored value too and not just to the text on screen.
    EXPECT_STREQ(Korvane.EntryTemplate.modeS112.data, ("8D" + Zeros(26)).c_str());
    EXPECT_STREQ(Korvane.EntryTemplate.modeS112.mask, ("FF" + Zeros(26)).c_str());
    EXPECT_EQ(Korvane.EntryTemplate.modeS112.dataMode, Increment);
}

TEST_F(ModeS112Dialog, ModeOutOfRangeOpensAsFixed) {
    // None of these is a mode of the code cycle. Each opens the resource without a mask, and a
    // plain OK replaces the bad value with Fixed.
    for (int stored : {4, 7, -1}) {
        Korvane.EntryTemplate.modeS112.dataMode = stored;
        TestOnDialog(Dialog112(true, false, false), [&](Window* d) { TestClick(d, Ok); });
        EXPECT_EQ(ConfigureModeS112(Owner()), 1) << stored;
        EXPECT_EQ(Korvane.EntryTemplate.modeS112.dataMode, Fixed) << stored;
    }
}

TEST_F(ModeS112Dialog, EnterActsAsOkAndEscapeDoesNothing) {
    bool openAfterEscape = false;
    TestOnDialog(Dialog112(true, false, false), [&](Window* d) {
        // Escape must not work as Cancel here: the dialog stays open and goes on taking input.
        TestPressKey(d, VK_ESCAPE);
        openAfterEscape = TestDialogIsOpen(d);
        ReplaceText(d, Code, "C");
        // Enter is pressed with the focus still in Code, so the pending "C" has to be read and
        // padded before it is stored.
        TestPressKey(d, VK_RETURN);
    });
    EXPECT_EQ(ConfigureModeS112(Owner()), 1);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_STREQ(Korvane.EntryTemplate.modeS112.data, ("C" + Zeros(27)).c_str());
}

TEST_F(ModeS112Dialog, TabMovesToTheNextFieldAndSettlesTheLastOne) {
    std::string code;
    TestOnDialog(Dialog112(true, false, false), [&](Window* d) {
        ReplaceText(d, Code, "e");
        TestPressKey(d, VK_TAB); // to the next field in tab order
        code = Text(d, Code);
        TestClick(d, Cancel);
    });
    // Cancel ends the dialog, so the capital and the zeros seen below exist in the field alone.
    // Leaving a field rewrites its text but does not store it in the entry.
    EXPECT_EQ(ConfigureModeS112(Owner()), 0);
    EXPECT_EQ(code, "E" + Zeros(27));
}

TEST_F(ModeS112Dialog, SelectedEntryIsEditedInPlace) {
    const double times[] = {0, 100};
    FillTable(times, 2);
    // SelectedRecord counts from 1 while the table index starts at 0, so record 2 is
    // EntryTable[1]. The edit target has to be set along with it, because the dialog edits the
    // entry that it points to.
    Korvane.SelectedRecord = 2;
    Korvane.EditTarget = Korvane.EntryTable[1];
    Entry templateBefore = Korvane.EntryTemplate;
    TestOnDialog(Dialog112(true, false, false), [&](Window* d) {
        ReplaceText(d, Code, "1");
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureModeS112(Owner()), 1);
    EXPECT_STREQ(Korvane.EntryTable[1]->modeS112.data, ("1" + Zeros(27)).c_str());
    // With an entry selected the template is not involved at all, so it must match its copy byte
    // for byte.
    EXPECT_EQ(std::memcmp(&templateBefore, &Korvane.EntryTemplate, sizeof(Entry)), 0);
}

TEST_F(ModeS112Dialog, FullResourcePicture) {
    // A reference, so the assignments below go straight into the template that the dialog opens
    // on.
    ModeS112Settings& s = Korvane.EntryTemplate.modeS112;
    std::strcpy(s.data, "8D4840D6202CC371C32CE0576098");
    std::strcpy(s.mask, "0000000000000000000000FFFFFF");
    // Increment brings in the mask field, the calculated checksum the inverted-bit row and the
    // fixed preamble its digit, so this is the resource with every optional part.
    s.dataMode = Increment;
    s.calcChecksum = 1;
    s.preamble = 15;
    const uint8_t dropped[8] = {3, 17, 0, 0, 0, 0, 0, 0};
    const uint8_t inverted[8] = {89, 90, 112, 0, 0, 0, 0, 0};
    std::memcpy(s.droppedBits, dropped, 8);
    std::memcpy(s.invertedBits, inverted, 8);
    bool saved = false;
    std::string codeMode;
    TestOnDialog(Dialog112(true, true, true), [&](Window* d) {
        codeMode = Text(d, CodeMode);
        // The result tells whether the picture was saved. Its contents are not compared with
        // anything here.
        saved = TestSavePng(d, PicturePath("modes112-dialog.png"));
        TestClick(d, Cancel);
    });
    EXPECT_EQ(ConfigureModeS112(Owner()), 0);
    EXPECT_EQ(codeMode, "Increment Code");
    EXPECT_TRUE(saved);
}

TEST_F(ModeS56Dialog, DefaultTemplateOpensResource173) {
    std::string preamble, code, codeMode, preambleButton, checksumButton;
    TestOnDialog(Dialog56(true, false, false), [&](Window* d) {
        preamble = Text(d, Preamble56);
        code = Text(d, Code56);
        codeMode = Text(d, CodeMode56);
        preambleButton = Text(d, PreambleToggle56);
        checksumButton = Text(d, ChecksumToggle56);
        TestClick(d, Cancel56);
    });
    EXPECT_EQ(ConfigureModeS56(Owner()), 0);
    EXPECT_EQ(preamble, "F");
    EXPECT_EQ(code, "58000000000000");
    EXPECT_EQ(codeMode, "Fixed Code");
    EXPECT_EQ(preambleButton, "Fixed Preamble");
    EXPECT_EQ(checksumButton, "Raw Cksum");
}

TEST_F(ModeS56Dialog, CodeIsPaddedToFourteenDigits) {
    std::string code;
    TestOnDialog(Dialog56(true, false, false), [&](Window* d) {
        ReplaceText(d, Code56, "abc");
        // Any field other than Code56 would serve. The click takes the focus away and so triggers
        // the rewrite to 14 digits.
        TestClick(d, Preamble56);
        code = Text(d, Code56);
        TestClick(d, Ok56);
    });
    EXPECT_EQ(ConfigureModeS56(Owner()), 1);
    EXPECT_EQ(code, "ABC" + Zeros(11));
    EXPECT_STREQ(Korvane.EntryTemplate.modeS56.data, ("ABC" + Zeros(11)).c_str());
}

TEST_F(ModeS56Dialog, InvertedBitsAboveFiftySixAreDropped) {
    std::string first, second;
    // The template starts with the raw checksum, whose dialog has no inverted-bit row, so the
    // toggle has to come first.
    TestOnDialog(Dialog56(true, false, false), [&](Window* d) { TestClick(d, ChecksumToggle56); });
    TestOnDialog(Dialog56(true, false, true), [&](Window* d) {
        // The limit follows the length of the message: 57 would be a valid bit in the Mode S 112
        // dialog but is one too many here.
        TypeInto(d, Inverted56[0], "57");
        TypeInto(d, Inverted56[1], "56");
        TestClick(d, Code56);
        first = Text(d, Inverted56[0]);
        second = Text(d, Inverted56[1]);
        TestClick(d, Ok56);
    });
    EXPECT_EQ(ConfigureModeS56(Owner()), 1);
    // With the 57 dropped, the 56 moves up from the second field to the first.
    EXPECT_EQ(first, "56");
    EXPECT_EQ(second, "");
    const uint8_t expected[8] = {56, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(Korvane.EntryTemplate.modeS56.invertedBits, expected, 8), 0);
    EXPECT_EQ(Korvane.EntryTemplate.modeS56.calcChecksum, 1);
}

TEST_F(ModeS56Dialog, CodeModeCycleUsesItsOwnResources) {
    std::string mask;
    TestOnDialog(Dialog56(true, false, false), [&](Window* d) { TestClick(d, CodeMode56); });
    TestOnDialog(Dialog56(true, true, false), [&](Window* d) {
        ReplaceText(d, Mask56, "fff");
        // The mask is still pending when the preamble toggle reopens the dialog, so it has to be
        // carried over into the next window.
        TestClick(d, PreambleToggle56);
    });
    TestOnDialog(Dialog56(false, true, false), [&](Window* d) {
        mask = Text(d, Mask56);
        TestClick(d, CodeMode56);
        TestClick(d, CodeMode56);
        // Increment, Decrement, Fixed: this third click removes the mask field, and the dialog
        // reopens without it.
        TestClick(d, CodeMode56);
    });
    TestOnDialog(Dialog56(false, false, false), [&](Window* d) { TestClick(d, Ok56); });
    EXPECT_EQ(ConfigureModeS56(Owner()), 1);
    EXPECT_EQ(mask, "FFF" + Zeros(11));
    // The mask is hidden when OK is pressed, yet it is stored all the same. Returning to Fixed
    // does not clear it.
    EXPECT_STREQ(Korvane.EntryTemplate.modeS56.mask, ("FFF" + Zeros(11)).c_str());
    EXPECT_EQ(Korvane.EntryTemplate.modeS56.dataMode, Fixed);
    EXPECT_EQ(Korvane.EntryTemplate.modeS56.randomPreamble, 1);
}

TEST_F(ModeS56Dialog, CancelLeavesTheEntryAsItWas) {
    Entry before = Korvane.EntryTemplate;
    TestOnDialog(Dialog56(true, false, false), [&](Window* d) {
        ReplaceText(d, Code56, "123");
        TestClick(d, ChecksumToggle56);
    });
    TestOnDialog(Dialog56(true, false, true), [&](Window* d) {
        TypeInto(d, Inverted56[0], "9");
        TestClick(d, Cancel56);
    });
    EXPECT_EQ(ConfigureModeS56(Owner()), 0);
    EXPECT_EQ(std::memcmp(&before, &Korvane.EntryTemplate, sizeof(Entry)), 0);
}

// The code mode button reads pending fields without showing them again, so a
// row can hold uncanonical text with nothing pending. Entering that row must
// leave it as it stands (the refresh excepts the row being entered).
TEST_F(ModeS56Dialog, EnteringTheInvertedRowLeavesItAsTyped) {
    Korvane.EntryTemplate.modeS56.dataMode = Random;
    Korvane.EntryTemplate.modeS56.calcChecksum = 1;
    std::string fields[2];
    TestOnDialog(Dialog56(true, true, true), [&](Window* d) {
        TypeInto(d, Inverted56[0], "9");
        TypeInto(d, Inverted56[1], "3");
        TestClick(d, CodeMode56); // Random to Increment: read, not shown again
        // This click enters the row at its third field. The two typed fields belong to the same
        // row, so they are not rewritten although they are out of order.
        TestClick(d, Inverted56[2]);
        fields[0] = Text(d, Inverted56[0]);
        fields[1] = Text(d, Inverted56[1]);
        TestClick(d, Ok56);
    });
    EXPECT_EQ(ConfigureModeS56(Owner()), 1);
    EXPECT_EQ(fields[0], "9");
    EXPECT_EQ(fields[1], "3");
    // The storage is in order even though the fields still show 9 before 3.
    const uint8_t expected[8] = {3, 9, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(Korvane.EntryTemplate.modeS56.invertedBits, expected, 8), 0);
}

TEST_F(ModeS112Dialog, EnteringEitherBitRowLeavesOnlyThatRowAsTyped) {
    Korvane.EntryTemplate.modeS112.dataMode = Random;
    Korvane.EntryTemplate.modeS112.calcChecksum = 1;
    std::string dropped[2], inverted[2];
    TestOnDialog(Dialog112(true, true, true), [&](Window* d) {
        TypeInto(d, Dropped[0], "9");
        TypeInto(d, Dropped[1], "3");
        TypeInto(d, Inverted[0], "8");
        TypeInto(d, Inverted[1], "2");
        TestClick(d, CodeMode); // both rows read, neither shown again
        // Entering one row exempts just that row from the refresh. The dropped row is shown again,
        // now as 3, 9, while the inverted row keeps 8, 2 as typed.
        TestClick(d, Inverted[2]);
        dropped[0] = Text(d, Dropped[0]);
        dropped[1] = Text(d, Dropped[1]);
        inverted[0] = Text(d, Inverted[0]);
        inverted[1] = Text(d, Inverted[1]);
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureModeS112(Owner()), 1);
    EXPECT_EQ(dropped[0], "3");
    EXPECT_EQ(dropped[1], "9");
    EXPECT_EQ(inverted[0], "8");
    EXPECT_EQ(inverted[1], "2");
    // The exemption concerns the display alone: the inverted bits are stored sorted.
    const uint8_t invertedStored[8] = {2, 8, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(Korvane.EntryTemplate.modeS112.invertedBits, invertedStored, 8), 0);
}
