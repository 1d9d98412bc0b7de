// The range dialogs for amplitude, pulse width and spacing: one design that
// sets a VariedValue as a fixed value or a varying range; the member table
// holds everything in which the three differ.
#include "dialogs/configuration.h"

#include "dialogs/dialog_frame.h"
#include "dialogs/field_routines.h"
#include "model/entry_table.h"
#include "model/enum_tables.h"
#include "model/section_rules.h"
#include "model/timeline.h"
#include "resources/resource_ids.h"

#include <cstddef>
#include <cstdio>

namespace {

enum : int {
    CharsRead = 19,
    ModeCount = VariationModeCount,
};

struct RangeMember {
    VariedValue Entry::*block;
    const RangeRule* rule;
    const char* title;
    const char* modeNoun; // the mode button reads "<mode> <noun>"
    const char* quantity; // row 1 label in Fixed mode
    const char* unit1;
    const char* unit2[ModeCount]; // by mode
    const char* format;
    int minusInValues; // whether the lower and value fields take a minus sign (the step never does)
    bool analyseAfterOk; // the pulse width changes the air time of entries
};

const RangeMember Amplitude = {&Entry::amplitude,
                               &AmplitudeRange,
                               "Amplitude Configuration",
                               "Level",
                               "Amplitude",
                               "dBm",
                               {"", "dBm", "dB", "dB"},
                               "%5.1f",
                               1,
                               false};

const RangeMember PulseWidth = {&Entry::width,
                                &WidthRange,
                                "Pulse Configuration",
                                "Width",
                                "Width",
                                "us",
                                {"", "us", "us", "us"},
                                "%5.3f",
                                0,
                                true};

const RangeMember Timing = {&Entry::spacing,
                            &TimingRange,
                            "Timing Configuration",
                            "Spacing",
                            "Spacing",
                            "us",
                            {"", "us", "us", "us", "us"},
                            "%5.3f",
                            0,
                            false};

const int ResourceByMode[ModeCount] = {RangeFixedDialogId, RangeRandomDialogId,
                                       RangeIncrementDialogId, RangeDecrementDialogId,
                                       RangeDecrementDialogId};
const char* const Label1ByMode[ModeCount] = {nullptr, "Min", "Min", "Max", "Spacing"};
const char* const Label2ByMode[ModeCount] = {nullptr, "Max", "Step", "Step", "Max Delay"};

// A row: the edit and the field of the block it shows.
struct RangeRow {
    int edit; // 0: no such row
    double VariedValue::*field;
};

// By mode, in the order the rows are shown and read.
const RangeRow RowsByMode[ModeCount][2] = {
    {{RangeValueEdit, &VariedValue::value}, {0, nullptr}},
    {{RangeValueEdit, &VariedValue::max}, {RangeLowerEdit, &VariedValue::min}},
    {{RangeLowerEdit, &VariedValue::value}, {RangeStepEdit, &VariedValue::step}},
    {{RangeValueEdit, &VariedValue::value}, {RangeStepEdit, &VariedValue::step}},
    {{RangeValueEdit, &VariedValue::value}, {RangeStepEdit, &VariedValue::step}},
};

struct RangeDialogState {
    const RangeMember* member;
    VariedValue work; // the working copy
    DialogFlags flags;
    int pending[3]; // of the lower, value and step fields
};

RangeDialogState State;

} // namespace

static int& Pending(int edit) {
    return State.pending[edit - RangeLowerEdit];
}

static bool AnyPending() {
    return State.pending[0] || State.pending[1] || State.pending[2];
}

// The value just typed wins a reversed random range.
static void NormalizeWork() {
    NormalizeRange(&State.work, State.member->rule, Pending(RangeLowerEdit) != 0);
}

// Shows a value in its edit, unless that edit is the one being entered,
// which is marked pending and left as the user has it.
static void ShowRow(Window* dialog, int except, int edit, double value) {
    if (edit == except)
        Pending(edit) = 1;
    else
        ShowRealField(dialog, edit, State.member->format, value);
}

// The maximum delay always stays below the spacing; a cut value is shown
// even in the field being entered.
static void ShowMaximumDelay(Window* dialog, int except) {
    VariedValue& w = State.work;
    if (except == RangeStepEdit)
        Pending(RangeStepEdit) = 1;
    if (HoldMaximumDelay(&w) || except != RangeStepEdit)
        ShowRealField(dialog, RangeStepEdit, State.member->format, w.step);
}

static void RefreshFields(Window* dialog, int except) {
    NormalizeWork();
    State.pending[0] = State.pending[1] = State.pending[2] = 0;
    for (const RangeRow& row : RowsByMode[State.work.mode]) {
        if (row.edit == 0)
            continue;
        if (State.work.mode == Delay && row.edit == RangeStepEdit)
            ShowMaximumDelay(dialog, except);
        else
            ShowRow(dialog, except, row.edit, State.work.*row.field);
    }
    char label[32];
    std::snprintf(label, sizeof label, "%s %s", ModeFacts(State.work.mode).name,
                  State.member->modeNoun);
    SetDlgItemText(dialog, RangeModeButton, label);
}

// Reads the pending edits; the next RefreshFields clears the flags.
static void CommitFields(Window* dialog) {
    for (const RangeRow& row : RowsByMode[State.work.mode])
        if (row.edit != 0 && Pending(row.edit))
            ReadRealField(dialog, row.edit, CharsRead, &(State.work.*row.field));
}

static void CommitAndRefresh(Window* dialog) {
    CommitFields(dialog);
    RefreshFields(dialog, 0);
}

static bool HandleCommand(Window* dialog, int id, unsigned code) {
    switch (id) {
    case RangeLowerEdit:
    case RangeValueEdit:
    case RangeStepEdit:
        if (TextChanged(code))
            FilterDecimalField(dialog, id, id != RangeStepEdit && State.member->minusInValues);
        if (!Pending(id)) {
            CommitFields(dialog);
            RefreshFields(dialog, id);
        }
        return false;
    case RangeModeButton:
        if (AnyPending())
            CommitAndRefresh(dialog);
        State.work.mode++;
        return CloseForReopen(&State.flags, dialog);
    case RangeOkButton:
        if (AnyPending())
            CommitAndRefresh(dialog);
        return CloseFinished(&State.flags, dialog, 1);
    case RangeCancelButton:
        return CloseFinished(&State.flags, dialog, 0);
    default:
        return false;
    }
}

static void InitDialog(Window* dialog) {
    const RangeMember& m = *State.member;
    int mode = State.work.mode;
    State.pending[0] = State.pending[1] = State.pending[2] = 0;
    SetDlgItemText(dialog, DialogTitleStatic, m.title);
    SetDlgItemText(dialog, Row1LabelStatic, mode == Fixed ? m.quantity : Label1ByMode[mode]);
    SetDlgItemText(dialog, Row1UnitStatic, m.unit1);
    if (mode != Fixed) {
        SetDlgItemText(dialog, Row2LabelStatic, Label2ByMode[mode]);
        SetDlgItemText(dialog, Row2UnitStatic, m.unit2[mode]);
    }
    RefreshFields(dialog, 0);
}

static Result DialogProc(Window* dialog, unsigned message, WParam w, LParam) {
    return HandleDialogMessage(&State.flags, dialog, message, w, InitDialog, HandleCommand);
}

static int PrepareOpening() {
    HoldRangeMode(&State.work, State.member->rule);
    return ResourceByMode[State.work.mode];
}

static int RunRangeDialog(Window* owner, const RangeMember* member) {
    VariedValue& target = Korvane.EditTarget->*member->block;
    State.member = member;
    State.work = target;
    if (!RunOpenLoop(owner, &State.flags, PrepareOpening, DialogProc))
        return 0;
    target = State.work;
    if (member->analyseAfterOk)
        AnalyseTimeline(true);
    return 1;
}

int ConfigureAmplitude(Window* owner) {
    return RunRangeDialog(owner, &Amplitude);
}
int ConfigurePulseWidth(Window* owner) {
    return RunRangeDialog(owner, &PulseWidth);
}
int ConfigureTiming(Window* owner) {
    return RunRangeDialog(owner, &Timing);
}
