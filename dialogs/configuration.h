// The dialog operations the main window runs. Each takes the main window as
// owner and returns 1 when the user confirmed and the edit target (or the
// table) changed, 0 after Cancel.
#pragma once

struct Window;

int ConfigureModeS112(Window* owner);
int ConfigureModeS56(Window* owner);
int ConfigureAtcrbs(Window* owner);
int ConfigureAmplitude(Window* owner);
int ConfigurePulseWidth(Window* owner);
int ConfigureTiming(Window* owner);
int CreateEntries(Window* owner);
int SetPosition(Window* owner);
