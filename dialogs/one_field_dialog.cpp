// The one-field dialog of the creation and position commands.
#include "dialogs/one_field_dialog.h"

#include "dialogs/dialog_frame.h"

namespace {

enum : int {
    Resource = 154,
    ValueEdit = 1060,
    OkButton = 1064,
    CancelButton = 1065,
    TitleStatic = 1066,
    UnitStatic = 1067,
    LabelStatic = 1069,
};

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
    case ValueEdit:
        if (TextChanged(code))
            f.filter(dialog, id);
        State.edited = 1;
        return false;
    case OkButton:
        if (State.edited)
            f.read(dialog, ValueEdit);
        State.edited = 0;
        f.show(dialog, ValueEdit);
        return CloseFinished(&State.flags, dialog, 1);
    case CancelButton:
        return CloseFinished(&State.flags, dialog, 0);
    default:
        return false;
    }
}

static void InitDialog(Window* dialog) {
    const OneFieldForm& f = *State.form;
    SetDlgItemText(dialog, TitleStatic, f.title);
    SetDlgItemText(dialog, LabelStatic, f.label);
    SetDlgItemText(dialog, UnitStatic, f.unit);
    State.edited = 0;
    f.show(dialog, ValueEdit);
}

static Result DialogProc(Window* dialog, unsigned message, WParam w, LParam) {
    return HandleDialogMessage(&State.flags, dialog, message, w, InitDialog, HandleCommand);
}

static int OneFieldResource() {
    return Resource;
}

int RunOneFieldDialog(Window* owner, const OneFieldForm* form) {
    State.form = form;
    return RunOpenLoop(owner, &State.flags, OneFieldResource, DialogProc);
}
