// The message dialog, the save-changes and replace-or-append questions and
// the About box, with their dialog procedures.
#include "app/shared_dialogs.h"

#include "app/file_commands.h"
#include "model/front_end.h"
#include "model/session.h"
#include "platform/platform.h"
#include "resources/resource_ids.h"

namespace {

struct ButtonResult {
    int button;
    int result;
};

// Ends the dialog with the result of the button the command came from;
// nonzero when the button is one of them.
template <int N>
Result EndOnButton(Window* dialog, unsigned message, WParam w, const ButtonResult (&map)[N]) {
    if (message != WM_COMMAND)
        return 0;
    for (const ButtonResult& b : map) {
        if (static_cast<int>(LoWord(w)) == b.button) {
            EndDialog(dialog, b.result);
            return 1;
        }
    }
    return 0;
}

Result MessageProcedure(Window* dialog, unsigned message, WParam w, LParam) {
    if (message == WM_INITDIALOG) {
        SetDlgItemText(dialog, MessageTextControl, Korvane.MessageText);
        return 0;
    }
    static const ButtonResult buttons[] = {{MessageOkButton, 0}};
    return EndOnButton(dialog, message, w, buttons);
}

Result SaveChangesProcedure(Window* dialog, unsigned message, WParam w, LParam) {
    static const ButtonResult buttons[] = {
        {SaveYesButton, 1}, {SaveNoButton, 0}, {SaveCancelButton, 2}};
    return EndOnButton(dialog, message, w, buttons);
}

Result ReplaceAppendProcedure(Window* dialog, unsigned message, WParam w, LParam) {
    static const ButtonResult buttons[] = {
        {ReplaceButton, 0}, {AppendButton, 1}, {ReplaceAppendCancelButton, 2}};
    return EndOnButton(dialog, message, w, buttons);
}

Result AboutProcedure(Window* dialog, unsigned message, WParam w, LParam) {
    if (message == WM_INITDIALOG)
        return 1;
    static const ButtonResult buttons[] = {{IDOK, IDOK}, {IDCANCEL, IDCANCEL}};
    return EndOnButton(dialog, message, w, buttons);
}

} // namespace

// Only the OK button closes the message dialog: Esc is not handled, so a
// message cannot be dismissed by accident.
void ShowMessage(Window* owner) {
    DialogBoxParam(MessageDialogId, owner, MessageProcedure, 0);
}

int AskSaveChanges(Window* owner) {
    if (Korvane.ModifiedFlag == 0)
        return 0;
    Result r = DialogBoxParam(SaveChangesDialogId, owner, SaveChangesProcedure, 0);
    if (r == 1) {
        SaveEntryFile(owner);
        return 1; // the caller looks at ModifiedFlag to see what the save achieved
    }
    return r == 2 ? 2 : 0;
}

int SettleUnsavedChanges(Window* owner) {
    int ask = Korvane.ModifiedFlag;
    while (ask != 0) {
        int r = AskSaveChanges(owner);
        if (r == 2)
            return 0;
        if (r != 1)
            ask = 0;
        ask = ask != 0 && Korvane.ModifiedFlag != 0;
    }
    return 1;
}

int AskReplaceAppend(Window* owner) {
    return static_cast<int>(
        DialogBoxParam(ReplaceAppendDialogId, owner, ReplaceAppendProcedure, 0));
}

void ShowAbout(Window* owner) {
    DialogBoxParam(AboutDialogId, owner, AboutProcedure, 0);
}
