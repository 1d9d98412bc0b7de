// Flags of the running session that the model start-up resets and that the
// front ends and file commands share.
#pragma once

extern int AppReady;      // 1 once the model is initialised; painting and commands wait for it
extern int ModifiedFlag;  // nonzero: the list holds unsaved changes
extern int FileNameKnown; // 1 once a file was opened or saved: dialogs start in its folder
