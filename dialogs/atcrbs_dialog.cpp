// The ATCRBS configuration dialog: the 12-bit reply code in octal, its code
// mode and, for the varying modes, the mask of the bits that vary.
#include "dialogs/configuration.h"

#include "dialogs/dialog_frame.h"
#include "dialogs/field_routines.h"
#include "model/entry_table.h"
#include "model/section_rules.h"
#include "resources/resource_ids.h"

namespace {

constexpr int OctalCharsRead = 7;

// The dialog edits this copy, and ConfigureAtcrbs writes it back only after OK. A pending flag
// means that the field's text may be newer than the number held here; CommitFields reads it and
// clears the flag. maskShown tells whether the dialog that is open was chosen with the mask field.
struct AtcrbsDialogState {
    int32_t code, mask, mode; // the working copy
    DialogFlags flags;
    int codePending, maskPending;
    int maskShown;
};

AtcrbsDialogState State;

} // namespace

// Hands out pointers into State, so the shared code mode routines work on the working copy itself.
static CodeModeFields CodeMode() {
    return {&State.mode, nullptr, &State.mask};
}

static bool AnyPending() {
    return State.codePending || State.maskPending;
}

// Writes the working copy back to the controls. except is the field being typed in, which is left
// alone so that the user's text is not overwritten; 0 refreshes everything.
static void RefreshFields(Window* dialog, int except) {
    if (except != AtcrbsCodeEdit) {
        State.code = ReduceCode(State.code);
        ShowIntField(dialog, AtcrbsCodeEdit, "%04o", State.code);
    }
    if (except == 0 || (State.maskShown && except != AtcrbsMaskEdit))
        SetCodeModeButton(dialog, AtcrbsModeButton, CodeAtcrbs, CodeMode());
}

static void CommitFields(Window* dialog) {
    if (State.codePending)
        ReadOctalField(dialog, AtcrbsCodeEdit, OctalCharsRead, &State.code);
    // The mask is read only when the open dialog was chosen to show it.
    if (State.maskShown && State.maskPending)
        ReadOctalField(dialog, AtcrbsMaskEdit, OctalCharsRead, &State.mask);
    State.codePending = State.maskPending = 0;
}

// Runs when typing starts in a field: text waiting in the other field is read first, then shown in
// its normal form, while the touched field keeps what was typed.
static void FirstTouch(Window* dialog, int except) {
    CommitFields(dialog);
    RefreshFields(dialog, except);
}

static bool HandleCommand(Window* dialog, int id, unsigned code) {
    switch (id) {
    case AtcrbsCodeEdit:
        if (TextChanged(code))
            FilterOctalField(dialog, id);
        if (!State.codePending)
            FirstTouch(dialog, id);
        // Set after FirstTouch, because CommitFields clears both flags.
        State.codePending = 1;
        return false;
    case AtcrbsMaskEdit:
        if (TextChanged(code))
            FilterOctalField(dialog, id);
        if (State.maskShown && !State.maskPending)
            FirstTouch(dialog, id);
        // Stays 0 while the mask is not shown.
        State.maskPending = State.maskShown;
        return false;
    case AtcrbsModeButton:
        return AdvanceCodeMode(&State.flags, dialog, AtcrbsModeButton, CodeAtcrbs, CodeMode(),
                               AnyPending(), CommitFields);
    case AtcrbsOkButton:
        if (AnyPending())
            CommitFields(dialog);
        // Always: a code committed by the mode button is not cut to 12 bits yet.
        RefreshFields(dialog, 0);
        return CloseFinished(&State.flags, dialog, 1);
    case AtcrbsCancelButton:
        // Pending text is not read, and the edit target keeps its values.
        return CloseFinished(&State.flags, dialog, 0);
    default:
        return false;
    }
}

// Starts from State, not from the edit target, so changes already committed survive when the
// dialog is opened again.
static void InitDialog(Window* dialog) {
    State.codePending = State.maskPending = 0;
    RefreshFields(dialog, 0);
}

static Result DialogProc(Window* dialog, unsigned message, WParam w, LParam) {
    return HandleDialogMessage(&State.flags, dialog, message, w, InitDialog, HandleCommand);
}

static int PrepareOpening() {
    // Must come first: the mode it leaves decides between the dialog with a mask and the one for a
    // fixed code.
    HoldCodeMode(&State.mode);
    State.maskShown = State.mode != Fixed;
    return State.maskShown ? AtcrbsMaskDialogId : AtcrbsFixedDialogId;
}

int ConfigureAtcrbs(Window* owner) {
    State.code = Korvane.EditTarget->atcrbsCode;
    State.mask = Korvane.EditTarget->atcrbsMask;
    State.mode = Korvane.EditTarget->atcrbsMode;
    if (!RunOpenLoop(owner, &State.flags, PrepareOpening, DialogProc))
        return 0;
    Korvane.EditTarget->atcrbsCode = State.code;
    Korvane.EditTarget->atcrbsMask = State.mask;
    Korvane.EditTarget->atcrbsMode = State.mode;
    return 1;
}
