// The small modal dialogs other commands share: the message dialog (the
// engine's ShowMessage), the save-changes and replace-or-append questions
// and the About box.
#pragma once

struct Window;

// 0 at once when nothing is modified; else asks: Yes saves and gives 1, No 0, Cancel 2.
int AskSaveChanges(Window* owner);
// Asks again while the user answers Yes and the list still counts as modified
// (the save failed or was cancelled). 0 when the user cancelled, 1 to go on.
int SettleUnsavedChanges(Window* owner);
// 0 Replace Data, 1 Append Data, 2 Cancel.
int AskReplaceAppend(Window* owner);
void ShowAbout(Window* owner);
