// The main window procedure: painting, the keyboard, the close question,
// the start-up open and the command table.
#pragma once

#include "platform/platform.h"

Result MainWindowProcedure(Window* window, unsigned message, WParam w, LParam l);

// Marks the list modified when the edit target is a record, not the template.
void MarkModifiedIfRecord();
