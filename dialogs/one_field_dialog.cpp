// The one-field dialog of the creation and position commands.
#include "dialogs/one_field_dialog.h"

#include "dialogs/dialog_frame.h"
#include "resources/resource_ids.h"

namespace {

// Runs a dialog whose single field is handled by the three callbacks of a OneFieldForm, which own
// the working value. The form is kept in the static State for the whole run, so one such dialog
// can run at a time.
struct OneFieldDialogState {
    const OneFieldForm* form;
    DialogFlags flags;
    int edited; // the field changed since it was last read
};

OneFieldDialogState State;

} // namespace

static bool HandleCommand(Window* dialog, int id, unsigned code) {
    const OneFieldForm& f = *State.form;
    switch (id) {
    case RangeValueEdit:
        if (TextChanged(code))
            f.filter(dialog, id);
        // Set on focus notifications too, which costs no more than an extra read at OK.
        State.edited = 1;
        return false;
    case RangeOkButton:
        // An untouched field is not read back, as its text may be rounded: 1.23456 shown with
        // "%5.3f" would return as 1.235.
        if (State.edited)
            f.read(dialog, RangeValueEdit);
        State.edited = 0;
        // Also holds the value just read in range before the caller takes it.
        f.show(dialog, RangeValueEdit);
        return CloseFinished(&State.flags, dialog, 1);
    case RangeCancelButton:
        return CloseFinished(&State.flags, dialog, 0);
    default:
        return false;
    }
}

static void InitDialog(Window* dialog) {
    const OneFieldForm& f = *State.form;
    SetDlgItemText(dialog, DialogTitleStatic, f.title);
    SetDlgItemText(dialog, Row1LabelStatic, f.label);
    SetDlgItemText(dialog, Row1UnitStatic, f.unit);
    State.edited = 0;
    f.show(dialog, RangeValueEdit);
}

static Result DialogProc(Window* dialog, unsigned message, WParam w, LParam) {
    return HandleDialogMessage(&State.flags, dialog, message, w, InitDialog, HandleCommand);
}

static int OneFieldResource() {
    return OneFieldDialogId;
}

int RunOneFieldDialog(Window* owner, const OneFieldForm* form) {
    State.form = form;
    return RunOpenLoop(owner, &State.flags, OneFieldResource, DialogProc);
}
