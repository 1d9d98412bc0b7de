// The open loop and the busy-flag frame of the configuration dialogs.
#include "dialogs/dialog_frame.h"

// Runs a modal dialog as a series of openings and passes its messages to the dialog's own
// callbacks. While DialogBoxParam runs, HandleDialogMessage calls init() and command(); a command
// ends the opening through CloseForReopen or CloseFinished, and the flags these set tell
// RunOpenLoop whether to go round again.
int RunOpenLoop(Window* owner, DialogFlags* flags, int (*prepare)(), DialogProcedure procedure) {
    flags->finished = 0;
    while (!flags->finished) {
        flags->reopen = 0;
        int resource = prepare();
        Result result = DialogBoxParam(resource, owner, procedure, 0);
        // A reopen ends with result 0 just as Cancel does, so only the flag separates them; a
        // failed opening (-1) leaves it 0 and stops the loop.
        if (result > 0)
            return 1;
        if (!flags->reopen)
            return 0;
    }
    return 0;
}

Result HandleDialogMessage(DialogFlags* flags, Window* dialog, unsigned message, WParam w,
                           void (*init)(Window* dialog),
                           bool (*command)(Window* dialog, int id, unsigned code)) {
    if (message == WM_INITDIALOG) {
        flags->busy = 1;
        init(dialog);
        SetFocus(dialog);
        flags->busy = 0;
        // FALSE keeps the system from giving the first field the focus again.
        return 0;
    }
    if (message != WM_COMMAND || flags->busy)
        return 0;
    flags->busy = 1;
    if (command(dialog, static_cast<int>(LoWord(w)), HiWord(w)))
        return 1; // the dialog is closing; it stays busy until the next opening
    flags->busy = 0;
    return 0;
}

bool TextChanged(unsigned code) {
    return code == EN_UPDATE || code == EN_CHANGE;
}

bool CloseForReopen(DialogFlags* flags, Window* dialog) {
    flags->reopen = 1;
    EndDialog(dialog, 0);
    return true;
}

bool CloseFinished(DialogFlags* flags, Window* dialog, Result result) {
    flags->finished = 1;
    EndDialog(dialog, result);
    return true;
}

bool AdvanceCodeMode(DialogFlags* flags, Window* dialog, int buttonId, CodeModeKind kind,
                     CodeModeFields fields, bool anyPending, void (*commit)(Window* dialog)) {
    if (anyPending)
        commit(dialog);
    int old = *fields.mode;
    *fields.mode = old + 1;
    // 0 to 1 brings the mask in; 3 to 4 reopens so that prepare() can bring the mode back into
    // range; 1 to 2 only renames.
    if (old == 0 || *fields.mode >= 4)
        return CloseForReopen(flags, dialog);
    SetCodeModeButton(dialog, buttonId, kind, fields);
    return false;
}
