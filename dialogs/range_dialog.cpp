// The range dialogs for amplitude, pulse width and spacing: one design that
// sets a VariedValue as a fixed value or a varying range; the member table
// holds everything in which the three differ.
#include "dialogs/configuration.h"

#include "dialogs/dialog_frame.h"
#include "dialogs/field_routines.h"
#include "model/entry_table.h"
#include "model/section_rules.h"
#include "model/timeline.h"

#include <cstddef>

namespace {

enum : int {
    LowerEdit = 1059, // the lower value
    UpperEdit = 1060, // the fixed value or the upper value
    StepEdit = 1061,
    ModeButton = 1062,
    OkButton = 1064,
    CancelButton = 1065,
    TitleStatic = 1066,
    Unit1Static = 1067,
    Unit2Static = 1068,
    Label1Static = 1069,
    Label2Static = 1070,
    CharsRead = 19,
    ModeCount = 5,
};

struct RangeMember {
    VariedValue Entry::*block;
    const RangeRule* rule;
    const char* title;
    const char* modeNames[ModeCount];
    const char* quantity; // row 1 label in Fixed mode
    const char* unit1;
    const char* unit2[ModeCount]; // by mode
    const char* format;
    int minusInValues;   // whether 1059 and 1060 take a minus sign (1061 never does)
    bool analyseAfterOk; // the pulse width changes the air time of entries
};

const RangeMember Amplitude = {
    &Entry::amplitude,
    &AmplitudeRange,
    "Amplitude Configuration",
    {"Fixed Level", "Random Level", "Increment Level", "Decrement Level"},
    "Amplitude",
    "dBm",
    {"", "dBm", "dB", "dB"},
    "%5.1f",
    1,
    false};

const RangeMember PulseWidth = {
    &Entry::width,
    &WidthRange,
    "Pulse Configuration",
    {"Fixed Width", "Random Width", "Increment Width", "Decrement Width"},
    "Width",
    "us",
    {"", "us", "us", "us"},
    "%5.3f",
    0,
    true};

const RangeMember Timing = {
    &Entry::spacing,
    &TimingRange,
    "Timing Configuration",
    {"Fixed Spacing", "Random Spacing", "Increment Spacing", "Decrement Spacing", "Delay Spacing"},
    "Spacing",
    "us",
    {"", "us", "us", "us", "us"},
    "%5.3f",
    0,
    false};

const int ResourceByMode[ModeCount] = {153, 152, 151, 150, 150};
const char* const Label1ByMode[ModeCount] = {nullptr, "Min", "Min", "Max", "Spacing"};
const char* const Label2ByMode[ModeCount] = {nullptr, "Max", "Step", "Step", "Max Delay"};

// A row: the edit and the field of the block it shows.
struct RangeRow {
    int edit; // 0: no such row
    double VariedValue::*field;
};

// By mode, in the order the rows are shown and read.
const RangeRow RowsByMode[ModeCount][2] = {
    {{UpperEdit, &VariedValue::value}, {0, nullptr}},
    {{UpperEdit, &VariedValue::max}, {LowerEdit, &VariedValue::min}},
    {{LowerEdit, &VariedValue::value}, {StepEdit, &VariedValue::step}},
    {{UpperEdit, &VariedValue::value}, {StepEdit, &VariedValue::step}},
    {{UpperEdit, &VariedValue::value}, {StepEdit, &VariedValue::step}},
};

struct RangeDialogState {
    const RangeMember* member;
    VariedValue work; // the working copy
    DialogFlags flags;
    int pending[3]; // of 1059, 1060, 1061
};

RangeDialogState State;

} // namespace

static int& Pending(int edit) {
    return State.pending[edit - LowerEdit];
}

static bool AnyPending() {
    return State.pending[0] || State.pending[1] || State.pending[2];
}

// The value just typed wins a reversed random range.
static void NormalizeWork() {
    NormalizeRange(&State.work, State.member->rule, Pending(LowerEdit) != 0);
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
    if (except == StepEdit)
        Pending(StepEdit) = 1;
    if (HoldMaximumDelay(&w) || except != StepEdit)
        ShowRealField(dialog, StepEdit, State.member->format, w.step);
}

static void RefreshFields(Window* dialog, int except) {
    NormalizeWork();
    State.pending[0] = State.pending[1] = State.pending[2] = 0;
    for (const RangeRow& row : RowsByMode[State.work.mode]) {
        if (row.edit == 0)
            continue;
        if (State.work.mode == Delay && row.edit == StepEdit)
            ShowMaximumDelay(dialog, except);
        else
            ShowRow(dialog, except, row.edit, State.work.*row.field);
    }
    SetDlgItemText(dialog, ModeButton, State.member->modeNames[State.work.mode]);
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
    case LowerEdit:
    case UpperEdit:
    case StepEdit:
        if (TextChanged(code))
            FilterDecimalField(dialog, id, id != StepEdit && State.member->minusInValues);
        if (!Pending(id)) {
            CommitFields(dialog);
            RefreshFields(dialog, id);
        }
        return false;
    case ModeButton:
        if (AnyPending())
            CommitAndRefresh(dialog);
        State.work.mode++;
        return CloseForReopen(&State.flags, dialog);
    case OkButton:
        if (AnyPending())
            CommitAndRefresh(dialog);
        return CloseFinished(&State.flags, dialog, 1);
    case CancelButton:
        return CloseFinished(&State.flags, dialog, 0);
    default:
        return false;
    }
}

static void InitDialog(Window* dialog) {
    const RangeMember& m = *State.member;
    int mode = State.work.mode;
    State.pending[0] = State.pending[1] = State.pending[2] = 0;
    SetDlgItemText(dialog, TitleStatic, m.title);
    SetDlgItemText(dialog, Label1Static, mode == Fixed ? m.quantity : Label1ByMode[mode]);
    SetDlgItemText(dialog, Unit1Static, m.unit1);
    if (mode != Fixed) {
        SetDlgItemText(dialog, Label2Static, Label2ByMode[mode]);
        SetDlgItemText(dialog, Unit2Static, m.unit2[mode]);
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
    VariedValue& target = EditTarget->*member->block;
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
