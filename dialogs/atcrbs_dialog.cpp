// The ATCRBS configuration dialog: the 12-bit reply code in octal, its code
// mode and, for the varying modes, the mask of the bits that vary.
#include "dialogs/configuration.h"

#include "dialogs/dialog_frame.h"
#include "dialogs/field_routines.h"
#include "model/entry_table.h"
#include "model/section_rules.h"

namespace {

enum : int {
    CodeEdit = 1048,
    MaskEdit = 1049,
    ModeButton = 1050,
    OkButton = 1052,
    CancelButton = 1053,
    ResourceWithMask = 144,
    ResourceWithoutMask = 135,
    OctalCharsRead = 7,
};

struct AtcrbsDialogState {
    int32_t code, mask, mode; // the working copy
    DialogFlags flags;
    int codePending, maskPending;
    int maskShown;
};

AtcrbsDialogState State;

} // namespace

static CodeModeFields CodeMode() {
    return {&State.mode, nullptr, &State.mask};
}

static bool AnyPending() {
    return State.codePending || State.maskPending;
}

static void RefreshFields(Window* dialog, int except) {
    if (except != CodeEdit) {
        State.code = ReduceCode(State.code);
        ShowIntField(dialog, CodeEdit, "%04o", State.code);
    }
    if (except == 0 || (State.maskShown && except != MaskEdit))
        SetCodeModeButton(dialog, ModeButton, CodeAtcrbs, CodeMode());
}

static void CommitFields(Window* dialog) {
    if (State.codePending)
        ReadOctalField(dialog, CodeEdit, OctalCharsRead, &State.code);
    if (State.maskShown && State.maskPending)
        ReadOctalField(dialog, MaskEdit, OctalCharsRead, &State.mask);
    State.codePending = State.maskPending = 0;
}

static void FirstTouch(Window* dialog, int except) {
    CommitFields(dialog);
    RefreshFields(dialog, except);
}

static bool HandleCommand(Window* dialog, int id, unsigned code) {
    switch (id) {
    case CodeEdit:
        if (TextChanged(code))
            FilterOctalField(dialog, id);
        if (!State.codePending)
            FirstTouch(dialog, id);
        State.codePending = 1;
        return false;
    case MaskEdit:
        if (TextChanged(code))
            FilterOctalField(dialog, id);
        if (State.maskShown && !State.maskPending)
            FirstTouch(dialog, id);
        State.maskPending = State.maskShown;
        return false;
    case ModeButton:
        return AdvanceCodeMode(&State.flags, dialog, ModeButton, CodeAtcrbs, CodeMode(),
                               AnyPending(), CommitFields);
    case OkButton:
        if (AnyPending())
            CommitFields(dialog);
        // Always: a code committed by the mode button is not cut to 12 bits yet.
        RefreshFields(dialog, 0);
        return CloseFinished(&State.flags, dialog, 1);
    case CancelButton:
        return CloseFinished(&State.flags, dialog, 0);
    default:
        return false;
    }
}

static void InitDialog(Window* dialog) {
    State.codePending = State.maskPending = 0;
    RefreshFields(dialog, 0);
}

static Result DialogProc(Window* dialog, unsigned message, WParam w, LParam) {
    return HandleDialogMessage(&State.flags, dialog, message, w, InitDialog, HandleCommand);
}

static int PrepareOpening() {
    HoldCodeMode(&State.mode);
    State.maskShown = State.mode != Fixed;
    return State.maskShown ? ResourceWithMask : ResourceWithoutMask;
}

int ConfigureAtcrbs(Window* owner) {
    State.code = EditTarget->atcrbsCode;
    State.mask = EditTarget->atcrbsMask;
    State.mode = EditTarget->atcrbsMode;
    if (!RunOpenLoop(owner, &State.flags, PrepareOpening, DialogProc))
        return 0;
    EditTarget->atcrbsCode = State.code;
    EditTarget->atcrbsMask = State.mask;
    EditTarget->atcrbsMode = State.mode;
    return 1;
}
