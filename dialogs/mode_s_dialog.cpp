// The Mode S 112 and Mode S 56 configuration dialogs: one implementation over
// the view of either block, told apart by a layout of control ids and resources.
#include "dialogs/configuration.h"

#include "dialogs/dialog_frame.h"
#include "dialogs/field_routines.h"
#include "model/entry_table.h"
#include "model/hex_string.h"
#include "model/mode_s.h"
#include "model/section_rules.h"
#include "resources/resource_ids.h"

#include <algorithm>

namespace {

// What tells the two dialogs apart besides their block's fields.
struct ModeSLayout {
    const int (&resources)[ModeSVariantCount]; // by ModeSVariant
    const ModeSControlIds& id;
    // What RefreshFields is given for a row being entered.
    int droppedMarker, invertedMarker;
    CodeModeKind kind;
};

const ModeSLayout Layout112 = {ModeS112DialogIds, ModeS112Controls, -1, -2, CodeModeS112};
// No dropped row: its marker is never given.
const ModeSLayout Layout56 = {ModeS56DialogIds, ModeS56Controls, -2, -1, CodeModeS56};

struct ModeSDialogState {
    const ModeSLayout* layout;
    ModeS112Settings copy112; // the working copy of a Mode S 112 block
    ModeS56Settings copy56;   // the working copy of a Mode S 56 block
    ModeSBlock work;          // points into the one being edited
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

static bool InRow(const int (&row)[BitFieldCount], int id) {
    return std::find(row, row + BitFieldCount, id) != row + BitFieldCount;
}

static void RefreshFields(Window* dialog, int except) {
    const ModeSLayout& l = *State.layout;
    ModeSBlock& w = State.work;
    if (w.droppedBits && except != l.droppedMarker)
        SetBitListFields(dialog, w.droppedBits, l.id.dropped, w.bits);
    // Also while the row is hidden: the list stays normalised all the same.
    if (except != l.invertedMarker)
        SetBitListFields(dialog, w.invertedBits, l.id.inverted, w.bits);
    if (State.preambleShown)
        SetPreambleField(dialog, l.id.preamble, w.preamble);
    if (except != l.id.code) {
        NormalizeHexString(w.data, w.digits);
        SetDlgItemText(dialog, l.id.code, w.data);
    }
    if (except == 0 || (State.maskShown && except != l.id.mask))
        SetCodeModeButton(dialog, l.id.codeMode, l.kind, CodeMode());
}

static void CommitFields(Window* dialog) {
    const ModeSLayout& l = *State.layout;
    ModeSBlock& w = State.work;
    if (State.dataPending)
        GetDlgItemText(dialog, l.id.code, w.data, w.digits + 1);
    if (State.maskShown && State.maskPending)
        GetDlgItemText(dialog, l.id.mask, w.mask, w.digits + 1);
    if (State.preambleShown && State.preamblePending)
        GetPreambleField(dialog, l.id.preamble, w.preamble);
    if (w.droppedBits && State.droppedPending)
        GetBitListFields(dialog, w.droppedBits, l.id.dropped, w.bits);
    if (State.invertedShown && State.invertedPending)
        GetBitListFields(dialog, w.invertedBits, l.id.inverted, w.bits);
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
        FilterHexField(dialog, l.id.preamble);
    // The field always holds one digit: its first character is taken at once.
    GetPreambleField(dialog, l.id.preamble, State.work.preamble);
    if (!State.preamblePending)
        FirstTouch(dialog, l.id.preamble);
    else if (State.preambleShown)
        SetPreambleField(dialog, l.id.preamble, State.work.preamble);
    State.preamblePending = 1;
}

static bool HandleCommand(Window* dialog, int id, unsigned code) {
    const ModeSLayout& l = *State.layout;
    if (id == l.id.code) {
        if (TextChanged(code))
            FilterHexField(dialog, id);
        if (!State.dataPending)
            FirstTouch(dialog, id);
        State.dataPending = 1;
    } else if (id == l.id.mask) {
        if (TextChanged(code))
            FilterHexField(dialog, id);
        if (State.maskShown && !State.maskPending)
            FirstTouch(dialog, id);
        State.maskPending = State.maskShown;
    } else if (id == l.id.preamble) {
        HandlePreamble(dialog, code);
    } else if (State.work.droppedBits && InRow(l.id.dropped, id)) {
        if (!State.droppedPending)
            FirstTouch(dialog, l.droppedMarker);
        State.droppedPending = 1;
    } else if (InRow(l.id.inverted, id)) {
        if (State.invertedShown && !State.invertedPending)
            FirstTouch(dialog, l.invertedMarker);
        State.invertedPending = State.invertedShown;
    } else if (id == l.id.codeMode) {
        return AdvanceCodeMode(&State.flags, dialog, l.id.codeMode, l.kind, CodeMode(),
                               AnyPending(), CommitFields);
    } else if (id == l.id.preambleToggle) {
        return Toggle(dialog, State.work.randomPreamble);
    } else if (id == l.id.checksumToggle) {
        return Toggle(dialog, State.work.calcChecksum);
    } else if (id == l.id.ok) {
        if (AnyPending())
            CommitFields(dialog);
        // Always: a field committed by the code mode button is not normalised yet.
        RefreshFields(dialog, 0);
        return CloseFinished(&State.flags, dialog, 1);
    } else if (id == l.id.cancel) {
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
    ModeSBlock& w = State.work;
    HoldCodeMode(w.dataMode);
    State.maskShown = *w.dataMode != Fixed;
    State.preambleShown = *w.randomPreamble == 0;
    State.invertedShown = *w.calcChecksum != 0;
    return State.layout
        ->resources[ModeSVariant(State.preambleShown, State.maskShown, State.invertedShown)];
}

static int RunModeSDialog(Window* owner, const ModeSLayout* layout, ModeSBlock view) {
    State.layout = layout;
    State.work = view;
    return RunOpenLoop(owner, &State.flags, PrepareOpening, DialogProc);
}

int ConfigureModeS112(Window* owner) {
    ModeS112Settings& c = State.copy112;
    c = Korvane.EditTarget->modeS112;
    if (!RunModeSDialog(owner, &Layout112, ModeSBlockOf(c)))
        return 0;
    Korvane.EditTarget->modeS112 = c;
    return 1;
}

int ConfigureModeS56(Window* owner) {
    ModeS56Settings& c = State.copy56;
    c = Korvane.EditTarget->modeS56;
    if (!RunModeSDialog(owner, &Layout56, ModeSBlockOf(c)))
        return 0;
    Korvane.EditTarget->modeS56 = c;
    return 1;
}
