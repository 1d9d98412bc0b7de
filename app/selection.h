// Mouse selection and the hot spots of the list view: a click on an entry
// selects it, a click above the list returns to the template, and a press
// on a value drawn for the edited entry opens the dialog that edits it.
#pragma once

extern int PressPending; // a press on a type label that acts on its release

// A press (1) or release (0) at client pixels; 1 when the selection changed.
int Click(unsigned x, unsigned y, int press);
