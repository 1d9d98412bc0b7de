// The amplitude, pulse width and timing dialogs: the fields of each mode,
// clamping and rounding on refresh, the repair of a random range, the
// maximum delay rule, and the analysis after a pulse width OK.
#include "dialogs/configuration.h"
#include "model/entry_table.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialog_fixture.h"

#include <cmath>
#include <cstring>
#include <ostream>

namespace {
enum : int {
    Lower = RangeLowerEdit,
    Upper = RangeValueEdit,
    Step = RangeStepEdit,
    ModeButton = RangeModeButton,
    Ok = RangeOkButton,
    Cancel = RangeCancelButton,
    Title = DialogTitleStatic,
    Unit1 = Row1UnitStatic,
    Unit2 = Row2UnitStatic,
    Label1 = Row1LabelStatic,
    Label2 = Row2LabelStatic,
};

enum : int {
    DecrementResource = RangeDecrementDialogId,
    IncrementResource = RangeIncrementDialogId,
    RandomResource = RangeRandomDialogId,
    FixedResource = RangeFixedDialogId,
};

// Opens a range dialog at resource, types text into one edit and presses OK.
void TypeAndConfirm(int (*configure)(Window*), Window* owner, int resource, int edit,
                    const std::string& text) {
    TestOnDialog(resource, [&](Window* d) {
        ReplaceText(d, edit, text);
        TestClick(d, Ok);
    });
    EXPECT_EQ(configure(owner), 1);
}

using RangeDialog = DialogTest;

TEST_F(RangeDialog, MinusSignOnlyWhereTheMemberTakesIt) {
    Korvane.EntryTemplate.amplitude.mode = Decrement;
    std::string value, valueLate, step;
    TestOnDialog(DecrementResource, [&](Window* d) {
        ReplaceText(d, Upper, "-5");
        value = Text(d, Upper);
        ReplaceText(d, Upper, "5-");
        valueLate = Text(d, Upper);
        ReplaceText(d, Step, "-2");
        step = Text(d, Step);
        TestClick(d, Cancel);
    });
    EXPECT_EQ(ConfigureAmplitude(Owner()), 0);
    EXPECT_EQ(value, "-5");
    EXPECT_EQ(valueLate, "5");
    EXPECT_EQ(step, "2");

    std::string width;
    TestOnDialog(FixedResource, [&](Window* d) {
        ReplaceText(d, Upper, "-3");
        width = Text(d, Upper);
        TestClick(d, Cancel);
    });
    EXPECT_EQ(ConfigurePulseWidth(Owner()), 0);
    EXPECT_EQ(width, "3");
}

TEST_F(RangeDialog, SecondDecimalPointIsTakenBack) {
    std::string afterPoint, afterDigit;
    TestOnDialog(FixedResource, [&](Window* d) {
        ReplaceText(d, Upper, "1.2.");
        afterPoint = Text(d, Upper);
        TestType(d, "5");
        afterDigit = Text(d, Upper);
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigurePulseWidth(Owner()), 1);
    EXPECT_EQ(afterPoint, "1.2");
    EXPECT_EQ(afterDigit, "1.25");
    EXPECT_EQ(Korvane.EntryTemplate.width.value, 1.25);
}

TEST_F(RangeDialog, CharacterTypedBehindThePaddingIsTakenBack) {
    std::string afterTyping;
    TestOnDialog(FixedResource, [&](Window* d) {
        // Behind "  0.0" the leading space is the refused character: the key's
        // update and change notifications each take back one character.
        TypeInto(d, Upper, "5");
        afterTyping = Text(d, Upper);
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureAmplitude(Owner()), 1);
    EXPECT_EQ(afterTyping, "  0.");
    EXPECT_EQ(Korvane.EntryTemplate.amplitude.value, 0.0);
}

TEST_F(RangeDialog, PassingThroughPaddedFieldsWithoutTypingKeepsTheirValues) {
    // " -7.5" and "  2.5" hold a refused space; only typing may take a character back.
    Korvane.EntryTemplate.amplitude.mode = Increment;
    Korvane.EntryTemplate.amplitude.value = -7.5;
    Korvane.EntryTemplate.amplitude.step = 2.5;
    std::string stepEntered;
    TestOnDialog(IncrementResource, [&](Window* d) {
        TestClick(d, Lower);
        TestPressKey(d, VK_TAB); // leaves the start, enters the step
        stepEntered = Text(d, Step);
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureAmplitude(Owner()), 1);
    EXPECT_EQ(stepEntered, "  2.5");
    EXPECT_EQ(Korvane.EntryTemplate.amplitude.value, -7.5);
    EXPECT_EQ(Korvane.EntryTemplate.amplitude.step, 2.5);
}

TEST_F(RangeDialog, EnteringTheMaximumKeepsItsOldTextWhichWinsOnLeaving) {
    Korvane.EntryTemplate.width.mode = Random;
    Korvane.EntryTemplate.width.min = 1;
    Korvane.EntryTemplate.width.max = 5;
    std::string lowerShown, upperShown, labels[2];
    TestOnDialog(RandomResource, [&](Window* d) {
        labels[0] = Text(d, Label1);
        labels[1] = Text(d, Label2);
        ReplaceText(d, Lower, "10");
        TestClick(d, Upper); // the stored maximum becomes 10, its field still shows 5
        lowerShown = Text(d, Lower);
        upperShown = Text(d, Upper);
        TestClick(d, Ok); // reads the 5 back: the minimum is pulled down to it
    });
    EXPECT_EQ(ConfigurePulseWidth(Owner()), 1);
    EXPECT_EQ(labels[0], "Min");
    EXPECT_EQ(labels[1], "Max");
    EXPECT_EQ(lowerShown, "10.000");
    EXPECT_EQ(upperShown, "5.000");
    EXPECT_EQ(Korvane.EntryTemplate.width.min, 5.0);
    EXPECT_EQ(Korvane.EntryTemplate.width.max, 5.0);
}

TEST_F(RangeDialog, TimingModeCycleReopensWithTheLabelsOfEachMode) {
    struct Seen {
        std::string label1, label2, unit2, button;
    } seen[5];
    const int resources[5] = {FixedResource, RandomResource, IncrementResource, DecrementResource,
                              DecrementResource};
    for (int i = 0; i < 5; i++)
        TestOnDialog(resources[i], [&, i](Window* d) {
            seen[i] = {Text(d, Label1), Text(d, Label2), Text(d, Unit2), Text(d, ModeButton)};
            TestClick(d, ModeButton);
        });
    TestOnDialog(FixedResource, [&](Window* d) { TestClick(d, Ok); });
    EXPECT_EQ(ConfigureTiming(Owner()), 1);
    EXPECT_EQ(seen[0].label1, "Spacing");
    EXPECT_EQ(seen[0].button, "Fixed Spacing");
    EXPECT_EQ(seen[1].label1, "Min");
    EXPECT_EQ(seen[1].label2, "Max");
    EXPECT_EQ(seen[1].button, "Random Spacing");
    EXPECT_EQ(seen[2].label2, "Step");
    EXPECT_EQ(seen[2].button, "Increment Spacing");
    EXPECT_EQ(seen[3].label1, "Max");
    EXPECT_EQ(seen[3].button, "Decrement Spacing");
    EXPECT_EQ(seen[4].label1, "Spacing");
    EXPECT_EQ(seen[4].label2, "Max Delay");
    EXPECT_EQ(seen[4].unit2, "us");
    EXPECT_EQ(seen[4].button, "Delay Spacing");
    EXPECT_EQ(Korvane.EntryTemplate.spacing.mode, Fixed);
}

// What a range dialog stores on OK from what the block held and what was
// typed: the clamps and grids of each member, the repair of a random range
// in favour of the field typed last, the maximum delay rule and a mode
// outside the member's range.
struct StoreCase {
    const char* name;
    int (*configure)(Window*);
    VariedValue Entry::*block;
    VariedValue before;    // the block as the dialog opens on it
    int resource;          // the dialog of before.mode
    int shownEdit;         // 0, or a field read as the dialog opens
    const char* shownText; // what it shows then
    int edit;              // 0, or the field typed into
    const char* typed;     // what is typed
    const char* refreshed; // null, or the typed field's text after OK
    VariedValue after;     // the block after OK; NaN where the case does not look
};

void PrintTo(const StoreCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr double Any = NAN; // a figure the case does not look at

// A block of the template defaults in the given mode, with value, min, max and step.
constexpr VariedValue Block(int mode, double value, double min = 0, double max = 0,
                            double step = 0) {
    return {value, min, max, step, mode, {}};
}

class RangeStore : public DialogTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(RangeStore, StoresWhatTheRulesMakeOfIt) {
    const StoreCase& c = GetParam();
    Korvane.EntryTemplate.*c.block = c.before;
    std::string shown, refreshed;
    TestOnDialog(c.resource, [&](Window* d) {
        if (c.shownEdit != 0)
            shown = Text(d, c.shownEdit);
        if (c.edit != 0)
            ReplaceText(d, c.edit, c.typed);
        TestClick(d, Ok);
        if (c.refreshed != nullptr)
            refreshed = Text(d, c.edit);
    });
    EXPECT_EQ(c.configure(Owner()), 1);
    if (c.shownEdit != 0) {
        EXPECT_EQ(shown, c.shownText);
    }
    if (c.refreshed != nullptr) {
        EXPECT_EQ(refreshed, c.refreshed);
    }
    const VariedValue& v = Korvane.EntryTemplate.*c.block;
    EXPECT_EQ(v.mode, c.after.mode);
    const double got[] = {v.value, v.min, v.max, v.step};
    const double want[] = {c.after.value, c.after.min, c.after.max, c.after.step};
    const char* const names[] = {"value", "min", "max", "step"};
    for (int k = 0; k < 4; k++)
        if (!std::isnan(want[k])) {
            EXPECT_EQ(got[k], want[k]) << names[k];
        }
}

StoreCase Typed(const char* name, int (*configure)(Window*), VariedValue Entry::*block,
                VariedValue before, int resource, int edit, const char* typed, VariedValue after) {
    return {name, configure, block, before, resource, 0, nullptr, edit, typed, nullptr, after};
}

// A fixed level or width typed into the value field.
StoreCase FixedLevel(const char* typed, double stored) {
    return Typed(typed, ConfigureAmplitude, &Entry::amplitude, Block(Fixed, 0), FixedResource,
                 Upper, typed, Block(Fixed, stored, Any, Any, Any));
}
StoreCase FixedWidth(const char* typed, double stored) {
    return Typed(typed, ConfigurePulseWidth, &Entry::width, Block(Fixed, 0), FixedResource, Upper,
                 typed, Block(Fixed, stored, Any, Any, Any));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RangeStore,
    ::testing::Values(
        // The level is clamped to -95 .. 0 dBm and rounded to half decibels.
        FixedLevel("-120", -95.0), FixedLevel("3", 0.0), FixedLevel("-12.3", -12.5),
        FixedLevel("-12.2", -12.0), FixedLevel("-12.25", -12.5), FixedLevel("-0.2", 0.0),
        FixedLevel("99999999999999999999", 0.0),
        // The width is clamped to 0.1 .. 1600 us and rounded to the time grid;
        // no number leaves 0, which shows and stores as 0.1.
        FixedWidth("0", 0.1), FixedWidth("2000", 1600.0), FixedWidth("1.2345", 1.225),
        FixedWidth("0.1124", 0.1), FixedWidth(".", 0.1),
        // The value field shows the stored level in its canonical text.
        StoreCase{"level -7.3 shows as -7.5", ConfigureAmplitude, &Entry::amplitude,
                  Block(Fixed, 0), FixedResource, 0, nullptr, Upper, "-7.3", " -7.5",
                  Block(Fixed, -7.5, Any, Any, Any)},
        // A level step is held to 95 dB; a stored -0 shows without its sign.
        StoreCase{"level step", ConfigureAmplitude, &Entry::amplitude,
                  Block(Increment, 0, 0, 0, -0.0), IncrementResource, Step, "  0.0", Step, "100",
                  nullptr, Block(Increment, Any, Any, Any, 95.0)},
        // A width step is never below the narrowest width.
        Typed("width step", ConfigurePulseWidth, &Entry::width, Block(Increment, 1),
              IncrementResource, Step, "0", Block(Increment, 1.0, Any, Any, 0.1)),
        // A random range typed the wrong way round: the field typed wins.
        Typed("minimum above maximum", ConfigurePulseWidth, &Entry::width, Block(Random, 0, 1, 5),
              RandomResource, Lower, "10", Block(Random, Any, 10.0, 10.0, Any)),
        Typed("maximum below minimum", ConfigurePulseWidth, &Entry::width, Block(Random, 0, 5, 8),
              RandomResource, Upper, "1", Block(Random, Any, 1.0, 1.0, Any)),
        // A range stored the wrong way round pulls the minimum down, shown so.
        StoreCase{"stored range the wrong way round", ConfigureAmplitude, &Entry::amplitude,
                  Block(Random, 0, -10, -30), RandomResource, Lower, "-30.0", 0, nullptr, nullptr,
                  Block(Random, Any, -30.0, -30.0, Any)},
        StoreCase{"stored range the wrong way round, its maximum", ConfigureAmplitude,
                  &Entry::amplitude, Block(Random, 0, -10, -30), RandomResource, Upper, "-30.0", 0,
                  nullptr, nullptr, Block(Random, Any, -30.0, -30.0, Any)},
        // The maximum delay is cut to a grid step below the spacing; a zero
        // spacing leaves no room for one.
        Typed("maximum delay above the spacing", ConfigureTiming, &Entry::spacing,
              Block(Delay, 500), DecrementResource, Step, "600",
              Block(Delay, 500.0, Any, Any, 499.975)),
        Typed("zero spacing", ConfigureTiming, &Entry::spacing, Block(Delay, 0, 0, 0, 3),
              DecrementResource, 0, nullptr, Block(Delay, Any, Any, Any, 0.0)),
        // A mode outside the member's range opens, and stores, as Fixed.
        Typed("mode 5", ConfigureTiming, &Entry::spacing, Block(5, 500), FixedResource, 0, nullptr,
              Block(Fixed, Any, Any, Any, Any)),
        Typed("mode -1", ConfigureTiming, &Entry::spacing, Block(-1, 500), FixedResource, 0,
              nullptr, Block(Fixed, Any, Any, Any, Any))));

// What each member shows in each mode: title, row labels, units and the mode
// button, with the resource of the mode.
struct MemberTexts {
    const char* member;
    int (*configure)(Window*);
    VariedValue Entry::*block;
    int mode;
    int resource;
    const char* title;
    const char* label1;
    const char* unit1;
    const char* label2; // null: the resource has no second row
    const char* unit2;
    const char* button;
};

void PrintTo(const MemberTexts& c, std::ostream* out) {
    *out << c.member << " mode " << c.mode;
}

class RangeMemberTexts : public DialogTest, public ::testing::WithParamInterface<MemberTexts> {};

TEST_P(RangeMemberTexts, TitleLabelsUnitsAndModeName) {
    const MemberTexts& c = GetParam();
    (Korvane.EntryTemplate.*c.block).mode = c.mode;
    std::string title, label1, unit1, label2, unit2, button;
    bool hasRow2 = false;
    TestOnDialog(c.resource, [&](Window* d) {
        title = Text(d, Title);
        label1 = Text(d, Label1);
        unit1 = Text(d, Unit1);
        hasRow2 = TestHasControl(d, Label2);
        label2 = Text(d, Label2);
        unit2 = Text(d, Unit2);
        button = Text(d, ModeButton);
        TestClick(d, Cancel);
    });
    EXPECT_EQ(c.configure(Owner()), 0);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(label1, c.label1);
    EXPECT_EQ(unit1, c.unit1);
    EXPECT_EQ(hasRow2, c.label2 != nullptr);
    if (c.label2) {
        EXPECT_EQ(label2, c.label2);
        EXPECT_EQ(unit2, c.unit2);
    }
    EXPECT_EQ(button, c.button);
}

const char* const AmplitudeTitle = "Amplitude Configuration";
const char* const PulseTitle = "Pulse Configuration";
const char* const TimingTitle = "Timing Configuration";

INSTANTIATE_TEST_SUITE_P(
    AllModes, RangeMemberTexts,
    ::testing::Values(
        MemberTexts{"amplitude", ConfigureAmplitude, &Entry::amplitude, Fixed, FixedResource,
                    AmplitudeTitle, "Amplitude", "dBm", nullptr, nullptr, "Fixed Level"},
        MemberTexts{"amplitude", ConfigureAmplitude, &Entry::amplitude, Random, RandomResource,
                    AmplitudeTitle, "Min", "dBm", "Max", "dBm", "Random Level"},
        MemberTexts{"amplitude", ConfigureAmplitude, &Entry::amplitude, Increment,
                    IncrementResource, AmplitudeTitle, "Min", "dBm", "Step", "dB",
                    "Increment Level"},
        MemberTexts{"amplitude", ConfigureAmplitude, &Entry::amplitude, Decrement,
                    DecrementResource, AmplitudeTitle, "Max", "dBm", "Step", "dB",
                    "Decrement Level"},
        MemberTexts{"pulse width", ConfigurePulseWidth, &Entry::width, Fixed, FixedResource,
                    PulseTitle, "Width", "us", nullptr, nullptr, "Fixed Width"},
        MemberTexts{"pulse width", ConfigurePulseWidth, &Entry::width, Random, RandomResource,
                    PulseTitle, "Min", "us", "Max", "us", "Random Width"},
        MemberTexts{"pulse width", ConfigurePulseWidth, &Entry::width, Increment, IncrementResource,
                    PulseTitle, "Min", "us", "Step", "us", "Increment Width"},
        MemberTexts{"pulse width", ConfigurePulseWidth, &Entry::width, Decrement, DecrementResource,
                    PulseTitle, "Max", "us", "Step", "us", "Decrement Width"},
        MemberTexts{"timing", ConfigureTiming, &Entry::spacing, Fixed, FixedResource, TimingTitle,
                    "Spacing", "us", nullptr, nullptr, "Fixed Spacing"},
        MemberTexts{"timing", ConfigureTiming, &Entry::spacing, Random, RandomResource, TimingTitle,
                    "Min", "us", "Max", "us", "Random Spacing"},
        MemberTexts{"timing", ConfigureTiming, &Entry::spacing, Increment, IncrementResource,
                    TimingTitle, "Min", "us", "Step", "us", "Increment Spacing"},
        MemberTexts{"timing", ConfigureTiming, &Entry::spacing, Decrement, DecrementResource,
                    TimingTitle, "Max", "us", "Step", "us", "Decrement Spacing"},
        MemberTexts{"timing", ConfigureTiming, &Entry::spacing, Delay, DecrementResource,
                    TimingTitle, "Spacing", "us", "Max Delay", "us", "Delay Spacing"}));

TEST_F(RangeDialog, AmplitudeHasNoDelayMode) {
    Korvane.EntryTemplate.amplitude.mode = Decrement;
    TestOnDialog(DecrementResource, [&](Window* d) { TestClick(d, ModeButton); });
    TestOnDialog(FixedResource, [&](Window* d) { TestClick(d, Ok); });
    EXPECT_EQ(ConfigureAmplitude(Owner()), 1);
    EXPECT_EQ(Korvane.EntryTemplate.amplitude.mode, Fixed);
}

TEST_F(RangeDialog, StoredMaximumDelayIsCorrectedEvenInTheFieldBeingEntered) {
    Korvane.EntryTemplate.spacing.mode = Delay;
    Korvane.EntryTemplate.spacing.value = 500;
    Korvane.EntryTemplate.spacing.step = 700;
    std::string atOpening, afterEntering;
    TestOnDialog(DecrementResource, [&](Window* d) {
        atOpening = Text(d, Step);
        ReplaceText(d, Upper, "100");
        TestClick(d, Step); // the refresh that marks the step as being entered cuts it
        afterEntering = Text(d, Step);
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureTiming(Owner()), 1);
    EXPECT_EQ(atOpening, "499.975");
    EXPECT_EQ(afterEntering, "99.975");
    EXPECT_EQ(Korvane.EntryTemplate.spacing.value, 100.0);
    EXPECT_DOUBLE_EQ(Korvane.EntryTemplate.spacing.step, 99.975);
}

TEST_F(RangeDialog, CancelAfterSeveralModeChangesLeavesTheEntryAsItWas) {
    Entry before = Korvane.EntryTemplate;
    TestOnDialog(FixedResource, [&](Window* d) {
        ReplaceText(d, Upper, "42");
        TestClick(d, ModeButton);
    });
    TestOnDialog(RandomResource, [&](Window* d) {
        ReplaceText(d, Lower, "7");
        TestClick(d, ModeButton);
    });
    TestOnDialog(IncrementResource, [&](Window* d) { TestClick(d, Cancel); });
    EXPECT_EQ(ConfigureTiming(Owner()), 0);
    EXPECT_EQ(std::memcmp(&before, &Korvane.EntryTemplate, sizeof(Entry)), 0);
}

TEST_F(RangeDialog, ValuesOfTheModeLeftAreNormalisedBeforeTheReopen) {
    std::string start;
    TestOnDialog(FixedResource, [&](Window* d) {
        ReplaceText(d, Upper, "123.4567");
        TestClick(d, ModeButton);
    });
    TestOnDialog(RandomResource, [&](Window* d) { TestClick(d, ModeButton); });
    TestOnDialog(IncrementResource, [&](Window* d) {
        start = Text(d, Lower);
        TestClick(d, Ok);
    });
    EXPECT_EQ(ConfigureTiming(Owner()), 1);
    EXPECT_EQ(start, "123.450");
    EXPECT_EQ(Korvane.EntryTemplate.spacing.value, 123.45);
    EXPECT_EQ(Korvane.EntryTemplate.spacing.mode, Increment);
}

TEST_F(RangeDialog, TimingInDelayModePicture) {
    Korvane.EntryTemplate.spacing.mode = Delay;
    Korvane.EntryTemplate.spacing.value = 500;
    Korvane.EntryTemplate.spacing.step = 125.5;
    bool saved = false;
    TestOnDialog(DecrementResource, [&](Window* d) {
        saved = TestSavePng(d, PicturePath("timing-delay-dialog.png"));
        TestClick(d, Cancel);
    });
    EXPECT_EQ(ConfigureTiming(Owner()), 0);
    EXPECT_TRUE(saved);
}

TEST_F(RangeDialog, PulseWidthOkUpdatesTheOverlapWithoutReordering) {
    const double times[] = {0, 5, 5.5}; // only the last two overlap at first
    FillTable(times, 3);
    Entry* first = Korvane.EntryTable[0];
    Korvane.SelectedRecord = 1;
    Korvane.EditTarget = first;
    Korvane.WorstOverlap = 0;
    TypeAndConfirm(ConfigurePulseWidth, Owner(), FixedResource, Upper, "30");
    EXPECT_EQ(first->width.value, 30.0);
    EXPECT_EQ(Korvane.EntryTable[0], first);
    EXPECT_EQ(Korvane.WorstOverlap, 3);
    EXPECT_EQ(Korvane.SelectedRecord, 1);
}

TEST_F(RangeDialog, PulseWidthCancelChangesNothing) {
    const double times[] = {0, 5};
    FillTable(times, 2);
    Korvane.SelectedRecord = 1;
    Korvane.EditTarget = Korvane.EntryTable[0];
    Korvane.WorstOverlap = 7; // would be recomputed by an analysis
    TestOnDialog(FixedResource, [&](Window* d) {
        ReplaceText(d, Upper, "30");
        TestClick(d, Cancel);
    });
    EXPECT_EQ(ConfigurePulseWidth(Owner()), 0);
    EXPECT_EQ(Korvane.EntryTable[0]->width.value, 0.1);
    EXPECT_EQ(Korvane.WorstOverlap, 7);
}

} // namespace
