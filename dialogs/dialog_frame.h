// What every configuration dialog does the same way: the open loop that
// reopens the dialog after a mode button, and the busy flag that keeps the
// notifications of the dialog's own field writes out of its handlers.
#pragma once

#include "dialogs/field_routines.h"
#include "platform/platform.h"

struct DialogFlags {
    int busy;     // a message is being handled; commands arriving now are ignored
    int finished; // OK or Cancel was pressed
    int reopen;   // a mode or toggle button closed the dialog to open it again
};

// Opens the dialog again and again until OK or Cancel. Before each opening,
// prepare() brings the working copy's modes into range and returns the
// resource to open. Returns 1 after OK, 0 after Cancel (or when the dialog
// could not be run or was closed by anything but its own buttons).
int RunOpenLoop(Window* owner, DialogFlags* flags, int (*prepare)(), DialogProcedure procedure);

// The dialog procedure's frame: WM_INITDIALOG runs init() under the busy
// flag and takes the focus off every field; WM_COMMAND, unless busy, runs
// command(dialog, id, code), which returns true when it closed the dialog.
Result HandleDialogMessage(DialogFlags* flags, Window* dialog, unsigned message, WParam w,
                           void (*init)(Window* dialog),
                           bool (*command)(Window* dialog, int id, unsigned code));

// Whether a field's notification reports new text. The character filters run
// only then: on entering or leaving a field nothing was typed, and their
// Backspace would take an accepted character, such as the last digit behind
// the leading space of " -7.5".
bool TextChanged(unsigned code);

// Closes the dialog so that the open loop opens it again; returns true.
bool CloseForReopen(DialogFlags* flags, Window* dialog);
// Closes the dialog for good with the result (1 OK, 0 Cancel); returns true.
bool CloseFinished(DialogFlags* flags, Window* dialog, Result result);

// The code mode button of the Mode S and ATCRBS dialogs: reads pending fields
// (commit), advances the mode, and closes for a reopen when the mask appears
// or goes (leaving or returning to Fixed); otherwise only renames the button.
// Returns true when it closed the dialog.
bool AdvanceCodeMode(DialogFlags* flags, Window* dialog, int buttonId, CodeModeKind kind,
                     CodeModeFields fields, bool anyPending, void (*commit)(Window* dialog));
