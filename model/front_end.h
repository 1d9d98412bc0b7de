// What the engine needs from whichever front end it is linked into. Each
// front end (the GUI, the command line, the test programs) defines these
// functions; the choice is made at link time.
#pragma once

#include "model/session.h" // Korvane.MessageText

struct Window; // a front end's window; the engine only passes it through

// Shows Korvane.MessageText to the user (a modal dialog, or a line on stderr).
void ShowMessage(Window* owner);

// Tells the user of a value held to its limit, or of another matter that
// does not stop the work (a line on stderr, a Python warning).
void ShowWarning(const char* text);

// Brings the entry at 0-based index into view; nonzero when the view moved.
int ScrollToRecord(int index);

// Called by ClearEntries once the list is empty: a front end that shows the
// list puts its view back at the top.
void ListCleared();
