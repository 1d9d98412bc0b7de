// The Mode S 112 and Mode S 56 configuration dialogs: one implementation,
// told apart by a layout table of control ids, digit counts and resources.
#include "dialogs/configuration.h"

#include "dialogs/dialog_frame.h"
#include "dialogs/field_routines.h"
#include "model/entry_table.h"
#include "model/hex_string.h"
#include "model/section_rules.h"

#include <algorithm>

namespace {

struct ModeSEdits {
    int preamble, code, mask;
};

struct ModeSButtons {
    int codeMode, preambleToggle, checksumToggle, ok, cancel;
};

// The bit-number rows, and what RefreshFields is given for a row being entered.
struct ModeSRows {
    const int* dropped; // null: the block has no dropped bits
    const int* inverted;
    int droppedMarker, invertedMarker;
};

struct ModeSLayout {
    int digits;       // hex digits of data and mask, also the characters read
    int highestBit;   // of the inverted bits (and the dropped bits)
    int resources[8]; // by (preamble shown) + 2 (mask shown) + 4 (inverted bits shown)
    ModeSEdits edit;
    ModeSButtons button;
    ModeSRows row;
    CodeModeKind kind;
};

const int DroppedRow112[8] = {1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033};
const int InvertedRow112[8] = {1036, 1037, 1038, 1040, 1041, 1042, 1043, 1044};
const int InvertedRow56[8] = {1088, 1089, 1090, 1045, 1048, 1049, 1050, 1051};

const ModeSLayout Layout112 = {28,
                               112,
                               {169, 165, 163, 167, 166, 164, 162, 168},
                               {1034, 1010, 1011},
                               {1019, 1039, 32856, 1035, 1021},
                               {DroppedRow112, InvertedRow112, -1, -2},
                               CodeModeS112};
// No dropped row: its marker is never given.
const ModeSLayout Layout56 = {14,
                              56,
                              {170, 173, 177, 181, 171, 175, 179, 183},
                              {1040, 1042, 1043},
                              {1044, 1041, 32851, 1046, 1047},
                              {nullptr, InvertedRow56, -2, -1},
                              CodeModeS56};

// The working copy's fields, whichever block is being edited.
struct ModeSView {
    char* data;
    char* mask;
    uint8_t* droppedBits; // null for Mode S 56
    uint8_t* invertedBits;
    int32_t* preamble;
    int32_t* dataMode;
    int32_t* randomPreamble;
    int32_t* calcChecksum;
};

struct ModeSDialogState {
    const ModeSLayout* layout;
    ModeS112Settings copy112; // the working copy of a Mode S 112 block
    ModeS56Settings copy56;   // the working copy of a Mode S 56 block
    ModeSView work;           // points into the one being edited
    DialogFlags flags;
    int dataPending, maskPending, preamblePending, droppedPending, invertedPending;
    int maskShown, preambleShown, invertedShown;
};

ModeSDialogState State;

} // namespace

static CodeModeFields CodeMode() {
    return {State.work.dataMode, State.work.mask, nullptr};
}

static bool AnyPending() {
    return State.dataPending || State.maskPending || State.preamblePending ||
           State.droppedPending || State.invertedPending;
}

static void ClearPending() {
    State.dataPending = State.maskPending = State.preamblePending = 0;
    State.droppedPending = State.invertedPending = 0;
}

static bool InRow(const int* row, int id) {
    return row != nullptr && std::find(row, row + 8, id) != row + 8;
}

static void RefreshFields(Window* dialog, int except) {
    const ModeSLayout& l = *State.layout;
    ModeSView& w = State.work;
    if (l.row.dropped && except != l.row.droppedMarker)
        SetBitListFields(dialog, w.droppedBits, l.row.dropped, l.highestBit);
    // Also while the row is hidden: the list stays normalised all the same.
    if (except != l.row.invertedMarker)
        SetBitListFields(dialog, w.invertedBits, l.row.inverted, l.highestBit);
    if (State.preambleShown)
        SetPreambleField(dialog, l.edit.preamble, w.preamble);
    if (except != l.edit.code) {
        NormalizeHexString(w.data, l.digits);
        SetDlgItemText(dialog, l.edit.code, w.data);
    }
    if (except == 0 || (State.maskShown && except != l.edit.mask))
        SetCodeModeButton(dialog, l.button.codeMode, l.kind, CodeMode());
}

static void CommitFields(Window* dialog) {
    const ModeSLayout& l = *State.layout;
    ModeSView& w = State.work;
    if (State.dataPending)
        GetDlgItemText(dialog, l.edit.code, w.data, l.digits + 1);
    if (State.maskShown && State.maskPending)
        GetDlgItemText(dialog, l.edit.mask, w.mask, l.digits + 1);
    if (State.preambleShown && State.preamblePending)
        GetPreambleField(dialog, l.edit.preamble, w.preamble);
    if (l.row.dropped && State.droppedPending)
        GetBitListFields(dialog, w.droppedBits, l.row.dropped, l.highestBit);
    if (State.invertedShown && State.invertedPending)
        GetBitListFields(dialog, w.invertedBits, l.row.inverted, l.highestBit);
    ClearPending();
}

// The first touch of a field: every other field is read and shown again in
// canonical form; the one being entered keeps the user's text.
static void FirstTouch(Window* dialog, int except) {
    CommitFields(dialog);
    RefreshFields(dialog, except);
}

static bool Toggle(Window* dialog, int32_t* flag) {
    *flag = *flag == 0 ? 1 : 0;
    if (AnyPending())
        CommitFields(dialog);
    return CloseForReopen(&State.flags, dialog);
}

static void HandlePreamble(Window* dialog, unsigned code) {
    const ModeSLayout& l = *State.layout;
    if (TextChanged(code))
        FilterHexField(dialog, l.edit.preamble);
    // The field always holds one digit: its first character is taken at once.
    GetPreambleField(dialog, l.edit.preamble, State.work.preamble);
    if (!State.preamblePending)
        FirstTouch(dialog, l.edit.preamble);
    else if (State.preambleShown)
        SetPreambleField(dialog, l.edit.preamble, State.work.preamble);
    State.preamblePending = 1;
}

static bool HandleCommand(Window* dialog, int id, unsigned code) {
    const ModeSLayout& l = *State.layout;
    if (id == l.edit.code) {
        if (TextChanged(code))
            FilterHexField(dialog, id);
        if (!State.dataPending)
            FirstTouch(dialog, id);
        State.dataPending = 1;
    } else if (id == l.edit.mask) {
        if (TextChanged(code))
            FilterHexField(dialog, id);
        if (State.maskShown && !State.maskPending)
            FirstTouch(dialog, id);
        State.maskPending = State.maskShown;
    } else if (id == l.edit.preamble) {
        HandlePreamble(dialog, code);
    } else if (InRow(l.row.dropped, id)) {
        if (!State.droppedPending)
            FirstTouch(dialog, l.row.droppedMarker);
        State.droppedPending = 1;
    } else if (InRow(l.row.inverted, id)) {
        if (State.invertedShown && !State.invertedPending)
            FirstTouch(dialog, l.row.invertedMarker);
        State.invertedPending = State.invertedShown;
    } else if (id == l.button.codeMode) {
        return AdvanceCodeMode(&State.flags, dialog, l.button.codeMode, l.kind, CodeMode(),
                               AnyPending(), CommitFields);
    } else if (id == l.button.preambleToggle) {
        return Toggle(dialog, State.work.randomPreamble);
    } else if (id == l.button.checksumToggle) {
        return Toggle(dialog, State.work.calcChecksum);
    } else if (id == l.button.ok) {
        if (AnyPending())
            CommitFields(dialog);
        // Always: a field committed by the code mode button is not normalised yet.
        RefreshFields(dialog, 0);
        return CloseFinished(&State.flags, dialog, 1);
    } else if (id == l.button.cancel) {
        return CloseFinished(&State.flags, dialog, 0);
    }
    return false;
}

static void InitDialog(Window* dialog) {
    ClearPending();
    RefreshFields(dialog, 0);
}

static Result DialogProc(Window* dialog, unsigned message, WParam w, LParam) {
    return HandleDialogMessage(&State.flags, dialog, message, w, InitDialog, HandleCommand);
}

// Brings the code mode into range and chooses the resource for the shown flags.
static int PrepareOpening() {
    ModeSView& w = State.work;
    HoldCodeMode(w.dataMode);
    State.maskShown = *w.dataMode != Fixed;
    State.preambleShown = *w.randomPreamble == 0;
    State.invertedShown = *w.calcChecksum != 0;
    int index =
        (State.preambleShown ? 1 : 0) + (State.maskShown ? 2 : 0) + (State.invertedShown ? 4 : 0);
    return State.layout->resources[index];
}

static int RunModeSDialog(Window* owner, const ModeSLayout* layout, ModeSView view) {
    State.layout = layout;
    State.work = view;
    return RunOpenLoop(owner, &State.flags, PrepareOpening, DialogProc);
}

int ConfigureModeS112(Window* owner) {
    ModeS112Settings& c = State.copy112;
    c = EditTarget->modeS112;
    ModeSView view = {c.data,      c.mask,      c.droppedBits,     c.invertedBits,
                      &c.preamble, &c.dataMode, &c.randomPreamble, &c.calcChecksum};
    if (!RunModeSDialog(owner, &Layout112, view))
        return 0;
    EditTarget->modeS112 = c;
    return 1;
}

int ConfigureModeS56(Window* owner) {
    ModeS56Settings& c = State.copy56;
    c = EditTarget->modeS56;
    ModeSView view = {c.data,      c.mask,      nullptr,           c.invertedBits,
                      &c.preamble, &c.dataMode, &c.randomPreamble, &c.calcChecksum};
    if (!RunModeSDialog(owner, &Layout56, view))
        return 0;
    EditTarget->modeS56 = c;
    return 1;
}
